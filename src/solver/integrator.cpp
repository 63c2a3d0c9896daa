#include "solver/integrator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "formula/mathrules.h"

namespace {

int ClampedCount(int n) { return std::clamp(n, 0, 5); }

// Keeps v in a register of its own, so the compiler cannot join it with its
// neighbours into one wide load. Values stored one at a time are read back
// one at a time: a wide load of two of them would wait until both stores
// have reached the cache, and a step is short enough to feel it.
inline void OneAtATime(double& v) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("" : "+x"(v));
#else
  (void)v;
#endif
}

inline void CopyPoint(const Vec5& from, Vec5& to) {
  for (int k = 1; k <= 5; ++k) {
    double v = from[k];
    OneAtATime(v);
    to[k] = v;
  }
}

// The range test's maximum. A NaN change is no number at all: it counts as
// the largest jump, so the row is rejected and the run stops as it does on
// a huge change.
double LargerJump(double jump, double d) {
  if (std::isnan(d)) return INFINITY;
  return d > jump ? d : jump;
}

}  // namespace

int StepCountFor(double t0, double t1, double h) {
  const double n = std::nearbyint((t1 - t0) / std::fabs(h));
  if (std::isnan(n)) return 0;
  // Converting a double outside the int range is undefined; clamp first.
  if (n >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (n <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(n);
}

void Integrator::RK4Step(int i) {
  if (s_.ProblemMode != '4' && !derivatives_.Current()) derivatives_.Prepare();
  Step(i);
  Publish();
}

// The increment of a stage and the next stage's point, with the operands
// in the order the stage machine code uses, so that both agree to the bit.
inline double Increment(double h, double d) { return MulLeft(h, d); }
inline double NextCoordinate(double xs, double inc, bool half) {
  return half ? AddLeft(xs, inc / 2) : AddLeft(xs, inc);
}

void Integrator::Step(int i) {
  if (s_.ProblemMode == '4' || !derivatives_.Fused())
    GeneralStep(i);
  else if (poll_ == nullptr && derivatives_.WholeSteps())
    WholeStep(i);
  else
    FusedStep(i);
}

void Integrator::WholeStep(int i) {
  s_.MaxJump = 1.0;
  failedEquation_ = 0;
  derivatives_.Step(s_.Soln.Row(i).data(), &s_.Soln(i + 1, 1), lastPoint_.data(), s_.StepSize);
  double jump = 0;
  for (int k = 1; k <= 5; ++k) {
    double v = s_.Soln(i + 1, k + 1);
    OneAtATime(v);
    jump = LargerJump(jump, std::fabs(v - s_.Soln(i, k + 1)));
  }
  RangeTest(i, jump);
}

// The stages through the system (t, x) -> dx/dt, which moves the
// evaluation point to each stage's (t, x) as it evaluates there.
void Integrator::GeneralStep(int i) {
  const double h = s_.StepSize;
  const int n = ClampedCount(s_.EquationCount);
  const bool pursuit = s_.ProblemMode == '4';
  OdeSystem& system = pursuit ? static_cast<OdeSystem&>(pursuit_) : derivatives_;
  s_.MaxJump = 1.0;
  Vec5 xs;
  CopyPoint(s_.Point.X, xs);
  double t = s_.Point.T;
  // inc[s][k]: h * Xk' of stage s + 1, 0 beyond n.
  double inc[4][6];
  Vec5 x = xs, dx{}, next{};
  for (int stage = 0; stage < 4; ++stage) {
    const int failed = system.Derivatives(t, x, dx);
    if (!pursuit) failedEquation_ = failed;  // the pursuit's sets it itself
    // An evaluation cut short by a cancel has no value to go on with.
    if (s_.EvalFailed || (poll_ && poll_->Stopped())) [[unlikely]] {
      lastPoint_ = s_.Point.X;  // the step ends at this stage
      return;
    }
    const bool half = stage < 2;
    for (int k = 1; k <= 5; ++k) {
      const double v = k <= n ? Increment(h, dx[k]) : 0.0;
      inc[stage][k] = v;
      next[k] = NextCoordinate(xs[k], v, half);
    }
    if (stage == 3) break;
    CopyPoint(next, x);
    if (stage != 1) t = AddLeft(t, h / 2);
  }
  FinishStep(i, inc, pursuit);
}

void Integrator::FusedStep(int i) {
  const double h = s_.StepSize;
  s_.MaxJump = 1.0;
  failedEquation_ = 0;
  Vec5 xs;
  CopyPoint(s_.Point.X, xs);
  double inc[4][6];
  constexpr StageKind kinds[4] = {StageKind::Half, StageKind::Half, StageKind::Full,
                                  StageKind::Last};
  for (int stage = 0; stage < 4; ++stage) {
    derivatives_.Stage(kinds[stage], s_.Point.T, xs, inc[stage], h);
    if (poll_ && poll_->Stopped()) [[unlikely]] {
      // The step ends at this stage, which the code has already moved past.
      for (int k = 1; k <= 5; ++k)
        s_.Point.X[k] = stage == 0 ? xs[k] : NextCoordinate(xs[k], inc[stage - 1][k], stage < 3);
      lastPoint_ = s_.Point.X;
      return;
    }
    if (stage == 0 || stage == 2) s_.Point.T = AddLeft(s_.Point.T, h / 2);
  }
  FinishStep(i, inc, false);
}

// The new row from the four stages. The point would go back to xs and at
// once on to the new row; nothing is evaluated in between, so only the new
// values are written.
inline void Integrator::FinishStep(int i, const double (&inc)[4][6], bool pursuit) {
  double jump = 0;
  Vec5 x;
  for (int k = 1; k <= 5; ++k) {
    const double old = s_.Soln(i, k + 1);
    const double sum =
        AddLeft(AddLeft(AddLeft(inc[0][k], MulLeft(2.0, inc[1][k])), MulLeft(2.0, inc[2][k])),
                inc[3][k]);
    double v = AddLeft(sum / 6, old);
    OneAtATime(v);  // the next step reads them one at a time
    x[k] = v;
    jump = LargerJump(jump, std::fabs(v - old));
    lastPoint_[k] = s_.Point.X[k];  // the point of stage 4
    s_.Soln(i + 1, k + 1) = v;
    s_.Point.X[k] = v;
  }
  if (pursuit && observer_) observer_->DrawPursuitStep(x[1], x[2], x[3], x[4]);
  RangeTest(i, jump);
}

void Integrator::RangeTest(int i, double jump) {
  s_.MaxJump = jump;
  if (s_.MaxJump < kJumpLimit) {
    s_.Soln(i + 1, 1) = s_.Point.T;
    if (unlistedFrom_ == 0) unlistedFrom_ = i + 1;
    unlistedTo_ = i + 1;
    // An observer sees every row as it comes, and the state as it is.
    if (observer_) Publish();
  }
}

void Integrator::ListRows() {
  if (unlistedFrom_ == 0) return;
  const int n = s_.ProblemMode == '4' ? 4 : ClampedCount(s_.EquationCount);
  for (int row = unlistedFrom_; row <= unlistedTo_; ++row) {
    // A row of the store is (t, x1 .. x5): past its t it reads as x[1] .. x[5].
    const Vec5& r = s_.Soln.Row(row);
    s_.SolutionRows.AppendSolution(s_.ProblemMode, r[0], r, n);
    if (observer_) observer_->RowAppended(r[0], r, n);
  }
  unlistedFrom_ = unlistedTo_ = 0;
}

void Integrator::StartRun(double t0) {
  s_.OutOfRange = false;
  s_.MaxJump = 1.0;
  s_.Point.T = t0;
  s_.Soln.Clear();
  failedEquation_ = 0;
  unlistedFrom_ = unlistedTo_ = 0;
}

bool Integrator::EvalStopped() const { return s_.EvalFailed || ev_.EvalUndefined || ev_.EvalError; }

PassResult Integrator::ComputeSolution(double t0, double t1) {
  StartRun(t0);
  const int n = ClampedCount(s_.EquationCount);
  s_.Soln(1, 1) = s_.Point.T;
  for (int c = 2; c <= 6; ++c) s_.Soln(1, c) = c - 1 <= n ? s_.InitX[c - 1] : 0.0;
  // Hidden variables start at 0 in the evaluation point too, or a stale
  // InitX would leak into the stages of the first step.
  for (int k = n + 1; k <= 5; ++k) s_.Point.X[k] = 0;
  unlistedFrom_ = unlistedTo_ = 1;
  ListRows();

  PassResult result;
  result.StepsWanted = StepCountFor(t0, t1, s_.StepSize);
  s_.StepCount = std::min(result.StepsWanted, kMaxSteps);
  derivatives_.Prepare();
  Steps(s_.StepCount, /*cancellable=*/false, result);
  return result;
}

void Integrator::Steps(int steps, bool cancellable, PassResult& result) {
  int i = 1;
  for (int step = 1; step <= steps; ++step) {
    if (cancellable && !s_.ContinueDrawing) {
      s_.ContinueDrawing = true;
      result.Stop = PassStop::Cancelled;
      break;
    }
    if (poll_) {
      // The poll may let the window in, and it may look at anything.
      Publish();
      if (!poll_->KeepGoing()) {
        result.Stop = PassStop::Cancelled;
        break;
      }
      if (s_.ProblemMode != '4' && !derivatives_.Current()) derivatives_.Prepare();
    }
    Step(i);
    if (poll_ && poll_->Stopped()) {
      // Whatever an evaluation cut short reported says nothing about the equations.
      s_.EvalFailed = false;
      result.Stop = PassStop::Cancelled;
      break;
    }
    if (EvalStopped()) {
      result.Stop = PassStop::EvalFailed;
      result.FailedEquation = failedEquation_;
      break;
    }
    if (s_.MaxJump >= kJumpLimit) {
      result.Stop = PassStop::OutOfRange;
      break;
    }
    ++i;
  }
  Publish();
  result.Rows = i;
  if (result.Stop == PassStop::Finished && result.StepsWanted > kMaxSteps)
    result.Stop = PassStop::StoreFull;
}
