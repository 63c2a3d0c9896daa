/*
 * Checks the shared pixel rules: the line walk ForEachLinePixel, which visits each pixel from the
 * start up to but not including the end, and RecordingCanvas, whose lines and rectangles follow
 * those rules for dash patterns, pen width and rectangle borders. Clipping to a box must not
 * change which pixels inside it are visited, and a far-off end point must cost only the pixels
 * near the box.
 */
#include "graph/raster.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "recordingcanvas.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// The default clip is wide enough that no line here is cut, and the margin argument is 0.
Pixels LinePixels(int x1, int y1, int x2, int y2, PixelBox clip = {-1000, -1000, 1000, 1000}) {
  Pixels p;
  ForEachLinePixel(x1, y1, x2, y2, clip, 0,
                   [&](int x, int y, std::int64_t) { p.emplace_back(x, y); });
  return p;
}

TEST(LinePixels, EndPixelIsLeftOut) {
  EXPECT_EQ(LinePixels(0, 0, 3, 0), (Pixels{{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(LinePixels(3, 0, 0, 0), (Pixels{{3, 0}, {2, 0}, {1, 0}}));
  EXPECT_EQ(LinePixels(0, 0, 0, -2), (Pixels{{0, 0}, {0, -1}}));
  EXPECT_EQ(LinePixels(0, 0, 2, 2), (Pixels{{0, 0}, {1, 1}}));
  EXPECT_EQ(LinePixels(0, 0, 4, 1), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_TRUE(LinePixels(5, 5, 5, 5).empty());
}

TEST(LinePixels, ConsecutiveSegmentsMeetWithoutGapOrOverlap) {
  const Pixels a = LinePixels(0, 0, 7, 3);
  const Pixels b = LinePixels(7, 3, 9, 10);
  // Each segment has max(|dx|, |dy|) = 7 pixels; the shared point (7, 3) is drawn only once, as
  // the start of b.
  EXPECT_EQ(a.size() + b.size(), 7u + 7u);
  EXPECT_EQ(b.front(), (std::pair{7, 3}));
  EXPECT_NE(a.back(), b.front());
}

TEST(LinePixels, ClippingKeepsTheSamePixels) {
  const PixelBox box{0, 0, 50, 40};
  struct Case {
    int x1, y1, x2, y2;
  };
  for (const Case c : {Case{-30, -7, 80, 61}, Case{90, 20, -40, 3}, Case{25, -100, 30, 300},
                       Case{10, 10, 45, 35}, Case{-5, 45, 60, -20}}) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
    Pixels inside;
    for (auto p : LinePixels(c.x1, c.y1, c.x2, c.y2))
      if (box.Contains(p.first, p.second)) inside.push_back(p);
    Pixels clipped;
    for (auto p : LinePixels(c.x1, c.y1, c.x2, c.y2, box))
      if (box.Contains(p.first, p.second)) clipped.push_back(p);
    // The clipped walk must give the same pixels in the same order, so where it enters the box it
    // has to continue the full line's steps and not start a new line from the edge.
    EXPECT_EQ(clipped, inside);
  }
}

TEST(LinePixels, FarOffEndCostsOnlyTheVisiblePart) {
  // A curve point far right maps to pixel 2147483647; the visible part of
  // the line must still be drawn, quickly, and without overflow.
  int visited = 0;
  int lastX = -1;
  ForEachLinePixel(10, 20, 2147483647, 20, PixelBox{0, 0, 100, 100}, 2,
                   [&](int x, int y, std::int64_t) {
                     ++visited;
                     lastX = x;
                     EXPECT_EQ(y, 20);
                   });
  // The margin argument 2 lets the walk run two columns past the box's last column, so x goes from
  // 10 through 101.
  EXPECT_EQ(visited, 100 + 2 - 10);
  EXPECT_EQ(lastX, 101);
  int steep = 0;
  ForEachLinePixel(-2147483647, 2147483647, 50, 50, PixelBox{0, 0, 100, 100}, 0,
                   [&](int, int, std::int64_t) { ++steep; });
  EXPECT_GT(steep, 0);
  EXPECT_LE(steep, 100);
}

TEST(Canvas, DashDotPatternAndWidth) {
  RecordingCanvas c(60, 10);
  c.SetPenStyle(PenStyle::DashDot);
  c.SetPenColor(0x0000FF);
  c.MoveTo(0, 2);
  c.LineTo(60, 2);
  std::string ink;
  for (int x = 0; x < 48; ++x) ink += c.Pixel(x, 2) == 0x0000FF ? '#' : '.';
  // DashDot repeats every 24 pixels: 9 inked, 6 blank, 3 inked, 6 blank.
  EXPECT_EQ(ink, "#########......###......#########......###......");
  c.SetPenStyle(PenStyle::Solid);
  c.SetPenWidth(2);
  c.MoveTo(10, 6);
  c.LineTo(13, 6);
  for (int x = 8; x <= 13; ++x) {
    const bool inked = x >= 9 && x <= 12;  // pixels 10..12, each widened one up-left
    EXPECT_EQ(c.Pixel(x, 6) == 0x0000FF, inked) << x;
    EXPECT_EQ(c.Pixel(x, 5) == 0x0000FF, inked) << x;
    EXPECT_NE(c.Pixel(x, 7), 0x0000FFu) << x;
  }
}

TEST(Canvas, RectangleCoversUpToButNotIncludingItsEnd) {
  // The canvas starts filled with 0x123456, so any pixel the rectangle misses would show; the
  // outline is expected in kBlack on the last column 9 and the last row 7.
  RecordingCanvas c(10, 8, 0x123456);
  c.SetBrushColor(kWhite);
  c.Rectangle(0, 0, 10, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool border = x == 0 || y == 0 || x == 9 || y == 7;
      EXPECT_EQ(c.Pixel(x, y), border ? kBlack : kWhite) << x << "," << y;
    }
}

}  // namespace
