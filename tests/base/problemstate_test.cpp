/*
 * Tests for resetting a problem and placing its graph window. ApplyDefaults picks the axis
 * variables from the problem mode, returns every drawing, parameter, text and colour field of a
 * worked-on problem to its default, and keeps the mode, the equation count, the solution store and
 * the value rows. GraphWindowPlacement puts the graph window at a fixed offset and sizes it from
 * the screen size held in the same ProblemState.
 */
#include <gtest/gtest.h>

#include "base/problemstate.h"

namespace {

// A mode character and the horizontal and vertical variable numbers ApplyDefaults must choose for
// it.
struct ModeRow {
  const char* name;
  char mode;
  int horzVar;
  int vertVar;
};

class ApplyDefaultsByMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(ApplyDefaultsByMode, AxisVariablesFollowTheMode) {
  // Each mode starts from a fresh state, so only the mode set here can decide the axes.
  ProblemState s;
  s.ProblemMode = GetParam().mode;
  ApplyDefaults(s);
  EXPECT_EQ(s.HorzVar, GetParam().horzVar);
  EXPECT_EQ(s.VertVar, GetParam().vertVar);
}

INSTANTIATE_TEST_SUITE_P(Modes, ApplyDefaultsByMode,
                         ::testing::Values(ModeRow{"one", '1', 0, 1}, ModeRow{"two", '2', 1, 2},
                                           ModeRow{"three_to_five", '3', 1, 2},
                                           ModeRow{"pursuit", '4', 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// A problem someone has worked on: every field the defaults cover is off its default.
ProblemState WorkedOnProblem() {
  // Every field is set away from its default, so a field ApplyDefaults skips shows up as a failed
  // expectation below.
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  // The equation arrays are used from index 1 to 5 and the parameters from 1 to 6.
  for (int k = 1; k <= 5; ++k) {
    s.EqnText[k] = "X1*A";
    s.InitX[k] = k;
    s.Point.X[k] = -k;
    s.YHistory[k] = {"SIN(T)", 0x00FF00};
  }
  for (int k = 1; k <= 6; ++k) s.ParamVals[k] = 2.5;
  s.Point.A = s.Point.B = s.Point.C = s.Point.D = s.Point.E = s.Point.F = 7;
  s.TStart = -3;
  s.TEnd = 30;
  s.TRes = 0.02;
  s.StepSize = 0.005;
  s.HorzMin = -1;
  s.HorzMax = 2;
  s.VertMin = 0;
  s.VertMax = 100;
  s.HorzVar = 0;
  s.VertVar = 1;
  s.Backward = true;
  s.BlinkingOn = false;
  s.NoDelay = true;
  s.DrawDelayMs = 0;
  s.SpeedRatio = 3;
  s.HasDrawn = s.ContinueDrawing = s.PointerDown = s.YTextChanged = s.ColorChanged = true;
  s.YText = "T^2";
  s.ZText1 = "T";
  s.ZText2 = "1";
  s.ZPeriod = 2;
  s.ZSwitch = 1;
  s.PrevFuncChoice = 4;
  s.CurveColor = s.AxesColor = s.TickColor = s.FontColor = s.BackColor = s.PaperColor = 0x123456;
  s.FontSize = 20;
  s.TitleText = "title";
  s.HorzLabel = "h";
  s.VertLabel = "v";
  return s;
}

TEST(ApplyDefaults, ResetsAWorkedOnProblem) {
  ProblemState s = WorkedOnProblem();
  // The mode and count change first, as a main-menu choice would, to show that ApplyDefaults keeps
  // them rather than restoring its own.
  s.ProblemMode = '1';
  s.EquationCount = 1;
  ApplyDefaults(s);

  for (int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(s.EqnText[k].str(), "0");
    EXPECT_EQ(s.InitX[k], 0);
    EXPECT_EQ(s.Point.X[k], 0);
    EXPECT_EQ(s.YHistory[k].Text.str(), "0");
    EXPECT_EQ(s.YHistory[k].Color, Colour{0xFF0000});
  }
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(s.ParamVals[k], 0);
  for (double p : {s.Point.A, s.Point.B, s.Point.C, s.Point.D, s.Point.E, s.Point.F}) EXPECT_EQ(p, 0);
  EXPECT_EQ(s.TStart, 0);
  EXPECT_EQ(s.TEnd, 5);
  // Exact equality holds because the expected and stored values come from the same literal.
  EXPECT_EQ(s.TRes, 0.1);
  EXPECT_EQ(s.StepSize, 0.1);
  EXPECT_EQ(s.HorzMin, -5);
  EXPECT_EQ(s.HorzMax, 5);
  EXPECT_EQ(s.VertMin, -5);
  EXPECT_EQ(s.VertMax, 5);
  EXPECT_EQ(s.HorzVar, 0);
  EXPECT_EQ(s.VertVar, 1);
  EXPECT_FALSE(s.Backward);
  EXPECT_TRUE(s.BlinkingOn);
  EXPECT_FALSE(s.NoDelay);
  EXPECT_EQ(s.DrawDelayMs, 40);
  EXPECT_EQ(s.SpeedRatio, 1.0);
  EXPECT_FALSE(s.HasDrawn);
  EXPECT_FALSE(s.ContinueDrawing);
  EXPECT_FALSE(s.PointerDown);
  EXPECT_FALSE(s.YTextChanged);
  EXPECT_FALSE(s.ColorChanged);
  EXPECT_EQ(s.YText.str(), "0");
  EXPECT_EQ(s.ZText1.str(), "2");
  EXPECT_EQ(s.ZText2.str(), "0");
  EXPECT_EQ(s.ZPeriod, 6.0);
  EXPECT_EQ(s.ZSwitch, 0.5);
  EXPECT_EQ(s.PrevFuncChoice, 1);
  EXPECT_EQ(s.CurveColor, Colour{0xFF0000});
  EXPECT_EQ(s.AxesColor, Colour{0xFF00FF});
  EXPECT_EQ(s.TickColor, Colour{0xFF0000});
  EXPECT_EQ(s.FontColor, Colour{0xFF0000});
  EXPECT_EQ(s.BackColor, Colour{0xFFFFFF});
  EXPECT_EQ(s.PaperColor, Colour{0xFFFFFF});
  EXPECT_EQ(s.FontSize, 12);
  EXPECT_TRUE(s.TitleText.empty());
  EXPECT_TRUE(s.HorzLabel.empty());
  EXPECT_TRUE(s.VertLabel.empty());
  // The mode and the number of equations belong to the main menu's choice.
  EXPECT_EQ(s.ProblemMode, '1');
  EXPECT_EQ(s.EquationCount, 1);
}

TEST(ApplyDefaults, KeepsTheSolutionStoreAndRows) {
  ProblemState s;
  s.ProblemMode = '2';
  s.Soln(1, 2) = 4.5;
  // Clear drops the placeholder line a fresh row list starts with, so the count below is 1 only if
  // ApplyDefaults kept the rows.
  s.SolutionRows.Clear();
  s.SolutionRows.Append("row");
  ApplyDefaults(s);
  EXPECT_EQ(s.Soln(1, 2), 4.5);
  EXPECT_EQ(s.SolutionRows.Count(), 1);
}

TEST(GraphWindowPlacement, NinetyByEightyEightPercentOfTheScreen) {
  // One state serves every row; only the screen size changes between calls.
  ProblemState s;
  struct Row {
    int w, h, width, height;
  } rows[] = {{1920, 1080, 1728, 950}, {1366, 768, 1229, 676}, {1000, 1000, 900, 880},
              // 0.9 * 1025 = 922.5 and 0.88 * 625 = 550: ties go to the even neighbour.
              {1025, 625, 922, 550}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.w);
    s.ScreenWidth = r.w;
    s.ScreenHeight = r.h;
    const WindowPlacement p = GraphWindowPlacement(s);
    // The offset is the same on every screen size.
    EXPECT_EQ(p.Left, 10);
    EXPECT_EQ(p.Top, 5);
    EXPECT_EQ(p.Width, r.width);
    EXPECT_EQ(p.Height, r.height);
  }
}

}  // namespace
