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

// Whether the residual f of a side is as good as 0 there.
bool Negligible(double f, double gradH, double gradV, const PhaseWindow& w, double scale) {
  const double movement = std::fabs(gradH) * w.PixelH() + std::fabs(gradV) * w.PixelV();
  return std::fabs(f) <= 1e-6 * movement || std::fabs(f) <= 1e-12 * scale;
}

// Whether both sides take the value 0 somewhere between their corners at
// cell (i, j), all corners having values and neither 0 at all of them.
bool BothVanish(const PhaseGrid& grid, int i, int j) {
  for (int k = 1; k <= 2; ++k) {
    const double f[4] = {grid.F(k, i, j), grid.F(k, i + 1, j), grid.F(k, i + 1, j + 1),
                         grid.F(k, i, j + 1)};
    if (!std::all_of(f, f + 4, HasValue)) return false;
    if (*std::min_element(f, f + 4) > 0 || *std::max_element(f, f + 4) < 0) return false;
    // A side that is 0 all over the cell has no rest point to find there,
    // only a region of them.
    if (std::all_of(f, f + 4, [](double x) { return x == 0; })) return false;
  }
  return true;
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
    const double dh = -(j->D * f[0] - j->B * f[1]) / det;
    const double dv = -(j->A * f[1] - j->C * f[0]) / det;
    x = {x.h + dh, x.v + dv};
    if (!std::isfinite(x.h) || !std::isfinite(x.v)) return {};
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
      if (!BothVanish(grid, i, j)) continue;
      const WorldPoint centre{(grid.H(i) + grid.H(i + 1)) / 2, (grid.V(j) + grid.V(j + 1)) / 2};
      const std::optional<WorldPoint> p = NewtonRestPoint(sides, centre, w, scale);
      if (!p || !w.Holds(p->h, p->v)) continue;
      if (std::any_of(out.begin(), out.end(),
                      [&](const Equilibrium& e) { return CloserThanAPixel(e, *p, w); }))
        continue;
      const std::optional<Jacobian2> jac = JacobianAt(sides, p->h, p->v, w);
      if (!jac) continue;
      out.push_back({p->h, p->v, *jac, EigenvaluesOf(*jac), Classify(*jac)});
      if (out.size() >= kMaxRestPoints) break;
    }
    if (poll && poll->Stopped()) return false;
    if (out.size() >= kMaxRestPoints) break;
  }
  std::sort(out.begin(), out.end(), [](const Equilibrium& a, const Equilibrium& b) {
    return a.X1 != b.X1 ? a.X1 < b.X1 : a.X2 < b.X2;
  });
  return true;
}
