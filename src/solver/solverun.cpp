#include "solver/solverun.h"

#include <cmath>

#include "base/vectorstate.h"

namespace {

// One pass of modes '1'-'3' from the initial point; false when cancelled.
bool ComputeAndAnimate(ProblemState& s, ProblemRun& integrator, RunObserver* observer,
                       RunResult& result) {
  for (int k = 1; k <= 5; ++k) s.Point.X[k] = s.InitX[k];
  const PassResult pass = integrator.ComputeSolution(s.TStart, s.TEnd);
  result.Stop = pass.Stop;
  result.FailedEquation = pass.FailedEquation;
  result.Rows = pass.Rows;
  result.SolverMessage = pass.SolverMessage;
  result.Stats.Steps += pass.Stats.Steps;
  result.Stats.Rejected += pass.Stats.Rejected;
  result.Stats.Evaluations += pass.Stats.Evaluations;
  result.StoreFull = result.StoreFull || pass.StepsWanted > kMaxSteps;
  if (pass.Stop == PassStop::Cancelled || (observer && !observer->AnimatePass(pass.Rows))) {
    s.ContinueDrawing = true;
    s.StepSize = std::fabs(s.StepSize);
    result.Stop = PassStop::Cancelled;
    return false;
  }
  return true;
}

}  // namespace

RunResult DrawSolution(ProblemState& s, Evaluator& evaluator, RunObserver* observer,
                       WorkPoll* poll) {
  ProblemRun integrator(s, evaluator);
  return DrawSolution(s, evaluator, integrator, observer, poll);
}

RunResult DrawSolution(ProblemState& s, Evaluator& evaluator, ProblemRun& integrator,
                       RunObserver* observer, WorkPoll* poll) {
  // After the window's text the steps would run several times slower.
  ClearUpperVectorState();
  // EvalError is cleared as well: a syntax error left by some dialog field
  // must not stop a pursuit whose first stages evaluate nothing (d = 0).
  evaluator.EvalUndefined = false;
  evaluator.EvalError = false;
  s.EvalFailed = false;
  s.OutOfRange = false;
  s.MaxJump = 1.0;
  s.SolutionRows.Clear();

  integrator.SetObserver(observer);
  integrator.SetPoll(poll);
  RunResult result;
  if (s.ProblemMode == '4') {
    const PassResult pass = integrator.PursuitRun();
    result.Stop = pass.Stop;
    result.FailedEquation = pass.FailedEquation;
    result.Rows = pass.Rows;
    result.StoreFull = pass.StepsWanted > kMaxSteps;
    // A pursuit that leaves the range ends silently: no OutOfRange.
    if (result.Stop != PassStop::Cancelled) s.MaxJump = 1.0;
    return result;
  }

  s.StepSize = -s.StepSize;
  if (s.Backward) {
    const bool goOn = ComputeAndAnimate(s, integrator, observer, result);
    result.Backward.Stop = result.Stop;
    result.Backward.FailedEquation = result.FailedEquation;
    result.Backward.Rows = result.Rows;
    result.Backward.SolverMessage = result.SolverMessage;
    if (!goOn) return result;
  }
  s.StepSize = -s.StepSize;
  if (!ComputeAndAnimate(s, integrator, observer, result)) return result;

  if (s.MaxJump >= kJumpLimit) s.OutOfRange = true;
  s.MaxJump = 1.0;
  return result;
}
