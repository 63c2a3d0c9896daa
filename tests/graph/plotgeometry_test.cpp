/*
 * Checks the plot geometry of a 1728 by 950 graph window: the graph rectangle stored in
 * ProblemState, the image one pixel inside it, the margins, the full rectangle, and the mapping
 * between world coordinates and pixels in both directions. Each test first calls SetUpMode, which
 * fills the state, applies the defaults and hands the window size to PlotGeometry. The expected
 * numbers all follow from GraphLeft 207, GraphTop 95, GraphRight 1244 and GraphBottom 713. Far and
 * non-finite world values are checked against ClampToPixel's limits of 1 and 2147483647.
 */
#include "graph/plotgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The graph window on a 1920 x 1080 screen, with the default -5..5 window.
class Geometry1080 : public ::testing::Test {
 protected:
  void SetUpMode(char mode) {
    s.ProblemMode = mode;
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    ApplyDefaults(s);
    const WindowPlacement w = GraphWindowPlacement(s);
    // An ASSERT in a void helper only returns from SetUpMode, so the calling test still runs on
    // after a failure here.
    ASSERT_EQ(w.Width, 1728);
    ASSERT_EQ(w.Height, 950);
    g.SetUp(w.Width, w.Height, /*textWidthOfZero=*/30, /*menuBarHeight=*/25);
  }
  ProblemState s;
  // g keeps s, and s is declared first, so s already exists when PlotGeometry is built.
  PlotGeometry g{s};
};

TEST_F(Geometry1080, RectangleAndImage) {
  SetUpMode('1');
  EXPECT_EQ(s.GraphLeft, 207);
  EXPECT_EQ(s.GraphTop, 95);
  EXPECT_EQ(s.GraphRight, 1244);
  EXPECT_EQ(s.GraphBottom, 713);  // 0.65 x 950 = 617.5 goes to the even 618
  // The rectangle is 1037 wide (1244 - 207) and 618 high; the image leaves out its one-pixel
  // border on each side, giving 1035 by 616 at (208, 96).
  EXPECT_EQ(g.Image1(), (PixelRect{208, 96, 1035, 616}));
  EXPECT_EQ(g.Image2(40), (PixelRect{20, 115, 40, 608}));
  EXPECT_EQ(g.Image2(35).Width, 35);
  EXPECT_EQ(g.LabelMargin(), 207 + 30);
  EXPECT_EQ(g.MenuBarHeight(), 25);
  // The full rectangle is the image width plus the label margin 237, and the window height less
  // the menu bar; SetFullRect's first argument 2 counts the margin twice.
  EXPECT_EQ(g.FullRect(), (PixelRect{0, 0, 1035 + 237, 950 - 25}));
  g.SetFullRect(2, 950);
  EXPECT_EQ(g.FullRect(), (PixelRect{0, 0, 1035 + 2 * 237, 925}));
}

TEST_F(Geometry1080, PursuitIsSquare) {
  SetUpMode('4');
  // Mode '4' makes the rectangle as wide as it is high: 207 + 618 = 825.
  EXPECT_EQ(s.GraphRight, 825);
  EXPECT_EQ(s.GraphRight - s.GraphLeft, s.GraphBottom - s.GraphTop);
  EXPECT_EQ(g.Image1(), (PixelRect{208, 96, 616, 616}));
}

TEST_F(Geometry1080, WorldToFormRoundsHalfToEven) {
  SetUpMode('1');
  // fx = 725.5 exactly goes to 726, fy = 404.
  EXPECT_EQ(g.WorldToForm(0, 0), (PixelPoint{726, 404}));
  EXPECT_EQ(g.WorldToImage(0, 0), (PixelPoint{518, 308}));
  // The window's corners map onto the rectangle, one pixel outside the image.
  EXPECT_EQ(g.WorldToForm(-5, 5), (PixelPoint{207, 95}));
  EXPECT_EQ(g.WorldToForm(5, -5), (PixelPoint{1244, 713}));
  EXPECT_EQ(g.WorldToImage(s.HorzMin, s.VertMax), (PixelPoint{-1, -1}));
  EXPECT_EQ(g.WorldToImage(s.HorzMax, s.VertMin), (PixelPoint{1035 + 1, 616 + 1}));
}

