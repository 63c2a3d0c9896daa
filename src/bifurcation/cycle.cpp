#include "bifurcation/cycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bifurcation/smallmatrix.h"

namespace {

// The transient and the return are followed loosely; the shooting, whose
// period and multipliers are the result, tightly.
constexpr double kLooseRelTol = 1e-8;
constexpr double kShootRelTol = 1e-10;
// Absolute tolerances, relative to the smallest extent of the window.
constexpr double kLooseAbsTol = 1e-10;
constexpr double kShootAbsTol = 1e-12;
constexpr int kNewtonSteps = 30;
// A Newton step this small, relative to the window (the point) and to
// the period (the period), ends the iteration.
constexpr double kSettled = 1e-10;
// A point where the flow would reach a rest point within this fraction of
// the window (by its Jacobian) counts as one; an orbit narrower than
// kTinyOrbit of the window is a rest point, not an orbit.
constexpr double kRestDistance = 1e-10;
constexpr double kTinyOrbit = 1e-8;
// A crossing of the section closer to the point than this fraction of the
// way the solution went is its return; failing that, the closest of the
// first kCandidates crossings within kFarReturn.
constexpr double kNearReturn = 1e-2;
constexpr double kFarReturn = 0.3;
constexpr int kCandidates = 16;
// Multipliers within this of the unit circle are called neutral.
constexpr double kNeutral = 1e-6;

std::string PointText(const double* x, int n) {
  std::string text = "(";
  for (int k = 0; k < n; ++k) {
    char item[32];
    std::snprintf(item, sizeof item, "%.6g", x[k]);
    text += (k ? ", " : "") + std::string(item);
  }
  return text + ")";
}

double Distance(const double* a, const double* b, int n) {
  double sum = 0;
  for (int k = 0; k < n; ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(sum);
}

double NormOf(const double* a, int n) {
  double sum = 0;
  for (int k = 0; k < n; ++k) sum += a[k] * a[k];
  return std::sqrt(sum);
}

class CycleSearch {
 public:
  CycleSearch(ProblemFlow& flow, const CycleOptions& o, WorkPoll* poll, const Progress& progress)
      : flow_(flow), o_(o), poll_(poll), progress_(progress), n_(flow.Size()) {
    scale_ = o.Box.Extent(0);
    for (int k = 0; k < n_; ++k) {
      typical_[k] = o.Box.Extent(k);
      scale_ = std::min(scale_, typical_[k]);
    }
    result_.Size = n_;
  }

  CycleResult Run(const double* start) {
    FlowPoint xs{};
    double period = 0;
    if (CheckStart(start) && Transient(start, xs) && Return(xs, period) && Shoot(xs, period))
      Finish();
    return result_;
  }

 private:
  enum class Walked { Reached, Ended, Failed };
  using Each = std::function<bool(double, const std::vector<double>&, double,
                                  const std::vector<double>&)>;

  bool Fail(CycleFailure failure, const std::string& message) {
    result_.Failure = failure;
    result_.Message = message;
    return false;
  }
  void Report(double fraction) {
    if (progress_) progress_(fraction);
  }

  // Whether the flow at x points to a rest point within kRestDistance of
  // the window: |f| small against |Df| times that distance.
  bool AtRest(const double* x) {
    FlowPoint f{};
    if (flow_.Field(x, f.data()) != 0) return false;
    SquareMatrix j(n_);
    if (flow_.Jacobian(x, typical_, j.Data()) != 0) return false;
    return NormOf(f.data(), n_) <= kRestDistance * scale_ * j.Norm();
  }

  bool CheckStart(const double* start) {
    if (n_ < 2) return Fail(CycleFailure::OneEquation, "a single equation has no closed orbits");
    if (!o_.Box.Holds(start, n_))
      return Fail(CycleFailure::LeavesWindow,
                  "the start " + PointText(start, n_) + " lies outside the window");
    FlowPoint f{};
    if (const int k = flow_.Field(start, f.data()))
      return Fail(CycleFailure::EquationFailed,
                  "X" + std::to_string(k) + "' has no value at the start " + PointText(start, n_));
    if (AtRest(start))
      return Fail(CycleFailure::StartsAtRest, "the start " + PointText(start, n_) +
                                                  " is a rest point: no closed orbit passes through it");
    return true;
  }

  // Steps the solver from t = 0 to tEnd, calling `each` after every step
  // with the step's ends, until it returns false (Ended).
  Walked Walk(FlowSolver& solver, const double* y0, double tEnd, const Each& each) {
    std::vector<double> prev = solver.Initial(y0), y(prev.size());
    if (solver.Start(y0, tEnd) != FlowSolver::Outcome::Reached)
      return Failed(solver, FlowSolver::Outcome::Failed);
    double tPrev = 0, t = 0;
    while (t < tEnd) {
      const FlowSolver::Outcome outcome = solver.Step(t, y.data());
      if (outcome != FlowSolver::Outcome::Reached) return Failed(solver, outcome);
      if (!o_.Box.Holds(y.data(), n_)) {
        Fail(CycleFailure::LeavesWindow,
             "the solution leaves the window near " + PointText(y.data(), n_));
        return Walked::Failed;
      }
      if (!each(tPrev, prev, t, y)) return Walked::Ended;
      tPrev = t;
      prev.swap(y);
    }
    return Walked::Reached;
  }

  Walked Failed(const FlowSolver& solver, FlowSolver::Outcome outcome) {
    switch (outcome) {
      case FlowSolver::Outcome::Stopped: Fail(CycleFailure::Stopped, "the search was stopped"); break;
      case FlowSolver::Outcome::RhsFailed:
        Fail(CycleFailure::EquationFailed, solver.Message());
        break;
      default: Fail(CycleFailure::SolverFailed, solver.Message()); break;
    }
    return Walked::Failed;
  }

  FlowSolver Solver(bool variational, double relTol, double absTol) {
    return FlowSolver(flow_, variational, typical_, relTol, absTol * scale_, poll_);
  }

  bool Transient(const double* start, FlowPoint& xs) {
    Report(0);
    std::copy(start, start + n_, xs.begin());
    if (o_.Transient > 0) {
      FlowSolver solver = Solver(false, kLooseRelTol, kLooseAbsTol);
      const auto each = [&](double, const std::vector<double>&, double t,
                            const std::vector<double>& y) {
        std::copy(y.begin(), y.end(), xs.begin());
        Report(0.4 * t / o_.Transient);
        return true;
      };
      if (Walk(solver, start, o_.Transient, each) == Walked::Failed) return false;
    }
    if (AtRest(xs.data())) return SettlesAt(xs.data());
    return true;
  }

  // The rest point the solution came to near x, as Newton's method finds
  // it, coordinates below 1e-12 of the window written as 0.
  bool SettlesAt(const double* x) {
    FlowPoint rest{};
    std::copy(x, x + n_, rest.begin());
    FlowPoint found = rest;
    if (NewtonRestPoint(flow_, o_.Box, found)) {
      rest = found;
      for (int k = 0; k < n_; ++k)
        if (std::fabs(rest[k]) <= 1e-12 * typical_[k]) rest[k] = 0;
    }
    return Fail(CycleFailure::SettlesAtRest, "the solution settles on a rest point near " +
                                                 PointText(rest.data(), n_) + ": no closed orbit there");
  }

  // The time of the solution's return from xs to the section through it.
  bool Return(const FlowPoint& xs, double& period) {
    FlowPoint f{};
    if (const int k = flow_.Field(xs.data(), f.data()))
      return Fail(CycleFailure::EquationFailed, "X" + std::to_string(k) + "' has no value at " +
                                                    PointText(xs.data(), n_));
    const double speed = NormOf(f.data(), n_);
    FlowPoint normal{};
    for (int k = 0; k < n_; ++k) normal[k] = f[k] / speed;
    const auto g = [&](const double* y) {
      double sum = 0;
      for (int k = 0; k < n_; ++k) sum += normal[k] * (y[k] - xs[k]);
      return sum;
    };
    double reach = 0, best = -1, bestDistance = 0;
    int candidates = 0;
    FlowSolver solver = Solver(false, kLooseRelTol, kLooseAbsTol);
    std::vector<double> at;
    const auto each = [&](double t0, const std::vector<double>& y0, double t1,
                          const std::vector<double>& y1) {
      reach = std::max(reach, Distance(y1.data(), xs.data(), n_));
      const double g0 = g(y0.data()), g1 = g(y1.data());
      if (!(g0 < 0 && g1 >= 0)) return true;
      double t = 0;
      if (!LocateCrossing(solver, g, t0, g0, t1, g1, t, at)) return true;
      const double d = Distance(at.data(), xs.data(), n_);
      if (best < 0 || d < bestDistance) {
        best = t;
        bestDistance = d;
      }
      Report(0.4 + 0.1 * t1 / o_.MaxReturnTime);
      return d > kNearReturn * reach && ++candidates < kCandidates;
    };
    if (Walk(solver, xs.data(), o_.MaxReturnTime, each) == Walked::Failed) return false;
    if (reach <= kTinyOrbit * scale_) return SettlesAt(xs.data());
    if (best < 0 || bestDistance > kFarReturn * reach)
      return Fail(CycleFailure::NoReturn, "the solution does not come back to the section through " +
                                              PointText(xs.data(), n_) + " within t = " +
                                              std::to_string(o_.MaxReturnTime));
    period = best;
    reach_ = reach;
    return true;
  }

  // The flow and its derivative over time T from x: xT and M (row-major).
  bool Monodromy(const FlowPoint& x, double T, FlowPoint& xT, SquareMatrix& m,
                 const Each& each = {}) {
    FlowSolver solver = Solver(true, kShootRelTol, kShootAbsTol);
    std::vector<double> y(static_cast<std::size_t>(solver.Size()));
    const auto keep = [&](double t0, const std::vector<double>& y0, double t1,
                          const std::vector<double>& y1) {
      if (each && !each(t0, y0, t1, y1)) return false;
      y = y1;
      return true;
    };
    solver_ = &solver;
    const Walked walked = Walk(solver, x.data(), T, keep);
    solver_ = nullptr;
    if (walked != Walked::Reached) return false;
    std::copy(y.begin(), y.begin() + n_, xT.begin());
    m = SquareMatrix(n_);
    std::copy(y.begin() + n_, y.end(), m.Data());
    return true;
  }

  // Newton's method on (x, T) for x(T) = x with x on the section through xs.
  bool Shoot(const FlowPoint& xs, double period) {
    FlowPoint f{};
    flow_.Field(xs.data(), f.data());
    const double speed = NormOf(f.data(), n_);
    FlowPoint normal{};
    for (int k = 0; k < n_; ++k) normal[k] = f[k] / speed;
    FlowPoint x = xs;
    double T = period;
    for (int step = 1; step <= kNewtonSteps; ++step) {
      result_.NewtonSteps = step;
      Report(0.5 + 0.45 * step / kNewtonSteps);
      FlowPoint xT{}, fT{};
      SquareMatrix m;
      if (!Monodromy(x, T, xT, m)) return false;
      if (const int k = flow_.Field(xT.data(), fT.data()))
        return Fail(CycleFailure::EquationFailed, "X" + std::to_string(k) + "' has no value at " +
                                                      PointText(xT.data(), n_));
      SquareMatrix a(n_ + 1);
      std::vector<double> b(static_cast<std::size_t>(n_ + 1));
      double phase = 0, residual = 0;
      for (int i = 0; i < n_; ++i) {
        for (int j = 0; j < n_; ++j) a(i, j) = m(i, j) - (i == j ? 1 : 0);
        a(i, n_) = fT[i];
        a(n_, i) = normal[i];
        b[i] = -(xT[i] - x[i]);
        residual = std::max(residual, std::fabs(xT[i] - x[i]));
        phase += normal[i] * (x[i] - xs[i]);
      }
      b[n_] = -phase;
      if (!SolveLinear(a, b)) {
        // A family of closed orbits (around a centre) leaves the system
        // singular; a start already on one of them is an orbit as it is.
        if (residual <= kSettled * scale_) return Converged(x, T);
        return Fail(CycleFailure::NewtonFailed,
                    "Newton's method met a singular system: the orbit is not isolated");
      }
      // Steps longer than a fifth of the orbit's reach (or half the period)
      // are cut down: the first guesses may be far off.
      double stepNorm = NormOf(b.data(), n_), cut = 1;
      if (stepNorm > 0.2 * reach_) cut = 0.2 * reach_ / stepNorm;
      if (std::fabs(b[n_]) > 0.5 * T) cut = std::min(cut, 0.5 * T / std::fabs(b[n_]));
      for (int k = 0; k < n_; ++k) x[k] += cut * b[k];
      T += cut * b[n_];
      if (!o_.Box.Holds(x.data(), n_))
        return Fail(CycleFailure::LeavesWindow,
                    "Newton's method left the window at " + PointText(x.data(), n_));
      if (cut == 1 && stepNorm <= kSettled * scale_ && std::fabs(b[n_]) <= kSettled * T)
        return Converged(x, T);
    }
    return Fail(CycleFailure::NewtonFailed, "Newton's method did not converge in " +
                                                std::to_string(kNewtonSteps) + " steps");
  }

  bool Converged(const FlowPoint& x, double T) {
    result_.Point = x;
    result_.Period = T;
    return true;
  }

  // The orbit's samples, extremes and multipliers, from one more period.
  void Finish() {
    const double T = result_.Period;
    const int samples = std::max(o_.Samples, 1);
    FlowPoint lo = result_.Point, hi = result_.Point;
    result_.Orbit.assign(1, result_.Point);
    int next = 1;
    std::vector<double> at;
    const auto each = [&](double t0, const std::vector<double>& y0, double t1,
                          const std::vector<double>& y1) {
      for (; next <= samples && next * T / samples <= t1; ++next) {
        if (!solver_->At(next * T / samples, at.data())) at.assign(y1.begin(), y1.end());
        FlowPoint p{};
        std::copy(at.begin(), at.begin() + n_, p.begin());
        result_.Orbit.push_back(p);
      }
      Extremes(t0, y0, t1, y1, lo, hi);
      return true;
    };
    at.resize(static_cast<std::size_t>(n_ + n_ * n_));
    FlowPoint xT{};
    SquareMatrix m;
    if (!Monodromy(result_.Point, T, xT, m, each)) return;
    result_.Min = lo;
    result_.Max = hi;
    double reach = 0;
    for (const FlowPoint& p : result_.Orbit) reach = std::max(reach, Distance(p.data(), result_.Point.data(), n_));
    if (reach <= kTinyOrbit * scale_) {
      SettlesAt(result_.Point.data());
      return;
    }
    Multipliers(m);
    Report(1);
  }

  // Where some variable turns within the step: its derivative f_k changes
  // sign there, and its value is a local extreme.
  void Extremes(double t0, const std::vector<double>& y0, double t1, const std::vector<double>& y1,
                FlowPoint& lo, FlowPoint& hi) {
    FlowPoint f0{}, f1{};
    if (flow_.Field(y0.data(), f0.data()) || flow_.Field(y1.data(), f1.data())) return;
    for (int k = 0; k < n_; ++k) {
      lo[k] = std::min(lo[k], y1[k]);
      hi[k] = std::max(hi[k], y1[k]);
      if ((f0[k] > 0) == (f1[k] > 0) || f0[k] == 0) continue;
      const auto g = [&](const double* y) {
        FlowPoint f{};
        return flow_.Field(y, f.data()) ? 0.0 : f[k];
      };
      double t = 0;
      std::vector<double> y;
      if (!LocateCrossing(*solver_, g, t0, f0[k], t1, f1[k], t, y)) continue;
      lo[k] = std::min(lo[k], y[k]);
      hi[k] = std::max(hi[k], y[k]);
    }
  }

  void Multipliers(const SquareMatrix& m) {
    std::vector<std::complex<double>> mu = Eigenvalues(m);
    if (mu.empty()) {
      Fail(CycleFailure::NewtonFailed, "the multipliers could not be computed");
      return;
    }
    const auto trivial = std::min_element(mu.begin(), mu.end(), [](auto a, auto b) {
      return std::abs(a - 1.0) < std::abs(b - 1.0);
    });
    std::iter_swap(mu.begin(), trivial);
    std::stable_sort(mu.begin() + 1, mu.end(),
                     [](auto a, auto b) { return std::abs(a) > std::abs(b); });
    int inside = 0, outside = 0;
    for (auto it = mu.begin() + 1; it != mu.end(); ++it) {
      const double r = std::abs(*it);
      if (r < 1 - kNeutral) ++inside;
      else if (r > 1 + kNeutral) ++outside;
    }
    const int others = static_cast<int>(mu.size()) - 1;
    if (inside == others) result_.Verdict = CycleVerdict::Attracting;
    else if (outside == others) result_.Verdict = CycleVerdict::Repelling;
    else if (inside + outside == others) result_.Verdict = CycleVerdict::SaddleType;
    else result_.Verdict = CycleVerdict::Neutral;
    result_.Multipliers = std::move(mu);
  }

  ProblemFlow& flow_;
  const CycleOptions& o_;
  WorkPoll* poll_;
  const Progress& progress_;
  int n_;
  FlowPoint typical_{};
  double scale_ = 1;
  double reach_ = 1;  // how far the solution went from the section's point
  FlowSolver* solver_ = nullptr;  // the one Monodromy runs, for the dense output
  CycleResult result_;
};

}  // namespace

const char* CycleVerdictName(CycleVerdict verdict) {
  switch (verdict) {
    case CycleVerdict::Attracting: return "attracting";
    case CycleVerdict::Repelling: return "repelling";
    case CycleVerdict::SaddleType: return "saddle-type";
    case CycleVerdict::Neutral: break;
  }
  return "neutral";
}

CycleResult FindCycle(ProblemFlow& flow, const double* start, const CycleOptions& options,
                      WorkPoll* poll, const Progress& progress) {
  return CycleSearch(flow, options, poll, progress).Run(start);
}
