#include "phaseplane/equilibria.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kNewtonSteps = 60;
// A Newton step this small (in pixels) means the iteration has settled.
constexpr double kSettled = 1e-10;
// The cube root of the double's epsilon: the step of central differences
// that balances truncation against rounding.
constexpr double kDifferenceStep = 6.0554544523933395e-6;

// The finite-difference step along one axis near x: relative to x, but
// not beyond the window's extent, so a zoomed-in window is resolved.
double StepNear(double x, double extent) {
  const double step = kDifferenceStep * std::max(std::fabs(x), std::min(1.0, extent));
  // A step that x +- step represents exactly.
  return (x + step) - x;
}

// The derivative of both sides along one direction from the values a step
// before and after; one-sided where one of them has none.
bool Difference(const std::array<double, 2>& before, const std::array<double, 2>& here,
                const std::array<double, 2>& after, double step, double& d1, double& d2) {
  const bool b = HasValue(before[0]) && HasValue(before[1]);
  const bool a = HasValue(after[0]) && HasValue(after[1]);
  if (a && b) {
    d1 = (after[0] - before[0]) / (2 * step);
    d2 = (after[1] - before[1]) / (2 * step);
  } else if (a) {
    d1 = (after[0] - here[0]) / step;
    d2 = (after[1] - here[1]) / step;
  } else if (b) {
    d1 = (here[0] - before[0]) / step;
    d2 = (here[1] - before[1]) / step;
  } else {
    return false;
  }
  return std::isfinite(d1) && std::isfinite(d2);
}

bool Valued(const std::array<double, 2>& f) { return HasValue(f[0]) && HasValue(f[1]); }

// A residual that stands for less movement than this (in pixels) along its
// side's gradient is as good as 0 for a rest point.
constexpr double kRestResidual = 1e-6;

// Whether the residual f of a side stands for less than `pixels` of
// movement along its gradient (or is 1e-12 of the side's scale).
bool Negligible(double f, double gradH, double gradV, const PhaseWindow& w, double scale,
                double pixels = kRestResidual) {
  const double movement = std::fabs(gradH) * w.PixelH() + std::fabs(gradV) * w.PixelV();
  return std::fabs(f) <= pixels * movement || std::fabs(f) <= 1e-12 * scale;
}

// Whether side k may take the value 0 in cell (i, j): somewhere between
// its corners' least and greatest values when it has a value at every
// corner, and not at all four (a side that is 0 all over the cell has no
// rest point to find there, only a region of them); where some corners
// have no value, possibly at the edge of its region, as SQRT(X1) does at
// x1 = 0, whatever the other corners hold.
bool SideMayVanish(const PhaseGrid& grid, int k, int i, int j) {
  const double f[4] = {grid.F(k, i, j), grid.F(k, i + 1, j), grid.F(k, i + 1, j + 1),
                       grid.F(k, i, j + 1)};
  const int valued = static_cast<int>(std::count_if(f, f + 4, HasValue));
  if (valued == 0) return false;
  if (valued < 4) return true;
  if (*std::min_element(f, f + 4) > 0 || *std::max_element(f, f + 4) < 0) return false;
  return !std::all_of(f, f + 4, [](double x) { return x == 0; });
}

