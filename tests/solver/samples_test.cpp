// Sample solutions on the recording canvas: the four lines of a flat
// slope, curves that stop inside the window, slopes without a value, a
// t that no longer moves, and cancelling a window 1e7 wide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fieldfixture.h"
#include "solver/samples.h"

namespace {

class Samples : public FieldFixture {
 protected:
  bool CurveInRows(int top, int bottom) const {
    for (int y = std::max(top, 0); y <= std::min(bottom, image->Height() - 1); ++y)
      for (int x = 0; x < image->Width(); ++x)
        if (image->Pixel(x, y) == s.CurveColor) return true;
    return false;
  }
  bool CurveInColumns(int left, int right) const {
    for (int x = std::max(left, 0); x <= std::min(right, image->Width() - 1); ++x)
      for (int y = 0; y < image->Height(); ++y)
        if (image->Pixel(x, y) == s.CurveColor) return true;
    return false;
  }
  // The rows of the four lines x1 = -3, -1, 1, 3 (the 2-pixel pen also
  // covers the row above).
  bool OnAFlatLine(int y) const {
    for (double v : {-3.0, -1.0, 1.0, 3.0}) {
      const int row = geometry.WorldToImage(0, v).y;
      if (y == row || y == row - 1) return true;
    }
    return false;
  }
  void ExpectFourFlatLines() {
    const int left = geometry.WorldToImage(-4.95, 0).x, right = geometry.WorldToImage(4.95, 0).x;
    for (double v : {-3.0, -1.0, 1.0, 3.0}) {
      const int y = geometry.WorldToImage(0, v).y;
      for (int x = left + 1; x < right; ++x)
        ASSERT_EQ(image->Pixel(x, y), s.CurveColor) << "x1 = " << v << ", column " << x;
    }
    for (int y = 0; y < image->Height(); ++y)
      ASSERT_TRUE(OnAFlatLine(y) || !CurveInRows(y, y)) << "row " << y;
  }
};

// The curves start at t = -3, -1, 1, 3 and run both ways; those from the
// same x1 overlap. Starts on the border draw nothing.
TEST_F(Samples, AFlatSlopeDrawsFourLinesAcrossTheWindow) {
  StartDrawing('1');  // X1' = 0
  EXPECT_TRUE(DrawSamples(*context, ev));
  ExpectFourFlatLines();
  for (const auto& l : log->lines) {
    EXPECT_EQ(l.From.y, l.To.y);
    EXPECT_TRUE(OnAFlatLine(l.From.y));
  }
  EXPECT_FALSE(s.ContinueDrawing);
}

// x1' = x1 grows towards the top and bottom edges (and shrinks towards 0
// backwards); each curve stops at its last point inside the window.
TEST_F(Samples, GrowingCurvesStopInsideTheWindow) {
  StartDrawing('1');
  s.EqnText[1] = "X1";
  EXPECT_TRUE(DrawSamples(*context, ev));
  ASSERT_FALSE(log->lines.empty());
  // Points strictly inside map to -1 .. Width + 1 and -1 .. Height + 1.
  for (const auto& l : log->lines)
    for (PixelPoint p : {l.From, l.To}) {
      EXPECT_GE(p.x, -1);
      EXPECT_LE(p.x, image->Width() + 1);
      EXPECT_GE(p.y, -1);
      EXPECT_LE(p.y, image->Height() + 1);
    }
  // The last step inside grows x1 by 5 % at most: within 0.24 of the edge.
  const int band = static_cast<int>(std::ceil(0.24 / VertPixel()));
  EXPECT_TRUE(CurveInRows(0, band));
  EXPECT_TRUE(CurveInRows(image->Height() - 1 - band, image->Height() - 1));
  EXPECT_TRUE(CurveInColumns(0, 2));
  const PixelPoint start = geometry.WorldToImage(-3, 1);
  EXPECT_EQ(image->Pixel(start.x, start.y), s.CurveColor);
}

// A curve ends where its slope has no value: those started below x1 = 0
// draw nothing (a failed slope of 0 would have drawn two flat lines there).
TEST_F(Samples, ACurveEndsWhereItsSlopeHasNoValue) {
  StartDrawing('1');
  s.EqnText[1] = "sqrt(X1)";
  EXPECT_TRUE(DrawSamples(*context, ev));
  const int zero = geometry.WorldToImage(0, 0).y;
  EXPECT_TRUE(CurveInRows(0, zero - 2));
  EXPECT_FALSE(CurveInRows(zero + 2, image->Height() - 1));
}

TEST_F(Samples, AFailureInAnEquationTheModeDoesNotUseChangesNothing) {
  StartDrawing('1');
  s.EqnText[2] = "sqrt(-1)";
  EXPECT_TRUE(DrawSamples(*context, ev));
  ExpectFourFlatLines();
}

// At 1e17 a step of 0.05 leaves t where it is (the window is 1000 wide so
// that the starting points lie strictly inside): every curve ends at once
// instead of never.
TEST_F(Samples, ATimeThatNoLongerMovesEndsTheCurve) {
  StartDrawing('1');
  Window(1e17, 1e17 + 1000, -5, 5);
  EXPECT_TRUE(DrawSamples(*context, ev, Watchdog()));
  EXPECT_EQ(log->count, 0u);
  EXPECT_LT(scripted.eventRuns, 1000000);
}

// 2e8 steps per curve and direction: the drawing lets events in, and
// Cancel Draw ends it at the next step.
TEST_F(Samples, AWindowTenMillionWideIsCancelled) {
  StartDrawing('1');
  Window(-5e6, 5e6, -5, 5);
  log->keep = false;
  std::vector<bool> goingOn;
  size_t linesAtCancel = 0;
  scripted.onEvents = [&](int n) {
    goingOn.push_back(s.ContinueDrawing);
    if (n == 3) {
      s.ContinueDrawing = false;
      linesAtCancel = log->count;
    }
  };
  EXPECT_FALSE(DrawSamples(*context, ev));
  ASSERT_EQ(goingOn.size(), 3u);
  EXPECT_TRUE(goingOn[0] && goingOn[1] && goingOn[2]);
  EXPECT_GT(linesAtCancel, 0u);
  EXPECT_EQ(log->count, linesAtCancel);
  EXPECT_FALSE(s.ContinueDrawing);
}

}  // namespace
