#include "solver/integrator.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int ClampedCount(int n) { return std::clamp(n, 0, 5); }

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

inline bool Integrator::Derivatives(bool pursuit) {
  if (pursuit)
    PursuitDerivatives(s_.CurT, s_.CurX);
  else
    failedEquation_ = EvalDerivatives(ev_, s_.CurT);
  // An evaluation cut short by a cancel has no value to go on with.
  return !s_.EvalFailed && !(poll_ && poll_->Stopped());
}

// Keeps the increments h*DX of a stage (0 beyond n) and moves the point to
// the next stage, xs + inc/2 or xs + inc. The increment is used while it is
// still in a register: reading RKInc back right after storing it stalls the
// step on the store.
inline void Integrator::NextStagePoint(int stage, double h, int n, const Vec5& xs, bool half) {
  for (int k = 1; k <= n; ++k) {
    const double inc = h * s_.DX[k];
    RKInc[stage][k] = inc;
    s_.CurX[k] = half ? xs[k] + inc / 2 : xs[k] + inc;
  }
  for (int k = n + 1; k <= 5; ++k) {
    RKInc[stage][k] = 0.0;
    s_.CurX[k] = xs[k] + 0.0;
  }
}

void Integrator::RK4Step(int i) {
  const double h = s_.StepSize;
  const int n = ClampedCount(s_.EquationCount);
  const bool pursuit = s_.ProblemMode == '4';
  s_.MaxJump = 1.0;
  const Vec5 xs = s_.CurX;

  if (!Derivatives(pursuit)) return;
  NextStagePoint(1, h, n, xs, true);
  s_.CurT = s_.CurT + h / 2;
  if (!Derivatives(pursuit)) return;
  NextStagePoint(2, h, n, xs, true);
  if (!Derivatives(pursuit)) return;
  NextStagePoint(3, h, n, xs, false);
  s_.CurT = s_.CurT + h / 2;
  if (!Derivatives(pursuit)) return;

  // The point would go back to xs and at once on to the new row; nothing is
  // evaluated in between, so only the new values are written.
  double jump = 0;
  for (int k = 1; k <= 5; ++k) {
    const double inc = k <= n ? h * s_.DX[k] : 0.0;
    RKInc[4][k] = inc;
    const double old = s_.Soln(i, k + 1);
    const double x = (RKInc[1][k] + 2 * RKInc[2][k] + 2 * RKInc[3][k] + inc) / 6 + old;
    NewX[k] = x;
    s_.Soln(i + 1, k + 1) = x;
    s_.CurX[k] = x;
    jump = LargerJump(jump, std::fabs(x - old));
  }
  if (pursuit && observer_) observer_->DrawPursuitStep(NewX[1], NewX[2], NewX[3], NewX[4]);
  RangeTest(i, jump);
}

void Integrator::RangeTest(int i, double jump) {
  s_.MaxJump = jump;
  if (s_.MaxJump < kJumpLimit) {
    s_.Soln(i + 1, 1) = s_.CurT;
    AppendRow(i + 1, s_.ProblemMode == '4' ? 4 : ClampedCount(s_.EquationCount));
  }
}

void Integrator::AppendRow(int row, int n) {
  // A row of the store is (t, x1 .. x5): past its t it reads as x[1] .. x[5].
  const Vec5& r = s_.Soln.Row(row);
  s_.SolutionRows.AppendSolution(s_.ProblemMode, r[0], r, n);
  if (observer_) observer_->RowAppended(r[0], r, n);
}

void Integrator::StartRun(double t0) {
  s_.OutOfRange = false;
  s_.MaxJump = 1.0;
  s_.CurT = t0;
  NewX.fill(0);
  for (auto& stage : RKInc) std::fill(std::begin(stage), std::end(stage), 0.0);
  s_.Soln.Clear();
  failedEquation_ = 0;
}

bool Integrator::EvalStopped() const { return s_.EvalFailed || ev_.EvalUndefined || ev_.EvalError; }

PassResult Integrator::ComputeSolution(double t0, double t1) {
  StartRun(t0);
  const int n = ClampedCount(s_.EquationCount);
  s_.Soln(1, 1) = s_.CurT;
  for (int c = 2; c <= 6; ++c) s_.Soln(1, c) = c - 1 <= n ? s_.InitX[c - 1] : 0.0;
  // Hidden variables start at 0 in the evaluation point too, or a stale
  // InitX would leak into the stages of the first step.
  for (int k = n + 1; k <= 5; ++k) s_.CurX[k] = 0;
  AppendRow(1, n);

  PassResult result;
  result.StepsWanted = StepCountFor(t0, t1, s_.StepSize);
  s_.StepCount = std::min(result.StepsWanted, kMaxSteps);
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
    if (poll_ && !poll_->KeepGoing()) {
      result.Stop = PassStop::Cancelled;
      break;
    }
    RK4Step(i);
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
  result.Rows = i;
  if (result.Stop == PassStop::Finished && result.StepsWanted > kMaxSteps)
    result.Stop = PassStop::StoreFull;
}
