#pragma once
// The point at which formulas are evaluated: t, x1 .. x5, the parameters
// a .. f as formulas read them, the unit step's tolerance and the stored
// values of Y(t) and Z(t). Compiled formulas know nothing else of the
// problem: their machine code addresses this object by the offsets of its
// fields, so any routine that fills one can evaluate them.
#include <cstddef>
#include <cstdint>

#include "base/valuetypes.h"

struct EvalPoint {
  double T = 0;
  Vec5 X{};  // X[1] .. X[5]
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;
  // The problem's TRes as the unit step reads it; the evaluator brings it
  // up to date before machine code runs, since TRes is edited as a setting.
  double TRes = 0;
  double Y = 0, Z = 0;
};
