// Y(t): the drawing with its gaps, poles, end segment and cancel, the rows
// it lists, and the history of the functions drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "auxfixture.h"
#include "auxfuncs/yfunction.h"
#include "base/valuerows.h"

namespace {

class YDrawing : public AuxFixture {
 protected:
  YDrawEnd Draw(const std::string& y) {
    s.YText = y;
    return DrawYFunction(*context, ev);
  }
  const std::vector<std::string>& Rows() const { return s.FunctionRows.Lines(); }
};

// Over 0 .. 5 in steps of 0.1 in the window -5 .. 5 the branch below the
// pole leaves at the bottom and the one above enters at the top; nothing
// joins them across the window.
TEST_F(YDrawing, APoleMovesThePenInsteadOfCrossingTheWindow) {
  StartMode('1');
  EXPECT_EQ(Draw("1/(T-2)"), YDrawEnd::Finished);
  EXPECT_TRUE(CurveAt(1.5, -2));
  EXPECT_TRUE(CurveAt(1.7, 1 / (1.7 - 2)));
  EXPECT_TRUE(CurveAt(2.5, 2));
  EXPECT_TRUE(CurveAt(3, 1));
  EXPECT_FALSE(CurveBetween(1.92, 2.18));
  // t reaches 2 as 2.0000000000000004 (twenty additions of 0.1): a value,
  // listed as it is.
  ASSERT_EQ(Rows().size(), 52u);
  EXPECT_EQ(Rows()[20], "     2.000        2.252E+15");
  EXPECT_EQ(Rows()[21], "     2.100        10.0000");
  EXPECT_FALSE(s.EvalFailed);
  EXPECT_FALSE(s.ContinueDrawing);
}

// Every drawn segment waits the draw delay twice and then lets events in;
// the samples run from TStart by adding the step, and once more at TEnd.
TEST_F(YDrawing, SegmentsWaitTwiceAndListEverySample) {
  StartMode('1');
  EXPECT_EQ(Draw("T"), YDrawEnd::Finished);
  ASSERT_EQ(Rows().size(), 52u);
  EXPECT_EQ(Rows().front(), "     0.000 " + std::string(7, ' ') + "0.000E+00");
  EXPECT_EQ(Rows()[1], "     0.100         0.1000");
  // Fifty additions of 0.1 stay just below 5: that sample and the end both list 5.
  EXPECT_EQ(Rows()[50], "     5.000         5.0000");
  EXPECT_EQ(Rows()[51], "     5.000         5.0000");
  EXPECT_EQ(scripted.delays, std::vector<int>(2 * 51, 40));
  EXPECT_EQ(scripted.eventRuns, 51);
  EXPECT_TRUE(CurveAt(1, 1));
  EXPECT_TRUE(CurveAt(2.5, 2.5));
}

TEST_F(YDrawing, UndefinedSamplesBeforeTheDomainOfTheFunctionAreSkipped) {
  StartMode('1');
  EXPECT_EQ(Draw("SQRT(T-1)"), YDrawEnd::Finished);
  EXPECT_FALSE(s.EvalFailed);
  // Ten additions of 0.1 give 0.9999999999999999, still undefined.
  ASSERT_EQ(Rows().size(), 41u);
  EXPECT_EQ(Rows().front(), "     1.100         0.3162");
  EXPECT_EQ(Rows().back(), "     5.000         2.0000");
  EXPECT_FALSE(CurveBetween(-5, 1.05));
  EXPECT_TRUE(CurveAt(2, 1));
  EXPECT_TRUE(CurveAt(4, std::sqrt(3.0)));
}

TEST_F(YDrawing, AFunctionThatStopsHavingValuesEndsWithoutTheEndSegment) {
  StartMode('1');
  EXPECT_EQ(Draw("SQRT(1-T)"), YDrawEnd::Undefined);
  EXPECT_FALSE(s.EvalFailed);
  ASSERT_EQ(Rows().size(), 11u);
  EXPECT_EQ(Rows().front(), "     0.000         1.0000");
  EXPECT_EQ(Rows().back(), "     1.000 " + std::string(7, ' ') + "1.054E-08");
  EXPECT_TRUE(CurveAt(0.5, std::sqrt(0.5)));
  EXPECT_FALSE(CurveBetween(1.05, 5));
}

// Y(5) of 1/(t-5) has no value: neither a segment down to (5, 0) nor a row
// of 0. The last sample, just below 5, is a pole: the pen stands above the
// window there.
TEST_F(YDrawing, AnEndWithoutAValueIsNeitherDrawnNorListed) {
  StartMode('1');
  s.HorzMax = 6;  // t = 5 inside the window
  EXPECT_EQ(Draw("1/(T-5)"), YDrawEnd::Undefined);
  ASSERT_EQ(Rows().size(), 51u);
  EXPECT_EQ(Rows().back(), "     5.000 " + std::string(7, ' ') + "-5.629E+14");
  EXPECT_TRUE(CurveAt(4.7, 1 / (4.7 - 5)));
  EXPECT_FALSE(CurveAt(5, 2));
  EXPECT_FALSE(CurveAt(5, 0.1));
}

TEST_F(YDrawing, CancelDrawJoinsTheCurveToTheEndAndListsIt) {
  StartMode('1');
  scripted.onEvents = [this](int n) {
    if (n == 10) s.ContinueDrawing = false;
  };
  EXPECT_EQ(Draw("T*T/5"), YDrawEnd::Cancelled);
  // t = 0, ten samples up to 1, then the end.
  ASSERT_EQ(Rows().size(), 12u);
  EXPECT_EQ(Rows()[10], "     1.000         0.2000");
  EXPECT_EQ(Rows().back(), "     5.000         5.0000");
  // The straight end segment from (1, 0.2) to (5, 5) stands where the curve would not.
  EXPECT_TRUE(CurveAt(3, 0.2 + (5 - 0.2) / 2));
  EXPECT_FALSE(CurveAt(3, 1.8));
  EXPECT_FALSE(s.ContinueDrawing);
}

// Skipping a long undefined stretch lets events in, so Cancel Draw ends it.
TEST_F(YDrawing, CancelReachesALongUndefinedStretch) {
  StartMode('1');
  s.StepSize = 1e-9;  // five billion samples without a value
  s.YText = "SQRT(-1-T)";
  s.ContinueDrawing = true;
  Pacer eager(s, scripted, std::chrono::milliseconds(0));
  scripted.onEvents = [this](int) { s.ContinueDrawing = false; };
  EXPECT_EQ(DrawYFunction(*context, ev, eager), YDrawEnd::Cancelled);
  EXPECT_EQ(scripted.eventRuns, 1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(log->ends.empty());
}

// Cancel while skipping a gap after a piece: that piece is not joined to
// the end across the gap.
TEST_F(YDrawing, CancelInsideAGapDrawsNoEndSegment) {
  StartMode('1');
  s.YText = "SQRT((1-T)*(4.5-T))";  // a value up to 1 and from 4.5 on
  s.ContinueDrawing = true;
  Pacer eager(s, scripted, std::chrono::milliseconds(0));
  scripted.onEvents = [this](int n) {
    if (n == 12) s.ContinueDrawing = false;  // segments take ten of them, the gap the rest
  };
  EXPECT_EQ(DrawYFunction(*context, ev, eager), YDrawEnd::Cancelled);
  EXPECT_EQ(Rows().size(), 11u);
  EXPECT_FALSE(CurveBetween(1.05, 5));
}

TEST_F(YDrawing, ASyntaxErrorStopsAtTheFirstSample) {
  StartMode('1');
  s.FunctionRows.AppendFunction(1, 1);
  EXPECT_EQ(Draw("1+"), YDrawEnd::Failed);
  EXPECT_TRUE(s.EvalFailed);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(log->ends.empty());
  EXPECT_TRUE(scripted.delays.empty());
}

// A step that cannot move t ends the sampling instead of looping forever.
TEST_F(YDrawing, AStepThatCannotAdvanceEndsTheSampling) {
  for (double h : {0.0, -0.1}) {
    StartMode('1');
    s.StepSize = h;
    EXPECT_EQ(Draw("T"), YDrawEnd::Finished) << h;
    ASSERT_EQ(Rows().size(), 2u) << h;
    EXPECT_EQ(Rows().back(), "     5.000         5.0000");
  }
  StartMode('1');
  s.TStart = 1e17;
  s.TEnd = 1e17 + 1e3;
  EXPECT_EQ(Draw("1"), YDrawEnd::Finished);
  EXPECT_EQ(Rows().size(), 2u);
}

// The samples stop after as many steps as a run may take: a domain that
// needs more is drawn that far, without the end segment, and says so; one
// that needs exactly that many is whole, with its end row.
TEST_F(YDrawing, TheSamplesStopAtTheBoundOnSteps) {
  struct Case {
    const char* Name;
    const char* Y;
    double TEnd;
    YDrawEnd End;
    std::size_t Rows;
  };
  const double bound = kMaxYSteps;
  const Case cases[] = {
      {"exactly the bound", "T", bound, YDrawEnd::Finished, kMaxYSteps + 2},
      {"one step more", "T", bound + 1, YDrawEnd::TooManySteps, kMaxYSteps + 1},
      {"an endless domain", "T", INFINITY, YDrawEnd::TooManySteps, kMaxYSteps + 1},
      {"no value anywhere", "SQRT(-1-T)", 1e300, YDrawEnd::TooManySteps, 0},
      {"no value after a piece", "SQRT(5-T)", INFINITY, YDrawEnd::TooManySteps, 6},
  };
  for (const Case& c : cases) {
    StartMode('1');
    s.TStart = 0;
    s.TEnd = c.TEnd;
    s.StepSize = 1;
    EXPECT_EQ(Draw(c.Y), c.End) << c.Name;
    EXPECT_EQ(Rows().size(), c.Rows) << c.Name;
    if (c.Rows > 6) {
      EXPECT_EQ(Rows()[kMaxYSteps], FormatFunctionRow(bound, bound, '.')) << c.Name;
    }
  }
}

// The history of functions drawn.

FuncRec Rec(const char* text, Colour c) { return {text, c}; }

class YHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    s.ProblemMode = '1';
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    ApplyDefaults(s);
  }
  std::string Text(int k) const { return s.YHistory[k].Text.str(); }
  ProblemState s;
};