// Where Newton's method starts from cell (i, j), if both sides may vanish
// there: the cell's centre when both have values at every corner; else the
// mean of the corners where both have one, or the first of them when the
// mean has none.
std::optional<WorldPoint> CellStart(const PhaseGrid& grid, PhaseSides& sides, int i, int j) {
  if (!SideMayVanish(grid, 1, i, j) || !SideMayVanish(grid, 2, i, j)) return {};
  const int corners[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
  WorldPoint sum{0, 0}, first{0, 0};
  int valued = 0;
  for (const auto& [ci, cj] : corners) {
    if (!HasValue(grid.F(1, ci, cj)) || !HasValue(grid.F(2, ci, cj))) continue;
    if (valued++ == 0) first = {grid.H(ci), grid.V(cj)};
    sum = {sum.h + grid.H(ci), sum.v + grid.V(cj)};
  }
  if (valued == 0) return {};
  const WorldPoint mean{sum.h / valued, sum.v / valued};
  if (valued == 4 || Valued(sides.At(mean.h, mean.v))) return mean;
  return first;
}

// Halvings of a step that leaves the region where both sides have values:
// far below a pixel for any step Newton's method keeps.
constexpr int kStepHalvings = 60;

// Where the step d from x ends: its end when both sides have values there,
// else the last point along it found to have them, so the iteration stays
// where the sides are defined and can settle on the edge of that region.
WorldPoint StepWithinValues(PhaseSides& sides, WorldPoint x, WorldPoint d) {
  const auto along = [&](double s) { return WorldPoint{x.h + s * d.h, x.v + s * d.v}; };
  const auto valued = [&](WorldPoint p) { return Valued(sides.At(p.h, p.v)); };
  if (valued(along(1))) return along(1);
  double in = 0, out = 1;
  for (int n = 0; n < kStepHalvings; ++n) {
    const double mid = (in + out) / 2;
    const WorldPoint p = along(mid), a = along(in), b = along(out);
    if ((p.h == a.h && p.v == a.v) || (p.h == b.h && p.v == b.v)) break;
    (valued(p) ? in : out) = mid;
  }
  return along(in);
}

// How far either way along a degenerate rest point's null direction the
// sides are looked at, in pixels, and how close to 0 (in pixels of
// movement) they must stay there for a curve of rest points: closer than
// any picture shows, far below what a saddle-node's curvature leaves.
constexpr double kCurveProbe = 20;
constexpr double kCurveResidual = 1e-5;

// Whether the degenerate rest point p with Jacobian j lies on a curve of
// rest points: both sides all but 0 well over a pixel away along the
// direction j takes to 0, each way that has values for over a pixel. Where
// Newton's method settles on such a curve (its Jacobian singular but for
// differences that reach the edge of a region without values), every cell
// along it would give a point.
bool OnACurveOfRestPoints(PhaseSides& sides, WorldPoint p, const Jacobian2& j,
                          const PhaseWindow& w, const std::array<double, 2>& scale) {
  // The null direction of the larger row, in pixels; any for a zero Jacobian.
  const bool first = std::hypot(j.A, j.B) >= std::hypot(j.C, j.D);
  double nh = first ? -j.B : -j.D, nv = first ? j.A : j.C;
  if (nh == 0 && nv == 0) nh = 1;
  nh /= w.PixelH();
  nv /= w.PixelV();
  const double pixels = kCurveProbe / std::hypot(nh, nv);
  int looked = 0;
  for (const double sign : {-1.0, 1.0}) {
    const WorldPoint q = StepWithinValues(
        sides, p, {sign * pixels * nh * w.PixelH(), sign * pixels * nv * w.PixelV()});
    // A way that leaves the values at once (the direction, a difference's
    // estimate, may lean out of a curve along the edge) tells nothing.
    if (std::fabs(q.h - p.h) < w.PixelH() && std::fabs(q.v - p.v) < w.PixelV()) continue;
    const std::array<double, 2> f = sides.At(q.h, q.v);
    if (!Negligible(f[0], j.A, j.B, w, scale[0], kCurveResidual) ||
        !Negligible(f[1], j.C, j.D, w, scale[1], kCurveResidual))
      return false;
    ++looked;
  }
  return looked > 0;
}

bool CloserThanAPixel(const Equilibrium& e, WorldPoint p, const PhaseWindow& w) {
  return std::fabs(e.X1 - p.h) < w.PixelH() && std::fabs(e.X2 - p.v) < w.PixelV();
}

}  // namespace

const char* RestPointTypeName(RestPointType type) {
  switch (type) {
    case RestPointType::Saddle: return "saddle";
    case RestPointType::StableNode: return "stable node";
    case RestPointType::UnstableNode: return "unstable node";
    case RestPointType::StableFocus: return "stable focus";
    case RestPointType::UnstableFocus: return "unstable focus";
    case RestPointType::Centre: return "centre";
    case RestPointType::Degenerate: break;
  }
  return "degenerate";
}

namespace {

struct Invariants {
  double Trace, Det, Disc, Scale;
};

Invariants InvariantsOf(const Jacobian2& j) {
  const double scale = std::max({std::fabs(j.A), std::fabs(j.B), std::fabs(j.C), std::fabs(j.D)});
  // (A - D)^2 + 4BC loses less to cancellation than trace^2 - 4 det.
  return {j.A + j.D, j.A * j.D - j.B * j.C, (j.A - j.D) * (j.A - j.D) + 4 * j.B * j.C, scale};
}

bool Repeated(const Invariants& n) {
  return std::fabs(n.Disc) <= kRepeatedTolerance * n.Scale * n.Scale;
}

}  // namespace

std::array<std::complex<double>, 2> EigenvaluesOf(const Jacobian2& j) {
  const Invariants n = InvariantsOf(j);
  const double half = n.Trace / 2;
  if (Repeated(n)) return {{{half, 0}, {half, 0}}};
  const double root = std::sqrt(std::fabs(n.Disc)) / 2;
  if (n.Disc > 0) return {{{half + root, 0}, {half - root, 0}}};
  return {{{half, root}, {half, -root}}};
}

RestPointType Classify(const Jacobian2& j) {
  const Invariants n = InvariantsOf(j);
  if (n.Scale == 0 || std::fabs(n.Det) <= kTypeTolerance * n.Scale * n.Scale)
    return RestPointType::Degenerate;
  if (n.Det < 0) return RestPointType::Saddle;
  if (Repeated(n) || n.Disc > 0)
    return n.Trace < 0 ? RestPointType::StableNode : RestPointType::UnstableNode;
  if (std::fabs(n.Trace) <= kTypeTolerance * n.Scale) return RestPointType::Centre;
  return n.Trace < 0 ? RestPointType::StableFocus : RestPointType::UnstableFocus;
}

