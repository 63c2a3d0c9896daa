/*
 * Implements the flow over the evaluator. ProblemFlow saves the state's evaluation point, DX,
 * parameters and failure flag when it is built and writes them back when it is destroyed, so
 * Field, Jacobian and SetParameter may overwrite them freely in between. Field moves x1..xN into
 * the 1-based Vec5 that the derivative runner reads. Jacobian builds on Field by central
 * differences. FlowSolver gives the adaptive solver Field as its right-hand side, plus Jacobian
 * times Phi on variational runs. LocateCrossing refines sign changes on that solver's dense
 * output, and NewtonRestPoint calls Field and Jacobian directly.
 */
#include "bifurcation/flow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/vectorstate.h"
#include "bifurcation/smallmatrix.h"

namespace {

// The cube root of the double's epsilon: the step of central differences
// that balances truncation against rounding.
constexpr double kDifferenceStep = 6.0554544523933395e-6;
constexpr double kInf = std::numeric_limits<double>::infinity();

// The step of a central difference near x: relative to x, but not below
// the variable's typical scale (capped at 1), so small windows are resolved.
double StepNear(double x, double typical) {
  // The step is about 6e-6 times the larger of |x| and the capped scale: x = 0 with typical 0.01
  // gives about 6e-8, and x = 1000 gives about 6e-3.
  const double step = kDifferenceStep * std::max(std::fabs(x), std::min(1.0, typical));
  // Rounds the step to what x + step really adds in doubles, so the divisor 2h in Jacobian matches
  // the perturbation actually applied.
  return (x + step) - x;
}

}  // namespace

// The negated test also rejects NaN, because every comparison with NaN is false.
bool StateBox::Holds(const double* x, int n) const {
  for (int k = 0; k < n; ++k)
    if (!(x[k] >= Lo[k] && x[k] <= Hi[k])) return false;
  return true;
}

// With Lo = -inf on k and finite widths 4 and 10 elsewhere, k's extent is 10.
double StateBox::Extent(int k) const {
  if (std::isfinite(Hi[k] - Lo[k])) return Hi[k] - Lo[k];
  double widest = 0;
  for (int j = 0; j < kMaxFlowSize; ++j)
    if (std::isfinite(Hi[j] - Lo[j])) widest = std::max(widest, Hi[j] - Lo[j]);
  return widest > 0 ? widest : 1.0;
}

// Every variable starts unbounded; only an axis variable in 1..5 gets the window's range, so t on
// an axis (0) bounds nothing.
StateBox WindowBox(const ProblemState& s) {
  StateBox box;
  box.Lo.fill(-kInf);
  box.Hi.fill(kInf);
  if (s.HorzVar >= 1 && s.HorzVar <= kMaxFlowSize) {
    box.Lo[s.HorzVar - 1] = s.HorzMin;
    box.Hi[s.HorzVar - 1] = s.HorzMax;
  }
  if (s.VertVar >= 1 && s.VertVar <= kMaxFlowSize) {
    box.Lo[s.VertVar - 1] = s.VertMin;
    box.Hi[s.VertVar - 1] = s.VertMax;
  }
  return box;
}

// EquationCount is clamped to 1..5 so a FlowPoint always holds the unknowns.
int FlowSizeOf(const ProblemState& s) {
  switch (s.ProblemMode) {
    case '1': return 1;
    case '2': return 2;
    case '3': return std::clamp(s.EquationCount, 1, kMaxFlowSize);
    default: return 0;
  }
}

// The saved copies are made in the initialisers, before the body's ClearUpperVectorState and
// Prepare run; the destructor restores only these four fields.
ProblemFlow::ProblemFlow(Evaluator& ev)
    : ev_(ev),
      s_(ev.State()),
      rhs_(ev),
      n_(FlowSizeOf(ev.State())),
      point_(s_.Point),
      dx_(s_.DX),
      params_(s_.ParamVals),
      evalFailed_(s_.EvalFailed) {
  ClearUpperVectorState();
  rhs_.Prepare();
}

ProblemFlow::~ProblemFlow() {
  s_.ParamVals = params_;
  s_.Point = point_;
  s_.DX = dx_;
  s_.EvalFailed = evalFailed_;
}

