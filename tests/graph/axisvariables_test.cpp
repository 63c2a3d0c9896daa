#include "graph/axisvariables.h"

#include <gtest/gtest.h>

#include "graphfixture.h"

namespace {

// A click on an arrow as the settings form carries it out: the control
// steps with its current limits and writes the position into its box, then
// the handler refreshes the limits and reads the box.
std::string ClickHorz(ProblemState& s, UpDown& u, bool up) {
  u.Click(up);
  return HorzVarClick(s, u, std::to_string(u.Position));
}

std::string ClickVert(ProblemState& s, UpDown& u, bool up) {
  u.Click(up);
  return VertVarClick(s, u, std::to_string(u.Position));
}

struct ClickRow {
  const char* name;
  bool horizontal;
  int equations;
  int startPosition;  // with the design limits 0 .. 5
  std::vector<bool> clicks;  // true: up
  std::vector<std::string> texts;
  int lastVar;
};

class VariableClicks : public ::testing::TestWithParam<ClickRow> {};

TEST_P(VariableClicks, StepThroughTheVariables) {
  const ClickRow& r = GetParam();
  ProblemState s;
  s.ProblemMode = '3';
  s.EquationCount = r.equations;
  UpDown u{0, 5, r.startPosition, r.horizontal};
  std::vector<std::string> texts;
  for (bool up : r.clicks) texts.push_back(r.horizontal ? ClickHorz(s, u, up) : ClickVert(s, u, up));
  EXPECT_EQ(texts, r.texts);
  EXPECT_EQ(r.horizontal ? s.HorzVar : s.VertVar, r.lastVar);
}

INSTANTIATE_TEST_SUITE_P(
    UpDownControls, VariableClicks,
    ::testing::Values(
        ClickRow{"horizontal_goes_round_up", true, 3, 1, {true, true, true, true},
                 {"x2", "x3", "t", "x1"}, 1},
        ClickRow{"horizontal_goes_round_down", true, 3, 1, {false, false, false},
                 {"t", "x3", "x2"}, 2},
        ClickRow{"vertical_stops_at_x1", false, 3, 2, {false, false, false}, {"x1", "x1", "x1"}, 1},
        ClickRow{"vertical_stops_at_xn", false, 3, 2, {true, true, true}, {"x3", "x3", "x3"}, 3},
        // The first click of a session still has the limits of the last one:
        // from x5 of a five-equation problem, up goes round to t, while down
        // goes to 4 and is then pulled back to x2.
        ClickRow{"old_limits_up", true, 2, 5, {true}, {"t"}, 0},
        ClickRow{"old_limits_down", true, 2, 5, {false}, {"x2"}, 2},
        ClickRow{"old_limits_vertical", false, 2, 0, {false}, {"x1"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct TypedRow {
  const char* name;
  std::string box;
  int position, horzVar;
  std::string text;
};

class TypedVariable : public ::testing::TestWithParam<TypedRow> {};

// A click into the box after typing: a whole number replaces the position,
// clamped to 0 .. EquationCount; other text leaves it.
TEST_P(TypedVariable, ReadFromTheBox) {
  const TypedRow& r = GetParam();
  ProblemState s;
  s.EquationCount = 3;
  s.HorzVar = 1;
  UpDown u{0, 3, 1, true};
  EXPECT_EQ(HorzVarClick(s, u, r.box), r.text);
  EXPECT_EQ(u.Position, r.position);
  EXPECT_EQ(s.HorzVar, r.horzVar);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedVariable,
    ::testing::Values(TypedRow{"number", "2", 2, 2, "x2"},
                      TypedRow{"with_blanks", " 3 ", 3, 3, "x3"},
                      TypedRow{"above_the_count", "7", 3, 3, "x3"},
                      TypedRow{"negative", "-4", 0, 0, "t"},
                      TypedRow{"the_box_as_shown", "x3", 1, 1, "x1"},
                      TypedRow{"empty", "", 1, 1, "x1"},
                      TypedRow{"too_large_for_a_number", "99999999999", 1, 1, "x1"},
                      TypedRow{"signs", "+-2", 1, 1, "x1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AxisVariables, BothAxesMayShowTheSameVariable) {
  ProblemState s;
  s.EquationCount = 2;
  s.HorzVar = 1;
  s.VertVar = 2;
  UpDown v{1, 2, 2, false};
  EXPECT_EQ(ClickVert(s, v, false), "x1");
  EXPECT_EQ(s.HorzVar, 1);
  EXPECT_EQ(s.VertVar, 1);
}

TEST(AxisVariables, SwitchBetweenTAndAVariable) {
  EXPECT_TRUE(SwitchesBetweenTAndVariable(1, 0));
  EXPECT_TRUE(SwitchesBetweenTAndVariable(0, 3));
  EXPECT_FALSE(SwitchesBetweenTAndVariable(1, 2));
  EXPECT_FALSE(SwitchesBetweenTAndVariable(0, 0));
  EXPECT_FALSE(SwitchesBetweenTAndVariable(2, 2));
}

class AxisNameRewrite : public GraphFixture {
 protected:
  std::vector<std::string> Written() const {
    std::vector<std::string> t;
    for (const TextRecord& r : image->Texts())
      t.push_back((r.fontColor == s.BackColor ? "back:" : "font:") + r.text);
    return t;
  }
};

TEST_F(AxisNameRewrite, HorizontalVariableToVariable) {
  Start('2');
  s.BackColor = 0x00FFFF;  // told apart from the font colour
  image->SetFontSize(14);  // as the settings form's Close leaves it
  s.HorzVar = 2;
  RewriteAxisNames(*context, 1, 2);
  ASSERT_EQ(Written(), (std::vector<std::string>{"back:    ", "font:X2"}));
  const PixelPoint a = geometry.WorldToImage(s.HorzMax, 0);
  const int w = 2 * (2 * s.FontSize / 3);  // "X1" in FontSize on the recording canvas
  EXPECT_EQ(image->Texts()[0].x, a.x - 3 * w);
  EXPECT_EQ(image->Texts()[1].x, a.x - 2 * w);
  EXPECT_EQ(image->Texts()[1].y, a.y + 5);
  EXPECT_EQ(image->Texts()[1].fontSize, s.FontSize);
}

TEST_F(AxisNameRewrite, VerticalChangeAndNoChange) {
  Start('3');
  s.BackColor = 0x00FFFF;
  s.VertVar = 3;
  RewriteAxisNames(*context, 1, 2);
  ASSERT_EQ(Written(), (std::vector<std::string>{"back:  ", "font:X3"}));
  const PixelPoint b = geometry.WorldToImage(0, s.VertMax);
  EXPECT_EQ(image->Texts()[1].x, b.x + image->TextWidth("X1") / 4);
  EXPECT_EQ(image->Texts()[1].y, b.y + image->TextHeight("X1") / 4);
  image->ClearTexts();
  RewriteAxisNames(*context, 1, 3);
  EXPECT_TRUE(Written().empty());
  // From t to a variable the picture is cleared instead: no rewrite here.
  s.HorzVar = 2;
  RewriteAxisNames(*context, 0, 3);
  EXPECT_TRUE(Written().empty());
}

}  // namespace
