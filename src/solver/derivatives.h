#pragma once
// The right-hand sides of the problem at one point. The integrator calls
// this at every stage; the direction field and sample solutions need the
// same slopes without a run.
#include "formula/evaluator.h"

// Y(t), Z(t), then DX[1] .. DX[5] at (t, CurX) of the evaluator's problem
// state; CurT becomes t. Stops at the first right-hand side without a
// value, leaving EvalFailed set and the later DX untouched, and returns its
// number; returns 0 when all five have values. Failures of Y and Z do not
// stop it.
int EvalDerivatives(Evaluator& ev, double t);
