/*
 * Checks the two colour setters on a defaulted mode-2 state. ChooseCurveColor maps buttons 1 to 6
 * to fixed curve colours, with 6 taking the back colour. It sets ColorChanged only when the colour
 * really changes and always resets PaperColor to white. TakePickedColor stores a picked colour
 * into the given field and flags a change only when the value differs; a cancelled pick (nullopt)
 * keeps the colour and clears the flag.
 */
#include "graph/colours.h"

#include <gtest/gtest.h>

namespace {

constexpr Colour kYellow = 0x00FFFF;

// Every test starts from the same ApplyDefaults colours for a two-equation mode-2 problem.
ProblemState Defaults() {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  ApplyDefaults(s);
  return s;
}

struct ChoiceRow {
  const char* name;
  int button;
  Colour back, curveBefore;
  Colour curve;
  bool changed;
};

class CurveChoice : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(CurveChoice, SetsCurveColor) {
  const ChoiceRow& r = GetParam();
  ProblemState s = Defaults();
  s.BackColor = r.back;
  s.CurveColor = r.curveBefore;
  // An unusual paper colour makes it visible that choosing a curve colour puts PaperColor back to
  // white.
  s.PaperColor = 0x123456;
  ChooseCurveColor(s, r.button);
  EXPECT_EQ(s.CurveColor, r.curve);
  EXPECT_EQ(s.ColorChanged, r.changed);
  EXPECT_EQ(s.PaperColor, kWhite);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CurveChoice,
    ::testing::Values(ChoiceRow{"blue_again", 1, kWhite, 0xFF0000, 0xFF0000, false},
                      ChoiceRow{"green", 2, kWhite, 0xFF0000, RgbColour(0, 128, 0), true},
                      ChoiceRow{"purple", 3, kWhite, 0xFF0000, RgbColour(128, 0, 128), true},
                      ChoiceRow{"red", 4, kWhite, 0xFF0000, RgbColour(255, 0, 0), true},
                      ChoiceRow{"lime", 5, kWhite, 0xFF0000, RgbColour(0, 255, 0), true},
                      ChoiceRow{"erase_on_white", 6, kWhite, 0xFF0000, kWhite, true},
                      ChoiceRow{"erase_on_yellow", 6, kYellow, 0xFF0000, kYellow, true},
                      ChoiceRow{"erase_again", 6, kYellow, kYellow, kYellow, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Colours, PickedOrCancelled) {
  ProblemState s = Defaults();
  TakePickedColor(s, s.AxesColor, Colour{0x00FF00});
  EXPECT_EQ(s.AxesColor, 0x00FF00u);
  EXPECT_TRUE(s.ColorChanged);
  // The same colour a second time counts as no change, so the flag goes back to false.
  TakePickedColor(s, s.AxesColor, Colour{0x00FF00});
  EXPECT_FALSE(s.ColorChanged);
  s.ColorChanged = true;
  TakePickedColor(s, s.AxesColor, std::nullopt);
  EXPECT_EQ(s.AxesColor, 0x00FF00u);
  EXPECT_FALSE(s.ColorChanged);
}

}  // namespace