constexpr Colour kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x008000;

TEST_F(YHistory, PushPutsTheFunctionFirstAndDropsTheOldest) {
  for (int k = 1; k <= 5; ++k) s.YHistory[k] = Rec(std::to_string(k).c_str(), kBlue);
  s.YText = "T^2";
  s.CurveColor = kRed;
  s.YTextChanged = true;
  PushYHistory(s);
  EXPECT_EQ(Text(1), "T^2");
  EXPECT_EQ(s.YHistory[1].Color, kRed);
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(Text(k), std::to_string(k - 1));
  EXPECT_FALSE(s.YTextChanged);
}

struct AfterDrawingCase {
  const char* Name;
  bool TextChanged, Failed, ColourChanged;
  std::string First;
  Colour FirstColour;
  std::string Second;
};
void PrintTo(const AfterDrawingCase& c, std::ostream* os) { *os << c.Name; }

class AfterDrawing : public YHistory, public ::testing::WithParamInterface<AfterDrawingCase> {};

// Record 1 holds "T" drawn in blue; the function now drawn is YText in red.
TEST_P(AfterDrawing, History) {
  const AfterDrawingCase& c = GetParam();
  s.YHistory[1] = Rec("T", kBlue);
  s.YText = c.TextChanged ? "T^2" : "T";
  s.CurveColor = kRed;
  s.YTextChanged = c.TextChanged;
  s.EvalFailed = c.Failed;
  s.ColorChanged = c.ColourChanged;
  RecordYHistory(s);
  EXPECT_EQ(Text(1), c.First);
  EXPECT_EQ(s.YHistory[1].Color, c.FirstColour);
  EXPECT_EQ(Text(2), c.Second);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AfterDrawing,
    ::testing::Values(AfterDrawingCase{"same function in a new colour", false, false, true, "T", kRed, "0"},
                      AfterDrawingCase{"same function same colour", false, false, false, "T", kBlue, "0"},
                      AfterDrawingCase{"changed function enters", true, false, false, "T^2", kRed, "T"},
                      AfterDrawingCase{"changed function and colour enter", true, false, true, "T^2", kRed,
                                       "T"},
                      AfterDrawingCase{"failed function stays out", true, true, false, "T", kBlue, "0"}),
    [](const auto& info) {
      std::string n = info.param.Name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// Draw t^2 after t: recalling record 2 brings t back in its colour, and it
// stands first again with t^2 second.
TEST_F(YHistory, RecallingARecordMakesItCurrentAndFirst) {
  s.YHistory[1] = Rec("T", kGreen);
  s.YText = "T^2";
  s.CurveColor = kRed;
  PushYHistory(s);
  s.PrevFuncChoice = 2;
  s.YTextChanged = true;
  RecallPreviousFunction(s, true);
  EXPECT_EQ(s.YText.str(), "T");
  EXPECT_EQ(s.CurveColor, kGreen);
  EXPECT_EQ(Text(1), "T");
  EXPECT_EQ(s.YHistory[1].Color, kGreen);
  EXPECT_EQ(Text(2), "T^2");
  EXPECT_EQ(s.YHistory[2].Color, kRed);
  EXPECT_EQ(Text(3), "T");  // it now stands twice
  EXPECT_FALSE(s.YTextChanged);
}

TEST_F(YHistory, RecordOneCancelAndPursuitChangeNothingButTheFlag) {
  struct Case {
    const char* Name;
    char Mode;
    int Choice;
    bool Ok;
  };
  for (const Case& c : {Case{"record 1", '1', 1, true}, Case{"cancel", '2', 3, false},
                        Case{"pursuit", '4', 3, true}}) {
    SetUp();
    s.ProblemMode = c.Mode;
    s.YHistory[1] = Rec("T", kGreen);
    s.YHistory[3] = Rec("SIN(T)", kRed);
    s.YText = "T^3";
    s.PrevFuncChoice = c.Choice;
    s.YTextChanged = true;
    RecallPreviousFunction(s, c.Ok);
    EXPECT_EQ(s.YText.str(), "T^3") << c.Name;
    EXPECT_EQ(s.CurveColor, kBlue) << c.Name;
    EXPECT_EQ(Text(1), "T") << c.Name;
    EXPECT_EQ(Text(3), "SIN(T)") << c.Name;
    EXPECT_FALSE(s.YTextChanged) << c.Name;
  }
}

TEST_F(YHistory, TheEditorMarksOnlyAChangedText) {
  AcceptYText(s, "0", "");
  EXPECT_EQ(s.YText.str(), "0");
  EXPECT_FALSE(s.YTextChanged);
  AcceptYText(s, "0", "T^2");
  EXPECT_EQ(s.YText.str(), "T^2");
  EXPECT_TRUE(s.YTextChanged);
  // Confirmed again unchanged: the next drawing will not enter it.
  AcceptYText(s, "T^2", "T^2");
  EXPECT_FALSE(s.YTextChanged);
  AcceptYText(s, "T^2", "");
  EXPECT_EQ(s.YText.str(), "0");
  EXPECT_TRUE(s.YTextChanged);
}

}  // namespace
