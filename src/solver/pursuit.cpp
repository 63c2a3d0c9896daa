// The pursuit computation: the pursued (x1, x2) moves by X1' and X2', the
// pursuer (x3, x4) heads straight for it at SpeedRatio times its speed.
#include <cmath>

#include "solver/problemrun.h"

void ProblemRun::PursuitDerivatives(double /*t: the evaluator reads Point.T*/, const Vec5& x) {
  const double d = std::sqrt((x[1] - x[3]) * (x[1] - x[3]) + (x[2] - x[4]) * (x[2] - x[4]));
  // The pursuer sits on the pursued: no direction, keep the last derivatives.
  if (d == 0) return;
  failedEquation_ = 0;
  for (int k = 1; k <= 2; ++k) {
    s_.DX[k] = ev_.EvaluateEquation(k);
    if (s_.EvalFailed) {
      failedEquation_ = k;
      return;
    }
  }
  const double speed = std::sqrt(s_.DX[1] * s_.DX[1] + s_.DX[2] * s_.DX[2]);
  s_.DX[3] = speed * s_.SpeedRatio * (x[1] - x[3]) / d;
  s_.DX[4] = speed * s_.SpeedRatio * (x[2] - x[4]) / d;
  s_.DX[5] = 0;
}

int ProblemRun::PursuitSystem::Derivatives(double t, const Vec5& x, Vec5& dx) {
  ProblemState& s = run_.s_;
  s.Point.T = t;
  if (&x != &s.Point.X) s.Point.X = x;
  run_.PursuitDerivatives(t, s.Point.X);
  if (s.EvalFailed) return run_.failedEquation_;
  dx = s.DX;
  return 0;
}

PassResult ProblemRun::PursuitRun() {
  s_.EquationCount = 4;
  s_.Point.T = s_.TStart;
  for (int k = 1; k <= 4; ++k) s_.Point.X[k] = s_.InitX[k];
  // x5 takes no part in a pursuit; it starts at 0 in the store and in the
  // evaluation point alike, so a stale InitX[5] cannot reach the formulas.
  s_.Point.X[5] = 0;
  if (observer_) observer_->PursuitStart(s_.InitX[1], s_.InitX[2], s_.InitX[3], s_.InitX[4]);
  RunSetup setup;
  setup.T0 = s_.TStart;
  setup.T1 = s_.TEnd;
  setup.H = s_.StepSize;
  setup.X0 = s_.InitX;
  setup.N = 4;
  setup.Interactive = true;
  setup.Watched = observer_ != nullptr;
  return Run(pursuit_, setup, /*setStepCount=*/false);
}