// Evaluates the equations in order and returns the 1-based number of the first one that sets
// EvalError.
int ProblemFlow::Unparsed() {
  for (int k = 1; k <= n_; ++k) {
    ev_.EvaluateEquation(k);
    if (ev_.EvalError) return k;
  }
  return 0;
}

// xv[0] stays 0, and that slot is the t passed alongside. A code from Derivatives above n_ is not
// taken as a failure here; the finiteness check then decides.
int ProblemFlow::Field(const double* x, double* f) {
  Vec5 xv{}, dv{};
  for (int k = 0; k < n_; ++k) xv[k + 1] = x[k];
  ++evaluations_;
  const int failed = rhs_.Derivatives(0, xv, dv);
  if (failed != 0 && failed <= n_) return failed;
  for (int k = 0; k < n_; ++k) {
    f[k] = dv[k + 1];
    if (!std::isfinite(f[k])) return k + 1;
  }
  return 0;
}

// Column j perturbs only x_j by ±h and restores it before the next column, at a cost of 2n Field
// calls. For n = 2 that is four evaluations, with jac[i*n+j] = df_i/dx_j.
int ProblemFlow::Jacobian(const double* x, const FlowPoint& typical, double* jac) {
  FlowPoint xs{}, fp{}, fm{};
  std::copy(x, x + n_, xs.begin());
  for (int j = 0; j < n_; ++j) {
    const double h = StepNear(x[j], typical[j]);
    xs[j] = x[j] + h;
    if (const int k = Field(xs.data(), fp.data())) return k;
    xs[j] = x[j] - h;
    if (const int k = Field(xs.data(), fm.data())) return k;
    xs[j] = x[j];
    for (int i = 0; i < n_; ++i) jac[i * n_ + j] = (fp[i] - fm[i]) / (2 * h);
  }
  return 0;
}

double ProblemFlow::Parameter(int p) const { return s_.ParamVals[p]; }

// CopyParameters makes the formulas see the new value; the destructor puts the saved ParamVals
// back.
void ProblemFlow::SetParameter(int p, double value) {
  s_.ParamVals[p] = value;
  CopyParameters(s_);
}

// solver_ is declared last, so size_ and the captured this are ready when it is built. With n = 3
// and the matrix, the system has 3 + 9 = 12 unknowns.
FlowSolver::FlowSolver(ProblemFlow& flow, bool variational, const FlowPoint& typical,
                       double relTol, double absTol, WorkPoll* poll)
    : flow_(flow),
      variational_(variational),
      typical_(typical),
      poll_(poll),
      n_(flow.Size()),
      size_(variational ? n_ + n_ * n_ : n_),
      jac_(static_cast<std::size_t>(n_ * n_)),
      solver_(IntegrationMethod::DormandPrince, size_,
              [this](double, const double* y, double* dy) { return Rhs(y, dy); }, relTol, absTol) {}

// The poll is checked when calls_ reaches a multiple of 64. In variational runs each call also
// spends 2n Field calls on a fresh Jacobian before forming dPhi = J Phi.
RhsStatus FlowSolver::Rhs(const double* y, double* dy) {
  if (poll_ && (++calls_ & 63) == 0 && !poll_->KeepGoing()) return RhsStatus::Stopped;
  if ((failed_ = flow_.Field(y, dy)) != 0) return RhsStatus::Failed;
  if (!variational_) return RhsStatus::Ok;
  if ((failed_ = flow_.Jacobian(y, typical_, jac_.data())) != 0) return RhsStatus::Failed;
  const double* phi = y + n_;
  double* dphi = dy + n_;
  for (int i = 0; i < n_; ++i)
    for (int j = 0; j < n_; ++j) {
      double sum = 0;
      for (int k = 0; k < n_; ++k) sum += jac_[i * n_ + k] * phi[k * n_ + j];
      dphi[i * n_ + j] = sum;
    }
  return RhsStatus::Ok;
}

