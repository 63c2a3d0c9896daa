// The direction field on the recording canvas: the 29 x 29 grid, the marks'
// lengths and directions in both modes, the arrowheads, the wrong-axes
// message, the equilibrium, the axes drawn over the marks, the tolerance of
// narrow windows, coordinates that no longer move, slopes without a value,
// and cancelling.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "fieldfixture.h"
#include "solver/directionfield.h"

namespace {

using Line = LineLogCanvas::Line;

struct MarkLines {
  Line Shaft, Stroke1, Stroke2;
  PixelPoint Tail() const { return Shaft.From; }
  PixelPoint Tip() const { return Shaft.To; }
};

class DirectionField : public FieldFixture {
 protected:
  // Every mark drawn: its shaft and the two strokes of its arrowhead.
  std::vector<MarkLines> Marks() const {
    const std::vector<Line> lines = CurveLines();
    EXPECT_EQ(lines.size() % 3, 0u);
    std::vector<MarkLines> marks;
    for (size_t i = 0; i + 2 < lines.size(); i += 3)
      marks.push_back({lines[i], lines[i + 1], lines[i + 2]});
    return marks;
  }
  // The mark's centre in world units.
  WorldPoint Centre(const MarkLines& m) const {
    const WorldPoint a = World(m.Tail()), b = World(m.Tip());
    return {(a.h + b.h) / 2, (a.v + b.v) / 2};
  }
  // Checks a mark's world vector from tail to tip against `want`, allowing
  // each end its rounding to a pixel.
  void ExpectVector(const MarkLines& m, double wantH, double wantV, const std::string& where) {
    const WorldPoint a = World(m.Tail()), b = World(m.Tip());
    EXPECT_NEAR(b.h - a.h, wantH, 1.01 * HorzPixel()) << where;
    EXPECT_NEAR(b.v - a.v, wantV, 1.01 * VertPixel()) << where;
  }
  // The grid points the marks stand on, row by row from the bottom.
  void ExpectGrid(const std::vector<MarkLines>& marks) {
    ASSERT_EQ(marks.size(), 841u);
    const double dx = (s.HorzMax - s.HorzMin) / 30, dy = (s.VertMax - s.VertMin) / 30;
    for (int row = 0; row < 29; ++row)
      for (int col = 0; col < 29; ++col) {
        const WorldPoint c = Centre(marks[row * 29 + col]);
        EXPECT_NEAR(c.h, s.HorzMin + (col + 1) * dx, HorzPixel()) << row << "," << col;
        EXPECT_NEAR(c.v, s.VertMin + (row + 1) * dy, VertPixel()) << row << "," << col;
      }
  }
};

// Mode '1': marks of world length 2L, L the shorter side of the window / 80,
// along (1, slope).
struct SlopeCase {
  const char* name;
  const char* formula;
  double slope;
  double h0, h1, v0, v1;
  double halfLength;
};

class SlopeMarks : public DirectionField, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeMarks, StandOnTheGridWithLengthTwoL) {
  const SlopeCase& c = GetParam();
  StartDrawing('1');
  Window(c.h0, c.h1, c.v0, c.v1);
  s.EqnText[1] = c.formula;
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Drawn);
  const std::vector<MarkLines> marks = Marks();
  ExpectGrid(marks);
  const double d = c.halfLength / std::sqrt(1 + c.slope * c.slope);
  for (size_t i = 0; i < marks.size(); i += 37)
    ExpectVector(marks[i], 2 * d, 2 * c.slope * d, "mark " + std::to_string(i));
  EXPECT_FALSE(s.ContinueDrawing);
}

INSTANTIATE_TEST_SUITE_P(
    Field, SlopeMarks,
    ::testing::Values(SlopeCase{"Flat", "0", 0, -5, 5, -5, 5, 0.125},
                      SlopeCase{"Rising", "1", 1, -5, 5, -5, 5, 0.125},
                      SlopeCase{"SteeplyFalling", "-3", -3, -5, 5, -5, 5, 0.125},
                      SlopeCase{"WideWindowTakesTheHeight", "1", 1, -5, 5, -1, 1, 0.025},
                      SlopeCase{"TallWindowTakesTheWidth", "0.5", 0.5, -1, 1, -5, 5, 0.025},
                      SlopeCase{"OffsetWindow", "2", 2, 10, 40, 100, 130, 0.375}),
    [](const auto& info) { return std::string(info.param.name); });

