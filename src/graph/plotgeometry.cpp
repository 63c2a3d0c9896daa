/*
 * Lays out the graph rectangle in its window and converts between world coordinates and pixels.
 * SetUp writes the rectangle into the shared problem state and keeps the label margin and menu bar
 * height, which SetFullRect relies on. It must run before Image1, FullRect or any mapping gives
 * usable numbers. WorldToForm scales the world window onto the rectangle, WorldToImage shifts the
 * result to image pixels, and ComputeWindowLayout places the other controls around the rectangle.
 */
#include "graph/plotgeometry.h"

#include <cmath>

void PlotGeometry::SetUp(int windowWidth, int windowHeight, int textWidthOfZero,
                         int menuBarHeight) {
  // Example for an 800 by 600 window: GraphLeft 96, GraphTop 60 and GraphBottom 450. GraphRight is
  // 576 normally, or 486 in mode '4', where the width equals the height of 390.
  s_.GraphLeft = RoundHalfEven(0.12 * windowWidth);
  s_.GraphTop = RoundHalfEven(0.1 * windowHeight);
  s_.GraphBottom = s_.GraphTop + RoundHalfEven(0.65 * windowHeight);
  if (s_.ProblemMode == '4')
    s_.GraphRight = s_.GraphLeft + (s_.GraphBottom - s_.GraphTop);
  else
    s_.GraphRight = s_.GraphLeft + RoundHalfEven(0.6 * windowWidth);
  labelMargin_ = s_.GraphLeft + textWidthOfZero;
  menuBarHeight_ = menuBarHeight;
  SetFullRect(1, windowHeight);
}

PixelRect PlotGeometry::Image1() const {
  return {s_.GraphLeft + 1, s_.GraphTop + 1, s_.GraphRight - s_.GraphLeft - 2,
          s_.GraphBottom - s_.GraphTop - 2};
}

PixelRect PlotGeometry::Image2(int width) const {
  return {20, s_.GraphTop + 20, width, s_.GraphBottom - s_.GraphTop - 10};
}

void PlotGeometry::SetFullRect(int margins, int windowHeight) {
  fullRect_ = {0, 0, Image1().Width + margins * labelMargin_, windowHeight - menuBarHeight_};
}

int ClampToPixel(double f) {
  if (!(f >= 1)) return 1;
  if (f >= 2147483647.0) return 2147483647;
  return static_cast<int>(std::nearbyint(f));
}

PixelPoint PlotGeometry::WorldToForm(double h, double v) const {
  const double fx = (h - s_.HorzMin) * static_cast<double>(s_.GraphRight - s_.GraphLeft) /
                        (s_.HorzMax - s_.HorzMin) +
                    s_.GraphLeft;
  // Dividing by top minus bottom, which is negative, puts VertMin on GraphBottom and VertMax on
  // GraphTop, so larger v goes up the screen.
  const double fy = (v - s_.VertMin) * static_cast<double>(s_.GraphTop - s_.GraphBottom) /
                        (s_.VertMax - s_.VertMin) +
                    s_.GraphBottom;
  return {ClampToPixel(fx), ClampToPixel(fy)};
}

PixelPoint PlotGeometry::WorldToImage(double h, double v) const {
  const PixelPoint f = WorldToForm(h, v);
  // Image pixel (0, 0) is window pixel (GraphLeft+1, GraphTop+1), the same corner as Image1.
  return {f.x - (s_.GraphLeft + 1), f.y - (s_.GraphTop + 1)};
}

WorldPoint PlotGeometry::ImageToWorld(int px, int py) const {
  // There is no one-pixel shift and no rounding here: px = 0 gives HorzMin and py = 0 gives
  // VertMax. The vertical divisor is negative, so a larger py gives a smaller v.
  return {s_.HorzMin + (s_.HorzMax - s_.HorzMin) * px / (s_.GraphRight - s_.GraphLeft),
          s_.VertMax + (s_.VertMax - s_.VertMin) * py / (s_.GraphTop - s_.GraphBottom)};
}

WindowLayout ComputeWindowLayout(const PlotGeometry& g, int windowHeight, int textHeightM,
                                 int drawBtnHeight, int statusTextWidth) {
  const ProblemState& s = g.State();
  const PixelRect img = g.Image1();
  WindowLayout l;
  l.Panel2 = {img.Left, img.Top - 30, img.Width, 0};
  l.Panel9 = {img.Left, s.GraphBottom + 30, img.Width, 25};
  l.Panel1Top = s.GraphBottom + 40;
  l.Panel3Top = s.GraphBottom + 70;
  l.Panel10Top = windowHeight - 3 * textHeightM;
  l.DrawBtnLeft = s.GraphRight + 25;
  l.DrawBtnTop = s.GraphBottom - 30;
  l.StatusBarLeft = s.GraphRight + 35;
  l.StatusBarTop = l.DrawBtnTop + drawBtnHeight + 10;
  l.StatusBarWidth = statusTextWidth;
  l.Panel8Left = s.GraphRight + 35;
  l.Panel8Top = s.GraphBottom - 150;
  return l;
}