TEST_F(Geometry1080, FarPointsAreHeldOnlyOnTheLowSide) {
  SetUpMode('1');
  EXPECT_EQ(g.WorldToForm(-1e6, 1e6), (PixelPoint{1, 1}));
  EXPECT_EQ(g.WorldToImage(-1e6, 0).x, -s.GraphLeft);
  // Far right and below are not held at the edge, only at the int limit.
  EXPECT_EQ(g.WorldToForm(1e3, 0).x, 104426);
  EXPECT_EQ(g.WorldToForm(1e12, -1e12), (PixelPoint{2147483647, 2147483647}));
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(g.WorldToForm(inf, -inf), (PixelPoint{2147483647, 2147483647}));
  EXPECT_EQ(g.WorldToForm(-inf, inf), (PixelPoint{1, 1}));
  // NaN goes to the low limit 1, as minus infinity does.
  EXPECT_EQ(g.WorldToForm(std::nan(""), std::nan("")), (PixelPoint{1, 1}));
}

TEST(ClampToPixel, Edges) {
  EXPECT_EQ(ClampToPixel(0.999), 1);
  EXPECT_EQ(ClampToPixel(1.0), 1);
  EXPECT_EQ(ClampToPixel(1.5), 2);
  EXPECT_EQ(ClampToPixel(2.5), 2);
  EXPECT_EQ(ClampToPixel(3.5), 4);
  EXPECT_EQ(ClampToPixel(2147483646.4), 2147483646);
  EXPECT_EQ(ClampToPixel(2147483646.6), 2147483647);
  EXPECT_EQ(ClampToPixel(2147483647.0), 2147483647);
}

TEST_F(Geometry1080, ImageToWorldInvertsTheMapping) {
  SetUpMode('1');
  const WorldPoint p = g.ImageToWorld(0, 0);
  EXPECT_EQ(p.h, s.HorzMin);
  EXPECT_EQ(p.v, s.VertMax);
  // Pixel (518, 308) is the origin up to the one-pixel offset and rounding.
  const WorldPoint o = g.ImageToWorld(518 + 1, 308 + 1);
  // The tolerance is the world width of one pixel: the window's 10 units over the rectangle's 1037
  // pixels.
  EXPECT_NEAR(o.h, 0, 10.0 / 1037);
  EXPECT_NEAR(o.v, 0, 10.0 / 618);
  for (int px : {0, 100, 517, 1034})
    for (int py : {0, 77, 615}) {
      const WorldPoint w = g.ImageToWorld(px + 1, py + 1);
      EXPECT_EQ(g.WorldToImage(w.h, w.v), (PixelPoint{px, py})) << px << "," << py;
    }
}

TEST_F(Geometry1080, WindowLayoutFollowsTheRectangle) {
  SetUpMode('1');
  const WindowLayout l = ComputeWindowLayout(g, 950, /*textHeightM=*/20, /*drawBtnHeight=*/30,
                                             /*statusTextWidth=*/210);
  EXPECT_EQ(l.Panel2, (PixelRect{208, 66, 1035, 0}));
  EXPECT_EQ(l.Panel9, (PixelRect{208, 743, 1035, 25}));
  EXPECT_EQ(l.Panel1Top, 753);
  EXPECT_EQ(l.Panel3Top, 783);
  EXPECT_EQ(l.Label1Height, 30);
  EXPECT_EQ(l.Label3Height, 30);
  EXPECT_EQ(l.Panel10Top, 950 - 60);
  EXPECT_EQ(l.Panel10Height, 30);
  EXPECT_EQ(l.DrawBtnLeft, 1269);
  EXPECT_EQ(l.DrawBtnTop, 683);
  EXPECT_EQ(l.StatusBarLeft, 1279);
  EXPECT_EQ(l.StatusBarTop, 683 + 30 + 10);
  EXPECT_EQ(l.StatusBarWidth, 210);
  EXPECT_EQ(l.Panel8Left, 1279);
  EXPECT_EQ(l.Panel8Top, 563);
}

}  // namespace
