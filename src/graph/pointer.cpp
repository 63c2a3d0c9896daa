/*
 * Formats the world point under the pointer for the status bar and turns a right-click release
 * point into a run's start. The mode and the axis selectors decide whether h means t or a
 * variable.
 */
#include "graph/pointer.h"

#include "base/numbers.h"
#include "graph/plot.h"

namespace {

std::string Value(double x, char separator) { return FixedText(x, 5, 2, separator); }

// Initial value of xk; a selector that names no variable sets nothing.
void SetInit(ProblemState& s, int k, double value) {
  if (k >= 1 && k <= 5) s.InitX[k] = value;
}

}  // namespace

std::string PointerReadout(const ProblemState& s, double h, double v, char separator) {
  if (s.ProblemMode == '1') return "t=" + Value(h, separator) + " , X1=" + Value(v, separator);
  const std::string vert = "X" + std::to_string(s.VertVar) + "=" + Value(v, separator);
  if (s.HorzVar == 0) return "t=" + Value(h, separator) + " , " + vert;
  return "X" + std::to_string(s.HorzVar) + "=" + Value(h, separator) + " , " + vert;
}

std::optional<double> StartFromPointer(ProblemState& s, double h, double v) {
  // With t across, h is a time. TStart is borrowed and its old value is returned so the caller can
  // restore it. In mode '1', v always sets X1.
  if (s.ProblemMode == '1' || s.HorzVar == 0) {
    const double kept = s.TStart;
    s.TStart = h;
    SetInit(s, s.ProblemMode == '1' ? 1 : s.VertVar, v);
    return kept;
  }
  // In the phase plane both coordinates are initial values and TStart is untouched, so there is
  // nothing to restore.
  SetInit(s, s.HorzVar, h);
  SetInit(s, s.VertVar, v);
  return std::nullopt;
}

void DrawVertLine(GraphContext& g) {
  const ProblemState& s = g.State;
  g.Image.SetPenColor(s.CurveColor);
  g.Image.SetPenWidth(2);
  g.Image.SetPenStyle(PenStyle::Solid);
  const PixelPoint bottom = g.Geometry.WorldToImage(s.VertLineX, s.VertMin);
  const PixelPoint top = g.Geometry.WorldToImage(s.VertLineX, s.VertMax);
  DrawLinePx(g, bottom.x, bottom.y, top.x, top.y);
}
