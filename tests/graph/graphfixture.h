#pragma once
// A mode's defaults on a 1920 x 1080 screen with recording canvases for the
// graph image and the window, as the graph window sets them up.
#include <gtest/gtest.h>

#include "graph/graphcontext.h"
#include "recordingcanvas.h"

class GraphFixture : public ::testing::Test {
 protected:
  void Start(char mode) {
    s.ProblemMode = mode;
    s.EquationCount = mode == '1' ? 1 : (mode == '4' ? 4 : 2);
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    ApplyDefaults(s);
    geometry.SetUp(1728, 950, 30, 25);
    const PixelRect r = geometry.Image1();
    image = std::make_unique<RecordingCanvas>(r.Width, r.Height);
    window = std::make_unique<RecordingCanvas>(1728, 950);
    context = std::make_unique<GraphContext>(
        GraphContext{s, geometry, *image, *window, host});
  }
  // The cleared image: PaperColor with the fresh canvas's black border.
  void Blank() { Blank(*image); }
  void Blank(RecordingCanvas& c) {
    c.SetPenColor(kBlack);
    c.SetPenWidth(1);
    c.SetBrushColor(s.PaperColor);
    c.Rectangle(0, 0, c.Width(), c.Height());
    c.SetPenColor(s.CurveColor);
    c.SetPenWidth(2);
  }
  int CountPixels(Colour c) const {
    int n = 0;
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) n += image->Pixel(x, y) == c;
    return n;
  }
  // Whether the curve passes within a pixel of the world point (a pen 2
  // pixels wide covers it).
  bool CurveAt(double h, double v) const {
    const PixelPoint p = geometry.WorldToImage(h, v);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = p.x + dx, y = p.y + dy;
        if (x >= 0 && y >= 0 && x < image->Width() && y < image->Height() &&
            image->Pixel(x, y) == s.CurveColor)
          return true;
      }
    return false;
  }

  ProblemState s;
  PlotGeometry geometry{s};
  std::unique_ptr<RecordingCanvas> image, window;
  RecordingHost host;
  std::unique_ptr<GraphContext> context;
};
