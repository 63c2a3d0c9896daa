/*
 * Draws a pursuit run as it is computed. PursuitStart places the pen at both start pixels and
 * starts the capture; each DrawPursuitStep turns the two positions into pixels, draws the step
 * plainly or with blinking markers as BlinkingOn says, then keeps those pixels in prevP_ and
 * prevQ_ as the next step's starting points. PursuitStart must come first so that those two hold
 * real pixels.
 */
#include "solver/pursuitdrawing.h"

#include <cmath>
#include <utility>

namespace {

// The plot's pixel in world units: closer than that the two points are one.
double PixelSize(const GraphContext& g) {
  const ProblemState& s = g.State;
  // The width is held to at least 1 so a collapsed or inverted plot cannot divide by zero; for
  // example, HorzMin 0, HorzMax 10 and 500 pixels give 0.02 world units per pixel.
  const int width = std::max(1, s.GraphRight - s.GraphLeft);
  return (s.HorzMax - s.HorzMin) / width;
}

}  // namespace

PursuitAnimation::PursuitAnimation(GraphContext& g, Pacer& pacer,
                                   std::function<void(const std::string&)> status)
    : g_(g), pacer_(pacer), status_(std::move(status)), capture_(PixelSize(g)) {}

void PursuitAnimation::PursuitStart(double p1, double p2, double q1, double q2) {
  prevP_ = Pixel(p1, p2);
  prevQ_ = Pixel(q1, q2);
  g_.Image.SetPenWidth(2);
  g_.Image.SetPenStyle(PenStyle::Solid);
  g_.Image.MoveTo(prevQ_.x, prevQ_.y);
  // The pen ends at the pursued's start, because PlainStep's first LineTo draws from wherever the
  // pen stands.
  g_.Image.MoveTo(prevP_.x, prevP_.y);
  capture_.Start({g_.State.Point.T, p1, p2, q1, q2});
  if (status_) status_(CaptureText(capture_));
}

void PursuitAnimation::DrawPursuitStep(double p1, double p2, double q1, double q2) {
  const PixelPoint p = Pixel(p1, p2);
  const PixelPoint q = Pixel(q1, q2);
  if (g_.State.BlinkingOn) BlinkingStep(p, q);
  else PlainStep(p, q);
  prevP_ = p;
  prevQ_ = q;
  // The step has moved Point.T on to the new positions' time.
  capture_.Step({g_.State.Point.T, p1, p2, q1, q2});
  if (status_) status_(CaptureText(capture_));
}

void PursuitAnimation::Wait() {
  pacer_.ProcessNow();
  g_.Host.Delay(g_.State.DrawDelayMs);
}

void PursuitAnimation::Colours(Colour c) {
  g_.Image.SetPenColor(c);
  g_.Image.SetFontColor(c);
}

void PursuitAnimation::Marker(PixelPoint at) {
  Canvas& c = g_.Image;
  // The "o" is shifted left by 0.4 of its width and up by 0.6 of its height so its centre falls on
  // the point.
  const int x = at.x - RoundHalfEven(0.4 * c.TextWidth("o"));
  const int y = at.y - RoundHalfEven(0.6 * c.TextHeight("o"));
  c.TextOut(x, y, "o");
}

void PursuitAnimation::PlainStep(PixelPoint p, PixelPoint q) {
  Canvas& c = g_.Image;
  c.SetPenColor(kPursuedColour);
  c.LineTo(p.x, p.y);
  Wait();
  c.SetPenColor(g_.State.CurveColor);
  c.MoveTo(prevQ_.x, prevQ_.y);
  c.LineTo(q.x, q.y);
  Wait();
  // The pen is parked at p, so the next plain step's pursued line starts where this one ended.
  c.MoveTo(q.x, q.y);
  c.MoveTo(p.x, p.y);
  Wait();
  c.SetPenColor(kPursuedColour);
}

void PursuitAnimation::BlinkingStep(PixelPoint p, PixelPoint q) {
  Canvas& c = g_.Image;
  const ProblemState& s = g_.State;
  Wait();
  Colours(kPursuedColour);
  c.SetBrushClear();
  c.MoveTo(p.x, p.y);
  Wait();
  Marker(p);
  Wait();
  // Redrawing the marker in the background colour erases it, which gives the blink.
  Colours(s.BackColor);
  Marker(p);
  Wait();
  Colours(kPursuedColour);
  c.MoveTo(prevP_.x, prevP_.y);
  c.LineTo(p.x, p.y);
  Wait();
  Colours(s.CurveColor);
  c.MoveTo(prevQ_.x, prevQ_.y);
  c.LineTo(q.x, q.y);
  Marker(q);
  Wait();
  pacer_.ProcessNow();
  Colours(s.BackColor);
  Marker(q);
  Wait();
  // The erased marker took part of the path with it: draw it again.
  Colours(s.CurveColor);
  c.MoveTo(prevQ_.x, prevQ_.y);
  c.LineTo(q.x, q.y);
  Wait();
  Colours(kPursuedColour);
  c.MoveTo(p.x, p.y);
}
