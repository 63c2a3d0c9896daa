#pragma once
// Where the graph lies in its window and how world points map to pixels.
// World (h, v) are the values of the horizontal and vertical variables;
// window pixels are client coordinates of the graph window; image pixels are
// relative to the top-left pixel of the graph image, one pixel inside the
// graph rectangle. The rectangle itself lives in the problem state
// (GraphLeft .. GraphBottom); the window ranges are HorzMin .. VertMax.
#include "base/problemstate.h"
#include "graph/canvas.h"

struct PixelRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool operator==(const PixelRect&) const = default;
};

struct WorldPoint {
  double h = 0, v = 0;
};

class PlotGeometry {
 public:
  explicit PlotGeometry(ProblemState& state) : s_(state) {}

  // SetUpGraphArea's numbers for a window of width x height: writes the graph
  // rectangle into the state (square in pursuit mode) and keeps LabelMargin
  // (GraphLeft + the width of "0.00"), the menu bar height and FullRect.
  void SetUp(int windowWidth, int windowHeight, int textWidthOfZero, int menuBarHeight);

  // The graph image: one pixel inside the graph rectangle.
  PixelRect Image1() const;
  // The label strip left of the graph; width 40 or 35 depending on who lays it out.
  PixelRect Image2(int width) const;
  int LabelMargin() const { return labelMargin_; }
  int MenuBarHeight() const { return menuBarHeight_; }
  // The window area copied for output: Image1 width + margins x LabelMargin
  // wide (1 after set-up, 2 for snapshots), down to the menu bar's height
  // above the window's bottom.
  PixelRect FullRect() const { return fullRect_; }
  void SetFullRect(int margins, int windowHeight);

  PixelPoint WorldToForm(double h, double v) const;
  PixelPoint WorldToImage(double h, double v) const;
  WorldPoint ImageToWorld(int px, int py) const;

  const ProblemState& State() const { return s_; }

 private:
  ProblemState& s_;
  int labelMargin_ = 0;
  int menuBarHeight_ = 0;
  PixelRect fullRect_;
};

// A world coordinate turned into a window pixel: below 1 is held at 1, at or
// above 2147483647 at 2147483647, anything else rounded half to even. NaN is
// held at 1 as well, since it has no place.
int ClampToPixel(double f);

// Where the graph window's other controls go, relative to the rectangle.
struct WindowLayout {
  PixelRect Panel2;     // title: Left, Top, Width (Height unchanged)
  PixelRect Panel9;     // horizontal label: Left, Top, Width, Height 25
  int Panel1Top = 0, Label1Height = 30;
  int Panel3Top = 0, Label3Height = 30;
  int Panel10Top = 0, Panel10Height = 30;
  int DrawBtnLeft = 0, DrawBtnTop = 0;
  int StatusBarLeft = 0, StatusBarTop = 0, StatusBarWidth = 0;
  int Panel8Left = 0, Panel8Top = 0;
};

// textHeightM: height of "M" on the window canvas; statusTextWidth: width of
// "x=-1.2345, y=-1.2345         " there; drawBtnHeight: the Cancel Draw button's.
WindowLayout ComputeWindowLayout(const PlotGeometry& g, int windowHeight, int textHeightM,
                                 int drawBtnHeight, int statusTextWidth);

// The text whose width sizes the status bar, nine blanks included.
inline constexpr const char* kStatusSizingText = "x=-1.2345, y=-1.2345         ";