Equilibrium ShownRestPoint(const Equilibrium& e, const PhaseWindow& w) {
  const auto tidy = [](double x, double scale) { return std::fabs(x) <= scale ? 0.0 : x; };
  Equilibrium shown = e;
  shown.X1 = tidy(e.X1, 1e-12 * (w.HorzMax - w.HorzMin));
  shown.X2 = tidy(e.X2, 1e-12 * (w.VertMax - w.VertMin));
  const double small = 1e-9 * InvariantsOf(e.J).Scale;
  for (std::complex<double>& l : shown.Eigen) l = {tidy(l.real(), small), tidy(l.imag(), small)};
  return shown;
}

std::optional<Jacobian2> JacobianAt(PhaseSides& sides, double h, double v, const PhaseWindow& w) {
  const std::array<double, 2> here = sides.At(h, v);
  const double sh = StepNear(h, w.HorzMax - w.HorzMin);
  const double sv = StepNear(v, w.VertMax - w.VertMin);
  Jacobian2 j;
  if (!Difference(sides.At(h - sh, v), here, sides.At(h + sh, v), sh, j.A, j.C)) return {};
  if (!Difference(sides.At(h, v - sv), here, sides.At(h, v + sv), sv, j.B, j.D)) return {};
  return j;
}

std::optional<WorldPoint> NewtonRestPoint(PhaseSides& sides, WorldPoint start,
                                          const PhaseWindow& w,
                                          const std::array<double, 2>& scale) {
  const double spanH = w.HorzMax - w.HorzMin, spanV = w.VertMax - w.VertMin;
  WorldPoint x = start;
  for (int n = 0; n < kNewtonSteps; ++n) {
    const std::array<double, 2> f = sides.At(x.h, x.v);
    if (!Valued(f)) return {};
    if (f[0] == 0 && f[1] == 0) return x;
    const std::optional<Jacobian2> j = JacobianAt(sides, x.h, x.v, w);
    if (!j) return {};
    const double det = j->A * j->D - j->B * j->C;
    if (det == 0 || !std::isfinite(det)) return {};
    const WorldPoint step{-(j->D * f[0] - j->B * f[1]) / det, -(j->A * f[1] - j->C * f[0]) / det};
    if (!std::isfinite(step.h) || !std::isfinite(step.v)) return {};
    const WorldPoint next = StepWithinValues(sides, x, step);
    const double dh = next.h - x.h, dv = next.v - x.v;
    x = next;
    if (x.h < w.HorzMin - spanH || x.h > w.HorzMax + spanH || x.v < w.VertMin - spanV ||
        x.v > w.VertMax + spanV)
      return {};
    if (std::fabs(dh) <= kSettled * w.PixelH() && std::fabs(dv) <= kSettled * w.PixelV()) {
      const std::array<double, 2> r = sides.At(x.h, x.v);
      if (!Valued(r)) return {};
      if (Negligible(r[0], j->A, j->B, w, scale[0]) && Negligible(r[1], j->C, j->D, w, scale[1]))
        return x;
      return {};
    }
  }
  return {};
}

bool FindEquilibria(const PhaseGrid& grid, PhaseSides& sides, WorkPoll* poll,
                    std::vector<Equilibrium>& out) {
  const PhaseWindow& w = grid.Window();
  const std::array<double, 2> scale = {grid.Scale(1), grid.Scale(2)};
  for (int j = -1; j <= grid.Rows(); ++j) {
    if (poll && !poll->KeepGoing()) return false;
    for (int i = -1; i <= grid.Columns(); ++i) {
      const std::optional<WorldPoint> start = CellStart(grid, sides, i, j);
      if (!start) continue;
      const std::optional<WorldPoint> p = NewtonRestPoint(sides, *start, w, scale);
      if (!p || !w.Holds(p->h, p->v)) continue;
      if (std::any_of(out.begin(), out.end(),
                      [&](const Equilibrium& e) { return CloserThanAPixel(e, *p, w); }))
        continue;
      const std::optional<Jacobian2> jac = JacobianAt(sides, p->h, p->v, w);
      if (!jac) continue;
      const RestPointType type = Classify(*jac);
      if (type == RestPointType::Degenerate && OnACurveOfRestPoints(sides, *p, *jac, w, scale))
        continue;
      out.push_back({p->h, p->v, *jac, EigenvaluesOf(*jac), type});
      if (out.size() >= kMaxRestPoints) break;
    }
    if (poll && poll->Stopped()) return false;
    if (out.size() >= kMaxRestPoints) break;
  }
  SortRestPoints(out, w);
  return true;
}

void SortRestPoints(std::vector<Equilibrium>& points, const PhaseWindow& w) {
  const auto byX1 = [](const Equilibrium& a, const Equilibrium& b) { return a.X1 < b.X1; };
  const auto byX2 = [](const Equilibrium& a, const Equilibrium& b) { return a.X2 < b.X2; };
  std::sort(points.begin(), points.end(), byX1);
  // A comparison with a tolerance is no strict weak ordering: group the
  // x1 values first, then order each group by x2.
  for (auto first = points.begin(); first != points.end();) {
    auto last = std::next(first);
    while (last != points.end() && last->X1 - std::prev(last)->X1 < w.PixelH()) ++last;
    std::sort(first, last, byX2);
    first = last;
  }
}
