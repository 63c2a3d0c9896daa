#pragma once
// The pursuit as the graph shows it: the pursued's path in fuchsia and the
// pursuer's in CurveColor, drawn step by step with events and a wait
// between the parts of a step, optionally with blinking "o" markers at
// the two current positions. Both paths are solid and 2 pixels wide (the
// width the window has always shown them in). Positions are x1, x2
// (pursued) and x3, x4 (pursuer), whatever the axis variables say.
#include <functional>
#include <string>

#include "graph/graphcontext.h"
#include "graph/pacer.h"
#include "solver/capture.h"
#include "solver/problemrun.h"

inline constexpr Colour kPursuedColour = 0xFF00FF;  // fuchsia

class PursuitAnimation : public RunObserver {
 public:
  // status (may be empty) receives the capture read-out after every step.
  PursuitAnimation(GraphContext& g, Pacer& pacer,
                   std::function<void(const std::string&)> status = {});

  void PursuitStart(double p1, double p2, double q1, double q2) override;
  void DrawPursuitStep(double p1, double p2, double q1, double q2) override;

  const CaptureWatch& Capture() const { return capture_; }

 private:
  void PlainStep(PixelPoint p, PixelPoint q);
  void BlinkingStep(PixelPoint p, PixelPoint q);
  // Events, then DrawDelayMs: the pursuit waits even with NoDelay.
  void Wait();
  void Colours(Colour c);
  void Marker(PixelPoint at);
  PixelPoint Pixel(double h, double v) const { return g_.Geometry.WorldToImage(h, v); }

  GraphContext& g_;
  Pacer& pacer_;
  std::function<void(const std::string&)> status_;
  PixelPoint prevP_, prevQ_;
  CaptureWatch capture_;
};