// The slope changes from mark to mark; the length does not.
TEST_F(DirectionField, VaryingSlopesKeepTheLength) {
  StartDrawing('1');
  s.EqnText[1] = "T*X1";
  DrawDirectionField(*context, ev);
  const std::vector<MarkLines> marks = Marks();
  ExpectGrid(marks);
  for (size_t i = 0; i < marks.size(); i += 7) {
    const WorldPoint a = World(marks[i].Tail()), b = World(marks[i].Tip());
    EXPECT_NEAR(std::hypot(b.h - a.h, b.v - a.v), 0.25, 1.01 * std::hypot(HorzPixel(), VertPixel()))
        << i;
    EXPECT_GE(b.h, a.h) << "towards increasing t: " << i;
    // Where t * x1 > 0 the mark rises, where it is < 0 it falls.
    const WorldPoint c = Centre(marks[i]);
    if (std::abs(c.h * c.v) > 1) {
      EXPECT_EQ(b.v > a.v, c.h * c.v > 0) << i;
    }
  }
}

// Mode '2': half-length 0.3 dx along (X1', X2'), at the t left in Point.T.
struct VectorCase {
  const char* name;
  const char* x1, *x2;
  double curT;
  double h0, h1, v0, v1;
  double halfLength;
  // The field's direction at (x1, x2).
  WorldPoint (*direction)(double x1, double x2);
};

class VectorMarks : public DirectionField, public ::testing::WithParamInterface<VectorCase> {};

TEST_P(VectorMarks, HaveHalfLengthPointThreeDx) {
  const VectorCase& c = GetParam();
  StartDrawing('2');
  Window(c.h0, c.h1, c.v0, c.v1);
  s.EqnText[1] = c.x1;
  s.EqnText[2] = c.x2;
  s.Point.T = c.curT;
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Drawn);
  const std::vector<MarkLines> marks = Marks();
  ExpectGrid(marks);
  const double dx = (s.HorzMax - s.HorzMin) / 30, dy = (s.VertMax - s.VertMin) / 30;
  for (int row = 0; row < 29; ++row)
    for (int col = 0; col < 29; ++col) {
      const WorldPoint e = c.direction(s.HorzMin + (col + 1) * dx, s.VertMin + (row + 1) * dy);
      const double n = std::hypot(e.h, e.v);
      if (n < 1e-9) continue;  // the grid's running sums decide the direction here
      const double k = 2 * c.halfLength / n;
      ExpectVector(marks[row * 29 + col], k * e.h, k * e.v,
                   std::to_string(row) + "," + std::to_string(col));
    }
  EXPECT_EQ(s.Point.T, c.curT);
}

