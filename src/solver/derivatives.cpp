#include "solver/derivatives.h"

int EvalDerivatives(Evaluator& ev, double t) {
  ProblemState& s = ev.State();
  s.CurT = t;
  s.EvalFailed = false;
  s.YValue = ev.EvaluateY();
  s.ZValue = ev.EvaluateZ(t);
  for (int k = 1; k <= 5; ++k) {
    s.DX[k] = ev.EvaluateEquation(k);
    if (s.EvalFailed) return k;
  }
  return 0;
}
