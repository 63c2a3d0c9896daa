#pragma once
// The direction field and sample drawings on the recording canvas, with
// every line kept, a host whose events can be scripted, and pacers that
// make a run's end independent of the clock.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "formula/evaluator.h"
#include "graph/graphfixture.h"
#include "graph/pacer.h"

// A recording canvas that also keeps every line with the pen it had.
class LineLogCanvas : public RecordingCanvas {
 public:
  struct Line {
    PixelPoint From, To;
    Colour Color;
    int Width;
    PenStyle Style;
  };
  using RecordingCanvas::RecordingCanvas;
  void LineTo(int x, int y) override {
    ++count;
    if (keep) lines.push_back({PenPos(), {x, y}, PenColor(), PenWidth(), CurrentPenStyle()});
    RecordingCanvas::LineTo(x, y);
  }
  std::vector<Line> lines;
  size_t count = 0;  // every line, also those not kept
  bool keep = true;  // a drawing of millions of lines only counts them
};

class FieldFixture : public GraphFixture {
 protected:
  void StartDrawing(char mode) {
    Start(mode);
    const PixelRect r = geometry.Image1();
    auto logged = std::make_unique<LineLogCanvas>(r.Width, r.Height);
    log = logged.get();
    image = std::move(logged);
    context = std::make_unique<GraphContext>(GraphContext{s, geometry, *image, *window, scripted});
    // Ticks in a colour of their own, so that curves and scale can be told apart.
    s.TickColor = 0x00FF00;
    Blank();
  }
  void Window(double h0, double h1, double v0, double v1) {
    s.HorzMin = h0;
    s.HorzMax = h1;
    s.VertMin = v0;
    s.VertMax = v1;
  }
  // The lines in CurveColor, in drawing order.
  std::vector<LineLogCanvas::Line> CurveLines() const {
    std::vector<LineLogCanvas::Line> out;
    for (const auto& l : log->lines)
      if (l.Color == s.CurveColor) out.push_back(l);
    return out;
  }
  // A pacer that lets events in at every step and cancels the drawing at
  // the millionth: a loop that would never end ends as cancelled instead.
  Pacer& Watchdog() {
    s.ContinueDrawing = true;
    scripted.onEvents = [this](int n) {
      if (n >= 1000000) s.ContinueDrawing = false;
    };
    watchdog = std::make_unique<Pacer>(s, scripted, std::chrono::milliseconds(0));
    return *watchdog;
  }
  // A pacer that never lets events in.
  Pacer& Quiet() {
    s.ContinueDrawing = true;
    quiet = std::make_unique<Pacer>(s, scripted, std::chrono::hours(1));
    return *quiet;
  }
  // World per image pixel along each axis.
  double HorzPixel() const { return (s.HorzMax - s.HorzMin) / (s.GraphRight - s.GraphLeft); }
  double VertPixel() const { return (s.VertMax - s.VertMin) / (s.GraphBottom - s.GraphTop); }
  // The world point of an image pixel (the image lies one pixel inside the rectangle).
  WorldPoint World(PixelPoint p) const { return geometry.ImageToWorld(p.x + 1, p.y + 1); }

  ScriptedHost scripted;
  LineLogCanvas* log = nullptr;
  Evaluator ev{s};
  std::unique_ptr<Pacer> watchdog, quiet;
};
