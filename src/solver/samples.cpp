#include "solver/samples.h"

#include "graph/paceddrawing.h"
#include "graph/plot.h"
#include "solver/derivatives.h"

namespace {

// Starting points: i = 0 .. 5 fifths across, j = 1 .. 5 fifths up.
constexpr int kGrid = 5;

bool StrictlyInside(const ProblemState& s, double t, double x) {
  return s.HorzMin < t && t < s.HorzMax && s.VertMin < x && x < s.VertMax;
}

// Euler steps of e (negative: backwards) from (t, x) while the point lies
// strictly inside the window; false when cancelled.
bool FollowCurve(GraphContext& g, Evaluator& ev, Pacer& pacer, double t, double x, double e) {
  ProblemState& s = g.State;
  PixelPoint p = g.Geometry.WorldToImage(t, x);
  while (StrictlyInside(s, t, x)) {
    if (!pacer.KeepGoing()) return false;
    s.Point.X[1] = x;
    const bool valued = EvalDerivatives(ev, t) != 1;
    // An evaluation cut short by a cancel has no value to step with.
    if (pacer.Stopped()) return false;
    if (!valued) return true;  // the curve ends where its slope has none
    const double tn = t + e, xn = x + s.DX[1] * e;
    // A step below the resolution of t would never leave the window.
    if (tn == t) return true;
    const PixelPoint q = g.Geometry.WorldToImage(tn, xn);
    if (StrictlyInside(s, tn, xn)) DrawLinePx(g, p.x, p.y, q.x, q.y);
    t = tn;
    x = xn;
    p = q;
  }
  return true;
}

}  // namespace

bool DrawSamples(GraphContext& g, Evaluator& ev, Pacer& pacer) {
  const ProblemState& s = g.State;
  g.Image.SetPenColor(s.CurveColor);
  g.Image.SetPenWidth(2);
  g.Image.SetPenStyle(PenStyle::Solid);
  const double gx = (s.HorzMax - s.HorzMin) / kGrid, gy = (s.VertMax - s.VertMin) / kGrid;
  for (int i = 0; i <= kGrid; ++i)
    for (int j = 1; j <= kGrid; ++j) {
      const double t = s.HorzMin + i * gx, x = s.VertMin + j * gy;
      if (!FollowCurve(g, ev, pacer, t, x, kSampleStep)) return false;
      if (!FollowCurve(g, ev, pacer, t, x, -kSampleStep)) return false;
    }
  return true;
}

bool DrawSamples(GraphContext& g, Evaluator& ev) {
  return PacedDrawing(g, [&](Pacer& pacer) { return DrawSamples(g, ev, pacer); });
}
