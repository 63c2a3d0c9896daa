/*
 * Checks the curve-drawing calls on the image canvas. PlotMoveTo sets the pen colour to CurveColor
 * and positions the pen. PlotLineTo draws a solid segment two pixels wide, then leaves the pen one
 * pixel wide and solid, and asks the host for one delay. DrawLinePx draws with the pen exactly as
 * it stands. MonotonicDelay waits at least the given milliseconds.
 */
#include "graph/plot.h"

#include <gtest/gtest.h>

#include <chrono>

#include "graphfixture.h"

namespace {

class Plot : public GraphFixture {};

TEST_F(Plot, LineToTheSamePointLeavesThePictureUnchanged) {
  Start('1');
  Blank();
  // A zero-length segment must not leave a dot of curve colour.
  const auto before = CountPixels(s.PaperColor);
  PlotMoveTo(*context, 1, 1);
  PlotLineTo(*context, 1, 1);
  EXPECT_EQ(CountPixels(s.PaperColor), before);
  EXPECT_EQ(CountPixels(s.CurveColor), 0);
}

TEST_F(Plot, SegmentIsTwoPixelsWideInCurveColour) {
  Start('1');
  Blank();
  s.CurveColor = 0x008000;
  image->SetPenStyle(PenStyle::DashDot);
  // With the default window, world (0,0) lands at image (518,308) and world (1,0) at (621,308), so
  // one unit is 103 pixels wide.
  PlotMoveTo(*context, 0, 0);                 // image (518, 308)
  EXPECT_EQ(image->PenColor(), 0x008000u);    // colour set, width and style kept
  EXPECT_EQ(image->CurrentPenStyle(), PenStyle::DashDot);
  PlotLineTo(*context, 1, 0);                 // image (621, 308)
  EXPECT_EQ(image->Pixel(518, 308), 0x008000u);
  // The two-pixel pen covers the row above the line (307) but not the row below (309).
  EXPECT_EQ(image->Pixel(518, 307), 0x008000u);
  EXPECT_EQ(image->Pixel(620, 308), 0x008000u);  // solid, not dash-dot
  EXPECT_NE(image->Pixel(518, 309), 0x008000u);
  EXPECT_EQ(image->PenPos(), (PixelPoint{621, 308}));
  EXPECT_EQ(image->PenWidth(), 1);
  EXPECT_EQ(image->CurrentPenStyle(), PenStyle::Solid);
  EXPECT_EQ(image->PenColor(), 0x008000u);
}

TEST_F(Plot, DelayFollowsTheSpeedUnlessNoDelay) {
  Start('2');
  PlotMoveTo(*context, 0, 0);
  // Moving the pen never waits. Each PlotLineTo asks for exactly one delay: DrawDelayMs normally,
  // or 0 when NoDelay is set.
  EXPECT_TRUE(host.delays.empty());
  s.DrawDelayMs = 80;
  PlotLineTo(*context, 1, 1);
  s.NoDelay = true;
  PlotLineTo(*context, 2, 2);
  EXPECT_EQ(host.delays, (std::vector<int>{80, 0}));
}

TEST_F(Plot, DrawLinePxUsesThePenAsItIs) {
  Start('1');
  Blank();
  image->SetPenColor(0x0000FF);
  image->SetPenWidth(1);
  image->SetPenStyle(PenStyle::Solid);
  DrawLinePx(*context, 10, 10, 10, 14);
  for (int y = 10; y < 14; ++y) EXPECT_EQ(image->Pixel(10, y), 0x0000FFu) << y;
  // The end point (10,14) is left unpainted, so the four pixels from y = 10 to 13 are the whole
  // line.
  EXPECT_EQ(image->Pixel(10, 14), s.PaperColor);
  EXPECT_EQ(image->Pixel(11, 12), s.PaperColor);
  EXPECT_EQ(image->PenColor(), 0x0000FFu);
  EXPECT_EQ(image->PenWidth(), 1);
}

TEST(MonotonicDelay, WaitsAtLeastTheTime) {
  const auto start = std::chrono::steady_clock::now();
  MonotonicDelay(15);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(15));
  const auto zero = std::chrono::steady_clock::now();
  // Zero and negative times return at once; the 200 ms bound only leaves room for scheduling.
  MonotonicDelay(0);
  MonotonicDelay(-5);
  EXPECT_LT(std::chrono::steady_clock::now() - zero, std::chrono::milliseconds(200));
}

}  // namespace
