#pragma once
// The graph fixture with a host that can act when a drawing lets events in
// (as a click on Cancel Draw would arrive) and a canvas that logs where
// each line ended, for the auxiliary functions' drawings.
#include <functional>
#include <vector>

#include "formula/evaluator.h"
#include "graph/graphfixture.h"

class LineLog : public RecordingCanvas {
 public:
  using RecordingCanvas::RecordingCanvas;
  void LineTo(int x, int y) override {
    if (PenPos() != PixelPoint{x, y}) ends.push_back({x, y});
    RecordingCanvas::LineTo(x, y);
  }
  std::vector<PixelPoint> ends;  // lines that moved the pen, not the dots of a move
};

class AuxFixture : public GraphFixture {
 protected:
  void StartMode(char mode) {
    Start(mode);
    scripted.eventRuns = 0;
    scripted.delays.clear();
    scripted.messages.clear();
    scripted.onEvents = nullptr;
    const PixelRect r = geometry.Image1();
    log = new LineLog(r.Width, r.Height);
    image.reset(log);
    context = std::make_unique<GraphContext>(GraphContext{s, geometry, *image, *window, scripted});
    Blank();
  }
  // Whether any curve pixel lies in the columns of h from h1 to h2.
  bool CurveBetween(double h1, double h2) const {
    const int x1 = geometry.WorldToImage(h1, 0).x, x2 = geometry.WorldToImage(h2, 0).x;
    for (int x = std::max(x1, 0); x <= x2 && x < image->Width(); ++x)
      for (int y = 0; y < image->Height(); ++y)
        if (image->Pixel(x, y) == s.CurveColor) return true;
    return false;
  }

  ScriptedHost scripted;
  LineLog* log = nullptr;  // owned by image
  Evaluator ev{s};
};
