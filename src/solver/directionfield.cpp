#include "solver/directionfield.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "graph/axes.h"
#include "graph/paceddrawing.h"
#include "graph/plot.h"
#include "solver/derivatives.h"

namespace {

constexpr int kDivisions = 30;
// An absolute amount in world units, so that the last row and column of
// ordinary windows survive the rounding of the running sums.
constexpr double kTolerance = 0.02;

struct Mark {
  WorldPoint From, To;
};

// Moves a running sum on by step. False when it no longer moves: a step
// below the coordinate's resolution would never reach the end of the row.
bool Advance(double& x, double step) {
  const double next = x + step;
  if (next == x) return false;
  x = next;
  return true;
}

// Mode '1': the slope at (t, x1) = (h, v), 2 * len long in world units,
// pointing towards increasing t. False when the slope has no value.
bool SlopeMark(ProblemState& s, Evaluator& ev, double h, double v, double len, Mark& mark) {
  s.Point.X[1] = v;
  if (EvalDerivatives(ev, h) == 1) return false;
  const double m = s.DX[1];
  const double d = len / std::sqrt(1 + m * m);
  mark = {{h - d, v - m * d}, {h + d, v + m * d}};
  return true;
}

// Mode '2': the vector at (x1, x2) = (h, v) with the t the last operation
// left, half-length 0.3 dx. At an equilibrium the mark has no length.
bool VectorMark(ProblemState& s, Evaluator& ev, double h, double v, double dx, Mark& mark) {
  s.Point.X[1] = h;
  s.Point.X[2] = v;
  const int failed = EvalDerivatives(ev, s.Point.T);
  if (failed == 1 || failed == 2) return false;
  const double d1 = s.DX[1], d2 = s.DX[2];
  const double norm2 = d1 * d1 + d2 * d2;
  const double scale = norm2 != 0 ? 0.3 * dx / std::sqrt(norm2) : 20;
  mark = {{h - scale * d1, v - scale * d2}, {h + scale * d1, v + scale * d2}};
  return true;
}

bool Finite(const Mark& m) {
  return std::isfinite(m.From.h) && std::isfinite(m.From.v) && std::isfinite(m.To.h) &&
         std::isfinite(m.To.v);
}

void DrawMark(GraphContext& g, const Mark& m) {
  const PixelPoint a = g.Geometry.WorldToImage(m.From.h, m.From.v);
  const PixelPoint b = g.Geometry.WorldToImage(m.To.h, m.To.v);
  DrawLinePx(g, a.x, a.y, b.x, b.y);
  DrawArrowHead(g, a.x, a.y, b.x, b.y);
}

// Rows from the bottom, each from the left, as running sums.
FieldResult DrawGrid(GraphContext& g, Evaluator& ev, Pacer& pacer) {
  ProblemState& s = g.State;
  const double dx = (s.HorzMax - s.HorzMin) / kDivisions;
  const double dy = (s.VertMax - s.VertMin) / kDivisions;
  const double len = std::min(s.HorzMax - s.HorzMin, s.VertMax - s.VertMin) / 80;
  for (double v = s.VertMin + dy; v <= s.VertMax - dy + kTolerance;) {
    for (double h = s.HorzMin + dx; h <= s.HorzMax - dx + kTolerance;) {
      if (!pacer.KeepGoing()) return FieldResult::Cancelled;
      Mark mark;
      const bool valued = s.ProblemMode == '1' ? SlopeMark(s, ev, h, v, len, mark)
                                               : VectorMark(s, ev, h, v, dx, mark);
      // An evaluation cut short by a cancel has no value to draw.
      if (pacer.Stopped()) return FieldResult::Cancelled;
      if (valued && Finite(mark)) DrawMark(g, mark);
      if (!Advance(h, dx)) break;
    }
    if (!Advance(v, dy)) break;
  }
  return FieldResult::Drawn;
}

// Rounded half to even; held inside the int range, since a stroke beside a
// tip at the far end of the pixel range may lie beyond it.
int RoundToPixel(double f) {
  return RoundHalfEven(std::clamp(f, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

bool FieldAxesFit(const ProblemState& s) {
  return s.ProblemMode != '2' || (s.HorzVar == 1 && s.VertVar == 2);
}

FieldResult DrawDirectionField(GraphContext& g, Evaluator& ev, Pacer& pacer) {
  g.Image.SetPenColor(g.State.CurveColor);
  if (!FieldAxesFit(g.State)) {
    g.Host.ShowMessage(kFieldAxesMessage);
    return FieldResult::WrongAxes;
  }
  // Every mark 1 pixel wide and solid, as its arrowhead leaves the pen;
  // otherwise the first would take the pen the last drawing left.
  g.Image.SetPenWidth(1);
  g.Image.SetPenStyle(PenStyle::Solid);
  const FieldResult result = DrawGrid(g, ev, pacer);
  g.Image.SetPenWidth(2);
  DrawAxisTicks(g);
  DrawZeroAxes(g);
  return result;
}

FieldResult DrawDirectionField(GraphContext& g, Evaluator& ev) {
  return PacedDrawing(g, [&](Pacer& pacer) { return DrawDirectionField(g, ev, pacer); });
}

void DrawArrowHead(GraphContext& g, int x1, int y1, int x2, int y2) {
  g.Image.SetPenWidth(1);
  // In double: the pixel differences of far-off ends do not fit an int.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const double bx = x1 + 0.6 * dx, by = y1 + 0.6 * dy;
  double ax = 0, ay = 0;  // from the base point to one stroke's end
  if (y2 != y1) {
    const double w = 0.15 * std::sqrt(dx * dx + dy * dy);
    const double q = -dx / dy;  // slope of the perpendicular
    ax = w / std::sqrt(1 + q * q);
    ay = ax * q;
  } else {
    ay = 0.15 * std::abs(dx);
  }
  DrawLinePx(g, RoundToPixel(bx + ax), RoundToPixel(by + ay), x2, y2);
  DrawLinePx(g, RoundToPixel(bx - ax), RoundToPixel(by - ay), x2, y2);
}
