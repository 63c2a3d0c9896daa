// Z(t): the editor's rules for period and cut, the drawing over whole
// periods with its sampling step, and the two sample pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "auxfixture.h"
#include "auxfuncs/zfunction.h"

namespace {

// The step and the number of periods.

struct StepCase {
  // Period, Cut, StepSize and TEnd go into the state with TStart 0. Step and Periods are what
  // ZSampleStep and ZPeriodCount must return for them.
  const char* Name;
  double Period, Cut, StepSize, TEnd;
  double Step;
  std::int64_t Periods;
};
// gtest prints a failing case by its name through this overload instead of dumping the struct's
// bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.Name; }

class ZSampling : public ::testing::TestWithParam<StepCase> {};

// The table expects the step to be the shorter piece of the period, with the cut held to 0 ..
// Period, divided by 50 and capped by a positive StepSize. For period 8 and cut 5 the pieces are 5
// and 3, so 3 / 50 = 0.06 is below 0.1. The period count fits (TEnd − TStart) / Period rounded
// half to even, plus one, and never below 0. So 5 / 6 gives 1 + 1 = 2, and 3 / 2 = 1.5 gives 2 + 1
// = 3.
TEST_P(ZSampling, StepAndPeriods) {
  const StepCase& c = GetParam();
  ProblemState s;
  s.TStart = 0;
  s.TEnd = c.TEnd;
  s.ZPeriod = c.Period;
  s.ZSwitch = c.Cut;
  s.StepSize = c.StepSize;
  // Both results are compared exactly, not within a tolerance.
  EXPECT_EQ(ZSampleStep(s), c.Step);
  EXPECT_EQ(ZPeriodCount(s), c.Periods);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZSampling,
    ::testing::Values(
        StepCase{"defaults", 6, 0.5, 0.1, 5, 0.5 / 50, 2},
        StepCase{"period 8 cut 5", 8, 5, 0.1, 16, 3.0 / 50, 3},
        StepCase{"a smaller step size wins", 8, 5, 0.05, 16, 0.05, 3},
        StepCase{"cut 0 takes the period", 8, 0, 1, 16, 8.0 / 50, 3},
        StepCase{"cut at the period takes the period", 8, 8, 1, 16, 8.0 / 50, 3},
        StepCase{"cut 0 capped by the step size", 8, 0, 0.1, 16, 0.1, 3},
        StepCase{"a cut beyond the period reads as the period", 8, 9, 1, 16, 8.0 / 50, 3},
        StepCase{"a negative cut reads as 0", 8, -1, 1, 16, 8.0 / 50, 3},
        StepCase{"no step size caps nothing", 8, 5, 0, 16, 3.0 / 50, 3},
        StepCase{"half a period rounds to even", 2, 1, 1, 1, 1.0 / 50, 1},
        StepCase{"one and a half periods round to even", 2, 1, 1, 3, 1.0 / 50, 3},
        StepCase{"an end before the start draws no period", 2, 1, 1, -3, 1.0 / 50, 0},
        StepCase{"no period", 0, 0, 0.1, 5, 0, 0},
        StepCase{"a negative period", -6, 0.5, 0.1, 5, 0, 0},
        StepCase{"an infinite period", HUGE_VAL, 0.5, 0.1, 5, 0, 0}),
    [](const auto& info) {
      // gtest accepts only letters, digits and underscores in parameter names, so each space in
      // Name becomes '_'.
      std::string n = info.param.Name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// The editor's OK.

struct EditCase {
  // Period and Cut are the texts typed into the editor. NewPeriod and NewCut are the state
  // expected after OK, starting from period 8 and cut 5.
  const char* Name;
  const char* Period;
  const char* Cut;
  double NewPeriod, NewCut;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.Name; }

class ZEditor : public ::testing::TestWithParam<EditCase> {};

// Starting from period 8 and cut 5.
TEST_P(ZEditor, PeriodAndCut) {
  const EditCase& c = GetParam();
  ProblemState s;
  s.ZPeriod = 8;
  s.ZSwitch = 5;
  Evaluator ev(s);
  // The four texts are, in order: the first formula, the second formula, the period and the cut.
  AcceptZEdits(s, ev, {"T/2", "  2 ", c.Period, c.Cut});
  EXPECT_EQ(s.ZPeriod, c.NewPeriod);
  EXPECT_EQ(s.ZSwitch, c.NewCut);
  EXPECT_EQ(s.ZText1.str(), "T/2");
  EXPECT_EQ(s.ZText2.str(), "  2 ");  // as typed
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZEditor,
    ::testing::Values(EditCase{"both accepted", "6", "3", 6, 3},
                      EditCase{"formulas", "2*P", "P", 2 * std::numbers::pi, std::numbers::pi},
                      EditCase{"period -1 kept", "-1", "3", 8, 3},
                      EditCase{"period 0 kept", "0", "3", 8, 3},
                      EditCase{"empty period kept", "", "3", 8, 3},
                      EditCase{"invalid period kept", "8+", "3", 8, 3},
                      EditCase{"cut beyond the period kept", "8", "9", 8, 5},
                      EditCase{"negative cut kept", "8", "-1", 8, 5},
                      EditCase{"cut 0", "8", "0", 8, 0},
                      EditCase{"cut at the period", "8", "8", 8, 8},
                      EditCase{"cut within a raised period", "10", "9.5", 10, 9.5},
                      // The old cut no longer fits the lowered period: it comes down to it.
                      EditCase{"lower period old cut", "4", "5", 4, 4},
                      EditCase{"lower period empty cut", "4", "", 4, 4},
                      EditCase{"lower period new cut", "4", "1", 4, 1}),
    [](const auto& info) {
      std::string n = info.param.Name;
      // Names such as "period -1 kept" also hold '-', which gtest rejects, so it is replaced too.
      for (char& ch : n)
        if (ch == ' ' || ch == '-') ch = '_';
      return n;
    });

// The drawing.

class ZDrawing : public AuxFixture {
 protected:
  // Puts both formulas, the period and the cut into the state and draws with the fixture's context
  // and evaluator.
  ZDrawEnd Draw(const char* z1, const char* z2, double period, double cut) {
    s.ZText1 = z1;
    s.ZText2 = z2;
    s.ZPeriod = period;
    s.ZSwitch = cut;
    return DrawZFunction(*context, ev);
  }
  // Each sample records one delay with the scripted pacer, so the number of recorded delays counts
  // the samples. TheDefaultsDrawTwoPulses checks this count against eventRuns.
  int Samples() const { return static_cast<int>(scripted.delays.size()); }
  void Window(double h1, double h2, double v1, double v2) {
    s.HorzMin = h1;
    s.HorzMax = h2;
    s.VertMin = v1;
    s.VertMax = v2;
  }
};

// Period 6 and cut 0.5 over t 0 .. 5: two periods, each a pulse of 2 and
// then 0, drawn without the draw delay and with events before each sample.
TEST_F(ZDrawing, TheDefaultsDrawTwoPulses) {
  StartMode('1');
  // The window reaches 14, so whatever lies beyond the two whole periods ending at t = 12 would
  // show.
  Window(-1, 14, -1, 3);
  EXPECT_EQ(Draw("2", "0", 6, 0.5), ZDrawEnd::Finished);
  for (double t : {0.1, 0.4, 6.1, 6.4}) EXPECT_TRUE(CurveAt(t, 2)) << t;
  for (double t : {1.0, 3.0, 5.9, 7.0, 11.9}) EXPECT_TRUE(CurveAt(t, 0)) << t;
  for (double t : {1.0, 3.0, 7.0}) EXPECT_FALSE(CurveAt(t, 2)) << t;
  // TEnd is 5, yet the second period is drawn whole up to 12; nothing is drawn after it.
  EXPECT_FALSE(CurveBetween(12.05, 14));
  EXPECT_FALSE(CurveBetween(-1, -0.05));
  // 50 samples a piece of 0.5 and 550 for the 5.5 after it, twice.
  EXPECT_NEAR(Samples(), 2 * 600, 4);
  EXPECT_EQ(scripted.delays, std::vector<int>(scripted.delays.size(), 0));
  EXPECT_EQ(scripted.eventRuns, Samples());
  // Both flags are false once the drawing returns.
  EXPECT_FALSE(s.NoDelay);
  EXPECT_FALSE(s.ContinueDrawing);
}

// Period 8, cut 5, t 0 .. 16: three periods of a ramp to 2.5 and a level
// of 2, sampled every 0.06.
TEST_F(ZDrawing, ThreePeriodsOfRampAndLevel) {
  StartMode('1');
  // (16 − 0) / 8 = 2 periods, plus one, gives the three checked below.
  s.TEnd = 16;
  Window(-1, 26, -1, 4);
  EXPECT_EQ(Draw("T/2", "2", 8, 5), ZDrawEnd::Finished);
  for (int k = 0; k < 3; ++k) {
    const double start = 8.0 * k;
    // The ramp T/2 starts again in each period: at t = 8k + 2 it is 1, so t counts from the start
    // of the period.
    EXPECT_TRUE(CurveAt(start + 2, 1)) << k;
    EXPECT_TRUE(CurveAt(start + 4.9, 2.45)) << k;
    EXPECT_TRUE(CurveAt(start + 6.5, 2)) << k;
    // 6.5 / 2 = 3.25 is where the ramp would stand if it ran past the cut.
    EXPECT_FALSE(CurveAt(start + 6.5, 3.25)) << k;  // the ramp does not go on
  }
  EXPECT_FALSE(CurveBetween(24.05, 26));
  // 5 / 0.06 samples of the ramp and 3 / 0.06 of the level in each period.
  EXPECT_NEAR(Samples(), 3 * (84 + 50), 3);
}

TEST_F(ZDrawing, ACutAtEitherEndLeavesOnePieceOverThePeriod) {
  struct Case {
    double Cut;
    double Shown, Hidden;
  };
  // With cut 0 the whole period is the second piece, -1. With cut 6, equal to the period, it is
  // the first piece, 1.
  for (const Case& c : {Case{0, -1, 1}, Case{6, 1, -1}}) {
    StartMode('1');
    Window(-1, 13, -2, 2);
    EXPECT_EQ(Draw("1", "-1", 6, c.Cut), ZDrawEnd::Finished) << c.Cut;
    for (double t : {0.5, 3.0, 5.5, 9.0}) {
      EXPECT_TRUE(CurveAt(t, c.Shown)) << c.Cut << " " << t;
      EXPECT_FALSE(CurveAt(t, c.Hidden)) << c.Cut << " " << t;
    }
    // Step 0.1 (6/50 capped by the step size): 60 samples a period.
    EXPECT_NEAR(Samples(), 2 * 60, 2) << c.Cut;
  }
}

// Values above the window are drawn along its top edge; below it, as they are.
TEST_F(ZDrawing, ValuesAboveTheWindowAreHeldAtItsTop) {
  StartMode('1');
  EXPECT_EQ(Draw("10", "-10", 6, 3), ZDrawEnd::Finished);
  // Image y grows downward, so no end point may lie above the pixel row of VertMax.
  const int top = geometry.WorldToImage(0, s.VertMax).y;
  const int below = geometry.WorldToImage(0, -10).y;
  int atTop = 0, atBelow = 0;
  for (const PixelPoint& p : log->ends) {
    EXPECT_GE(p.y, top);
    atTop += p.y == top;
    atBelow += p.y == below;
  }
  // Cut 3 of period 6 gives the step min(3 / 50, 0.1) = 0.06, so each piece takes about 50 samples
  // in each of two periods. That is about 100 end points per level, and the test asks for at least
  // 90.
  EXPECT_GE(atTop, 90);
  EXPECT_GE(atBelow, 90);
}

TEST_F(ZDrawing, ASyntaxErrorInAPieceStopsAtTheFirstSample) {
  // The first piece T is valid, yet a failing second piece leaves no end point drawn and only one
  // event run.
  for (const char* z2 : {"1+", "LN(T-1)"}) {
    StartMode('1');
    EXPECT_EQ(Draw("T", z2, 6, 3), ZDrawEnd::PieceFailed) << z2;
    EXPECT_TRUE(log->ends.empty()) << z2;
    EXPECT_EQ(scripted.eventRuns, 1) << z2;
    EXPECT_FALSE(s.NoDelay);
  }
}

TEST_F(ZDrawing, CancelDrawEndsItAtTheNextSample) {
  StartMode('1');
  // Events run before each sample, so stopping on the 30th run leaves the 29 samples drawn before
  // it.
  scripted.onEvents = [this](int n) {
    if (n == 30) s.ContinueDrawing = false;
  };
  EXPECT_EQ(Draw("2", "0", 6, 0.5), ZDrawEnd::Cancelled);
  EXPECT_EQ(Samples(), 29);
  EXPECT_FALSE(s.NoDelay);
  EXPECT_FALSE(s.ContinueDrawing);
}

// Whatever the state holds, the drawing ends.
TEST_F(ZDrawing, EveryStateEnds) {
  // Each case must return an end state rather than loop.
  struct Case {
    const char* Name;
    double TStart, TEnd, Period, Cut, StepSize;
    ZDrawEnd End;
  };
  // Near 1e17, adjacent doubles lie 16 apart, so adding the step 0.5 / 50 = 0.01 leaves t
  // unchanged. A period of 1e-300 needs steps of 1e-302 to cover 0 .. 5, far past any bound.
  const Case cases[] = {
      {"cut above a lowered period", 0, 5, 4, 5, 0.1, ZDrawEnd::Finished},
      {"negative cut", 0, 5, 4, -1, 0.1, ZDrawEnd::Finished},
      {"no period", 0, 5, 0, 0.5, 0.1, ZDrawEnd::NothingToDraw},
      {"no step size", 0, 5, 6, 0.5, 0, ZDrawEnd::Finished},
      {"negative step size", 0, 5, 6, 0.5, -0.1, ZDrawEnd::Finished},
      {"a step too small to move t", 1e17, 1e17 + 1, 6, 0.5, 0.1, ZDrawEnd::Finished},
      {"an end that is no number", 0, NAN, 6, 0.5, 0.1, ZDrawEnd::NothingToDraw},
      {"a period far below a pixel", 0, 5, 1e-300, 0.5e-300, 0.1, ZDrawEnd::TooManySamples},
      {"an endless domain", 0, INFINITY, 6, 0.5, 0.1, ZDrawEnd::TooManySamples},
  };
  for (const Case& c : cases) {
    StartMode('1');
    s.TStart = c.TStart;
    s.TEnd = c.TEnd;
    s.StepSize = c.StepSize;
    EXPECT_EQ(Draw("1", "0", c.Period, c.Cut), c.End) << c.Name;
  }
}

// A drawing that needs more samples than the bound draws that many and says
// so; one that needs exactly that many is whole. With the period 1, the cut
// 0.5 and the step 1: a hundred samples a period, fifty a piece, each piece
// from just past its start.
TEST_F(ZDrawing, TheSamplesStopAtTheBound) {
  struct Case {
    const char* Name;
    double TEnd;
    ZDrawEnd End;
  };
  // The step is min(0.5 / 50, 1) = 0.01, which gives 100 samples a period. A TEnd of periods − 1
  // yields periods periods, and TEnd = periods yields one more. Both runs expect exactly
  // kMaxZSamples samples.
  const std::int64_t periods = kMaxZSamples / 100;
  const Case cases[] = {
      {"exactly the bound", static_cast<double>(periods - 1), ZDrawEnd::Finished},
      {"one period more", static_cast<double>(periods), ZDrawEnd::TooManySamples},
  };
  for (const Case& c : cases) {
    StartMode('1');
    s.TStart = 0;
    s.TEnd = c.TEnd;
    s.StepSize = 1;
    EXPECT_EQ(Draw("1", "0", 1, 0.5), c.End) << c.Name;
    EXPECT_EQ(Samples(), kMaxZSamples) << c.Name;
  }
}

// The sample pictures, pixel by pixel at telling points. The frame's right
// and bottom lines fall just outside the 178 x 90 picture.
struct PixelCase {
  // Picture selects sample 1 or 2, and (X, Y) is a pixel of the 178 x 90 canvas with the colour
  // expected there.
  const char* Name;
  int Picture, X, Y;
  Colour Colour_;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.Name; }

// kTeal is what the "fill" point and the frame lines left outside the picture read.
constexpr Colour kTeal = 0x808000, kRed = 0x0000FF, kYellow = 0x00FFFF;

class ZSamplePictures : public ::testing::TestWithParam<PixelCase> {};

TEST_P(ZSamplePictures, Pixel) {
  const PixelCase& c = GetParam();
  // The canvas starts black, so teal at the "fill" point shows that DrawZSample paints the
  // background itself.
  RecordingCanvas canvas(kZSampleWidth, kZSampleHeight, kBlack);
  DrawZSample(canvas, c.Picture);
  EXPECT_EQ(canvas.Pixel(c.X, c.Y), c.Colour_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZSamplePictures,
    ::testing::Values(PixelCase{"corner", 1, 0, 0, kRed},
                      PixelCase{"top edge", 1, 120, 0, kRed},
                      PixelCase{"left edge", 1, 0, 45, kRed},
                      PixelCase{"right edge outside", 1, 177, 45, kTeal},
                      PixelCase{"bottom edge outside", 1, 90, 89, kTeal},
                      PixelCase{"axis 1", 1, 40, 60, kRed},
                      PixelCase{"tick at the cut", 1, 100, 62, kRed},
                      PixelCase{"tick at the period", 1, 160, 61, kRed},
                      PixelCase{"ramp starts on the axis", 1, 12, 60, kYellow},
                      PixelCase{"ramp midway", 1, 56, 40, kYellow},
                      PixelCase{"ramp end left out", 1, 100, 20, kTeal},
                      PixelCase{"level", 1, 130, 40, kYellow},
                      PixelCase{"level end left out", 1, 160, 40, kTeal},
                      PixelCase{"axis 2", 2, 100, 40, kRed},
                      PixelCase{"tick at the cut 2", 2, 60, 42, kRed},
                      PixelCase{"low level", 2, 30, 60, kYellow},
                      PixelCase{"low level end left out", 2, 60, 60, kTeal},
                      PixelCase{"second piece starts on the axis", 2, 60, 40, kYellow},
                      PixelCase{"second piece midway", 2, 110, 25, kYellow},
                      PixelCase{"fill", 2, 150, 80, kTeal}),
    [](const auto& info) {
      std::string n = info.param.Name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// Each picture gets three lime labels, "0", "Cut" and "Period". Their top lies three pixels below
// the axis: 63 under row 60 in picture 1, and 43 under row 40 in picture 2.
TEST(ZSampleTexts, LimeTextsUnderTheAxis) {
  for (int picture : {1, 2}) {
    RecordingCanvas canvas(kZSampleWidth, kZSampleHeight);
    DrawZSample(canvas, picture);
    const int top = picture == 1 ? 63 : 43;
    // "Cut" is centred on the cut tick's x, 100 or 60, and "Period" on x 150 in both pictures.
    const int cut = picture == 1 ? 100 : 60;
    const int w = canvas.TextWidth("Cut"), wp = canvas.TextWidth("Period");
    // ASSERT stops the test before indexing three records if fewer were drawn.
    ASSERT_EQ(canvas.Texts().size(), 3u);
    const TextRecord expected[3] = {{12, top, "0", 0x00FF00, 9, 0},
                                    {cut - w / 2, top, "Cut", 0x00FF00, 9, 0},
                                    {150 - wp / 2, top, "Period", 0x00FF00, 9, 0}};
    // Only the text, x, y and font colour are compared. The last two fields of each expected
    // record are not checked.
    for (int i = 0; i < 3; ++i) {
      const TextRecord& t = canvas.Texts()[i];
      EXPECT_EQ(t.text, expected[i].text);
      EXPECT_EQ(t.x, expected[i].x) << t.text;
      EXPECT_EQ(t.y, expected[i].y) << t.text;
      EXPECT_EQ(t.fontColor, expected[i].fontColor) << t.text;
    }
  }
}

}  // namespace