// For n = 2 with the matrix, y is x1, x2, 1, 0, 0, 1.
std::vector<double> FlowSolver::Initial(const double* x0) const {
  std::vector<double> y(x0, x0 + n_);
  y.resize(static_cast<std::size_t>(size_), 0.0);
  if (variational_)
    for (int i = 0; i < n_; ++i) y[n_ + i * n_ + i] = 1;
  return y;
}

FlowSolver::Outcome FlowSolver::Start(const double* x0, double tStop) {
  // Clearing failed_ makes Message describe this run, not an earlier one.
  failed_ = 0;
  return solver_.Start(0, Initial(x0).data(), tStop);
}

FlowSolver::Outcome FlowSolver::Step(double& t, double* y) {
  // A far target only fixes the direction; Start's tStop still bounds the step.
  t = 1e300;  // forward
  return solver_.StepOnce(t, y);
}

std::string FlowSolver::Message() const {
  if (failed_ != 0) return "X" + std::to_string(failed_) + "' has no value along the solution";
  return solver_.Message();
}

bool LocateCrossing(FlowSolver& solver, const std::function<double(const double*)>& g, double t0,
                    double g0, double t1, double g1, double& t, std::vector<double>& y) {
  y.resize(static_cast<std::size_t>(solver.Size()));
  // An exact zero at the step's end needs no search.
  if (g1 == 0) {
    t = t1;
    return solver.At(t, y.data());
  }
  // Illinois: regula falsi that halves the value kept on one side twice in
  // a row, so the bracket shrinks from both ends.
  int side = 0;
  for (int i = 0; i < 100; ++i) {
    // Example: t0 = 0, g0 = -1, t1 = 1, g1 = 3 gives t = 1 - 3/4 = 0.25.
    t = g1 == g0 ? 0.5 * (t0 + t1) : t1 - g1 * (t1 - t0) / (g1 - g0);
    // Falls back to bisection when the secant lands outside the open bracket or is NaN.
    if (!(t > std::min(t0, t1) && t < std::max(t0, t1))) t = 0.5 * (t0 + t1);
    if (!solver.At(t, y.data())) return false;
    const double gt = g(y.data());
    if (gt == 0) return true;
    if ((gt > 0) == (g1 > 0)) {
      t1 = t;
      g1 = gt;
      if (side == 1) g0 /= 2;
      side = 1;
    } else {
      t0 = t;
      g0 = gt;
      if (side == -1) g1 /= 2;
      side = -1;
    }
    // Stops once the bracket is within a few ulps of t, or after 100 rounds.
    if (std::fabs(t1 - t0) <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(t)) break;
  }
  // Recomputes y at the final t, since the loop may leave it at an earlier trial.
  return solver.At(t, y.data());
}

// Each step solves J d = f. Its size is the largest |d_k| over extent_k, and a size above 0.5 is
// scaled to 0.5. Example: extent 10 and d = 20 give size 2 and a cut of 0.25, so the point moves
// 5. Success needs an uncut step of size at most 1e-13 and a final valid Field.
bool NewtonRestPoint(ProblemFlow& flow, const StateBox& box, FlowPoint& x) {
  const int n = flow.Size();
  FlowPoint typical{};
  for (int k = 0; k < n; ++k) typical[k] = box.Extent(k);
  for (int step = 0; step < 50; ++step) {
    FlowPoint f{};
    SquareMatrix j(n);
    if (flow.Field(x.data(), f.data()) || flow.Jacobian(x.data(), typical, j.Data())) return false;
    std::vector<double> d(f.begin(), f.begin() + n);
    if (!SolveLinear(j, d)) return false;
    double size = 0;
    for (int k = 0; k < n; ++k) size = std::max(size, std::fabs(d[k]) / typical[k]);
    // Long steps are cut to half the window: far guesses stay near it.
    const double cut = size > 0.5 ? 0.5 / size : 1;
    for (int k = 0; k < n; ++k) {
      x[k] -= cut * d[k];
      if (x[k] < box.Lo[k] - typical[k] || x[k] > box.Hi[k] + typical[k]) return false;
    }
    if (cut == 1 && size <= 1e-13) return flow.Field(x.data(), f.data()) == 0;
  }
  return false;
}
