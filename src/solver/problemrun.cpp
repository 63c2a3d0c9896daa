#include "solver/problemrun.h"

#include <algorithm>

namespace {

// A method number no build knows (a newer file's) runs as the fixed step.
IntegrationMethod MethodOf(const ProblemState& s) {
  if (s.Method < 0 || s.Method >= kMethodCount) return IntegrationMethod::Rk4;
  return static_cast<IntegrationMethod>(s.Method);
}

}  // namespace

PassResult ProblemRun::ComputeSolution(double t0, double t1) {
  derivatives_.Prepare();
  RunSetup setup;
  setup.T0 = t0;
  setup.T1 = t1;
  setup.H = s_.StepSize;
  setup.X0 = s_.InitX;
  setup.N = s_.EquationCount;
  setup.Watched = observer_ != nullptr;
  setup.Method = MethodOf(s_);
  setup.RelTol = s_.RelTol;
  setup.AbsTol = s_.AbsTol;
  return Run(derivatives_, setup, /*setStepCount=*/true);
}

PassResult ProblemRun::Run(OdeSystem& system, const RunSetup& setup, bool setStepCount) {
  s_.OutOfRange = false;
  s_.MaxJump = 1.0;
  failedEquation_ = 0;
  Integrator integrator(system, s_.Soln, *this);
  integrator.SetPoll(poll_);
  const PassResult result = integrator.Run(setup);
  s_.MaxJump = integrator.LastJump();
  if (setStepCount) s_.StepCount = integrator.StepCount();
  failedEquation_ = integrator.FailedEquation();
  // Whatever an evaluation cut short reported says nothing about the equations.
  if (result.Stop == PassStop::Cancelled) s_.EvalFailed = false;
  return result;
}

void ProblemRun::Listed(const SolutionStore& store, int from, int to) {
  const int n = s_.ProblemMode == '4' ? 4 : std::clamp(s_.EquationCount, 0, 5);
  for (int row = from; row <= to; ++row) {
    // A row of the store is (t, x1 .. x5): past its t it reads as x[1] .. x[5].
    const Vec5& r = store.Row(row);
    s_.SolutionRows.AppendSolution(s_.ProblemMode, r[0], r, n);
    if (observer_) observer_->RowAppended(r[0], r, n);
  }
}

// Only the pursuit asks: the observer draws each step as it comes.
void ProblemRun::Computed(double t, const Vec5& x) {
  s_.Point.T = t;
  s_.Point.X = x;
  if (observer_) observer_->DrawPursuitStep(x[1], x[2], x[3], x[4]);
}

bool ProblemRun::GoOn() {
  if (s_.ContinueDrawing) return true;
  s_.ContinueDrawing = true;
  return false;
}