INSTANTIATE_TEST_SUITE_P(
    Field, VectorMarks,
    ::testing::Values(
        VectorCase{"Rotation", "X2", "-X1", 0, -5, 5, -5, 5, 0.1,
                   [](double x1, double x2) { return WorldPoint{x2, -x1}; }},
        VectorCase{"UniformInAWideWindow", "1", "2", 0, -5, 5, -1, 1, 0.1,
                   [](double, double) { return WorldPoint{1, 2}; }},
        VectorCase{"TallWindowUsesTheWidth", "-1", "1", 0, -1, 1, -5, 5, 0.3 * 2 / 30,
                   [](double, double) { return WorldPoint{-1, 1}; }},
        VectorCase{"AtTheLastT", "T", "X1", 2, -5, 5, -5, 5, 0.1,
                   [](double x1, double) { return WorldPoint{2, x1}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectionField, FlatMarksPointRightWithTheirArrowheads) {
  StartDrawing('1');
  DrawDirectionField(*context, ev);  // X1' = 0
  const std::vector<MarkLines> marks = Marks();
  ASSERT_EQ(marks.size(), 841u);
  for (const MarkLines& m : marks) {
    const PixelPoint a = m.Tail(), b = m.Tip();
    ASSERT_EQ(a.y, b.y);
    ASSERT_GT(b.x, a.x);
    const int len = b.x - a.x;
    EXPECT_EQ(m.Stroke1.To, b);
    EXPECT_EQ(m.Stroke2.To, b);
    for (const Line& stroke : {m.Stroke1, m.Stroke2}) {
      EXPECT_EQ(stroke.From.x, static_cast<int>(std::nearbyint(a.x + 0.6 * len)));
      EXPECT_EQ(std::abs(stroke.From.y - a.y), static_cast<int>(std::nearbyint(0.15 * len)));
      EXPECT_EQ(stroke.Width, 1);
    }
    EXPECT_EQ(m.Stroke1.From.y + m.Stroke2.From.y, 2 * a.y) << "one stroke each side";
    // The first mark too, whatever width the image's pen had before.
    EXPECT_EQ(m.Shaft.Width, 1);
  }
}

struct ArrowCase {
  const char* name;
  int x1, y1, x2, y2;
  PixelPoint q1, q2;  // where the two strokes start
};

class ArrowHead : public DirectionField, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowHead, StrokesFromBesideSixtyPercentToTheTip) {
  const ArrowCase& c = GetParam();
  StartDrawing('1');
  image->SetPenWidth(2);
  DrawArrowHead(*context, c.x1, c.y1, c.x2, c.y2);
  ASSERT_EQ(log->lines.size(), 2u);
  const PixelPoint tip{c.x2, c.y2};
  EXPECT_EQ(log->lines[0].From, c.q1);
  EXPECT_EQ(log->lines[1].From, c.q2);
  EXPECT_EQ(log->lines[0].To, tip);
  EXPECT_EQ(log->lines[1].To, tip);
  EXPECT_EQ(log->lines[0].Width, 1);
  EXPECT_EQ(image->PenWidth(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Field, ArrowHead,
    ::testing::Values(
        ArrowCase{"Right", 0, 0, 10, 0, {6, 2}, {6, -2}},
        ArrowCase{"Left", 10, 0, 0, 0, {4, 2}, {4, -2}},
        ArrowCase{"Down", 0, 0, 0, 10, {2, 6}, {-2, 6}},
        ArrowCase{"Oblique", 0, 0, 13, 7, {9, 2}, {7, 6}},
        ArrowCase{"UpLeft", 10, 10, 3, 0, {7, 3}, {4, 5}},
        ArrowCase{"Shallow", 0, 0, 20, 5, {13, 0}, {11, 6}},
        ArrowCase{"NoLength", 5, 5, 5, 5, {5, 5}, {5, 5}},
        // A stroke end beyond the pixel range is held at its edge.
        ArrowCase{"BeyondThePixelRange", -2000000000, 2000000000, 2000000000, 2000000000,
                  {400000000, INT_MAX}, {400000000, 1400000000}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AxesCase {
  const char* name;
  int horzVar, vertVar;
};

class WrongAxes : public DirectionField, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(WrongAxes, GiveTheMessageAndDrawNothing) {
  StartDrawing('2');
  s.EqnText[1] = "X2";
  s.EqnText[2] = "-X1";
  s.HorzVar = GetParam().horzVar;
  s.VertVar = GetParam().vertVar;
  const int paper = CountPixels(s.PaperColor);
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::WrongAxes);
  EXPECT_EQ(scripted.messages,
            std::vector<std::string>{"Direction Fields only apply to\rAutonomous systems with\r"
                                     "x1 as horizontal axis and\rx2 as vertical axis."});
  EXPECT_TRUE(log->lines.empty());
  EXPECT_EQ(CountPixels(s.PaperColor), paper);
}

INSTANTIATE_TEST_SUITE_P(Field, WrongAxes,
                         ::testing::Values(AxesCase{"X2Across", 2, 1}, AxesCase{"TAcross", 0, 2},
                                           AxesCase{"X1OnBoth", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectionField, OneEquationIgnoresTheAxisVariables) {
  StartDrawing('1');
  s.HorzVar = 2;
  s.VertVar = 1;
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Drawn);
  EXPECT_TRUE(scripted.messages.empty());
  EXPECT_EQ(Marks().size(), 841u);
}

TEST_F(DirectionField, AnEquilibriumShowsNoMarks) {
  StartDrawing('2');  // X1' = 0, X2' = 0
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Drawn);
  const std::vector<MarkLines> marks = Marks();
  ASSERT_EQ(marks.size(), 841u);
  for (const MarkLines& m : marks) EXPECT_EQ(m.Tail(), m.Tip());
  EXPECT_EQ(CountPixels(s.CurveColor), 0);
}

TEST_F(DirectionField, AxesAreDrawnAgainOverTheMarks) {
  StartDrawing('1');
  DrawDirectionField(*context, ev);
  size_t lastMark = 0, firstAxis = log->lines.size();
  int axes = 0, ticks = 0;
  for (size_t i = 0; i < log->lines.size(); ++i) {
    const Line& l = log->lines[i];
    if (l.Color == s.CurveColor) lastMark = i;
    if (l.Style == PenStyle::DashDot) {
      firstAxis = std::min(firstAxis, i);
      ++axes;
    }
    if (l.Color == s.TickColor && i > lastMark) ++ticks;
  }
  EXPECT_EQ(axes, 2);
  EXPECT_GT(firstAxis, lastMark);
  EXPECT_EQ(ticks, 22);
  // The zero line runs through the middle row of marks and is drawn over them.
  const MarkLines onAxis = Marks().at(14 * 29);
  const PixelPoint o = geometry.WorldToImage(0, 0);
  ASSERT_EQ(onAxis.Tail().y, o.y);
  int axisPixels = 0;
  for (int x = onAxis.Tail().x; x < onAxis.Tip().x; ++x) axisPixels += image->Pixel(x, o.y) == s.AxesColor;
  EXPECT_GT(axisPixels, 0);
  EXPECT_EQ(image->PenWidth(), 2);
  EXPECT_EQ(image->PenColor(), s.CurveColor);
}

// The tolerance is 0.02 world units whatever the window: in a window 0.3
// wide (dx = 0.01) the marks run past its right edge.
TEST_F(DirectionField, TheToleranceReachesPastANarrowWindow) {
  StartDrawing('1');
  Window(0, 0.3, -5, 5);
  DrawDirectionField(*context, ev);
  const std::vector<MarkLines> marks = Marks();
  ASSERT_FALSE(marks.empty());
  const double rowV = Centre(marks[0]).v;
  int inRow = 0;
  double last = 0;
  for (const MarkLines& m : marks)
    if (std::abs(Centre(m).v - rowV) < VertPixel()) {
      ++inRow;
      last = Centre(m).h;
    }
  EXPECT_GE(inRow, 30);
  EXPECT_GT(last, s.HorzMax);
  EXPECT_LE(last, s.HorzMax + 0.02 - 0.01 + HorzPixel());
}

// A step below the resolution of the coordinate leaves the running sum
// where it is; the row or column ends there instead of never.
struct StuckCase {
  const char* name;
  double h0, h1, v0, v1;
  size_t marks;
};

class StuckCoordinates : public DirectionField, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckCoordinates, EndTheGrid) {
  const StuckCase& c = GetParam();
  StartDrawing('1');
  Window(c.h0, c.h1, c.v0, c.v1);
  EXPECT_EQ(DrawDirectionField(*context, ev, Watchdog()), FieldResult::Drawn);
  EXPECT_EQ(Marks().size(), c.marks);
}

INSTANTIATE_TEST_SUITE_P(
    Field, StuckCoordinates,
    ::testing::Values(StuckCase{"T", 1e17, 1e17 + 10, -5, 5, 29},
                      StuckCase{"X1", -5, 5, 1e17, 1e17 + 10, 29},
                      StuckCase{"Both", 1e17, 1e17 + 10, 1e17, 1e17 + 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A mark whose slope has no value is left out; a failure in an equation
// the mode does not use leaves every mark.
struct FailCase {
  const char* name;
  char mode;
  const char* x1, *x2;
  bool upperHalfOnly;
};

class FailingSlopes : public DirectionField, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailingSlopes, LeaveTheirMarksOut) {
  const FailCase& c = GetParam();
  StartDrawing(c.mode);
  s.EqnText[1] = c.x1;
  s.EqnText[2] = c.x2;
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Drawn);
  const std::vector<MarkLines> marks = Marks();
  if (!c.upperHalfOnly) {
    EXPECT_EQ(marks.size(), 841u);
    return;
  }
  // The row next to x2 = 0 depends on the last bit of a running sum.
  EXPECT_GE(marks.size(), 14u * 29);
  EXPECT_LE(marks.size(), 15u * 29);
  for (const MarkLines& m : marks) EXPECT_GT(Centre(m).v, -VertPixel());
}

INSTANTIATE_TEST_SUITE_P(
    Field, FailingSlopes,
    ::testing::Values(FailCase{"SlopeBelowTheTAxis", '1', "sqrt(X1)", "0", true},
                      FailCase{"FirstOfTwo", '2', "sqrt(X2)", "1", true},
                      FailCase{"SecondOfTwo", '2', "1", "sqrt(X2)", true},
                      FailCase{"EquationTheModeDoesNotUse", '1', "1", "sqrt(-1)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two billion products per slope: the first evaluation lets events in, and
// a cancel there ends the field before any mark.
TEST_F(DirectionField, ASlowSlopeIsCancelledInsideItsFirstEvaluation) {
  StartDrawing('1');
  s.EqnText[1] = "(1.0000001+0*T)^2147483647";
  scripted.onEvents = [this](int) { s.ContinueDrawing = false; };
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Cancelled);
  EXPECT_TRUE(CurveLines().empty());
  EXPECT_FALSE(s.ContinueDrawing);
}

// A window 1e-9 wide has hundreds of millions of columns within the
// tolerance: the drawing lets events in, and Cancel Draw ends it there.
TEST_F(DirectionField, ALongGridIsCancelledAtTheNextMark) {
  StartDrawing('1');
  Window(0, 1e-9, -5, 5);
  std::vector<bool> goingOn;
  size_t linesAtCancel = 0;
  scripted.onEvents = [&](int n) {
    goingOn.push_back(s.ContinueDrawing);
    if (n == 3) {
      s.ContinueDrawing = false;
      linesAtCancel = CurveLines().size();
    }
  };
  EXPECT_EQ(DrawDirectionField(*context, ev), FieldResult::Cancelled);
  ASSERT_GE(goingOn.size(), 3u);
  EXPECT_TRUE(goingOn[0] && goingOn[1] && goingOn[2]);
  EXPECT_GT(linesAtCancel, 0u);
  EXPECT_EQ(CurveLines().size(), linesAtCancel);
  EXPECT_FALSE(s.ContinueDrawing);
}

}  // namespace
