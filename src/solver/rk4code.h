#pragma once
// The classical Runge-Kutta step as machine code over the five right-hand
// sides of a run: a stage (or a whole step) is one call, and its values go
// from formula to formula in registers. The formulas' own code comes from
// FormulaEmitter; what lies between them (increments, stage points, the new
// row) follows the scheme in rk4scheme.h, as Integrator's step does, so
// both agree to the bit.
#include <array>
#include <cstdint>
#include <memory>

#include "formula/formulatree.h"
#include "formula/nativecode.h"
#include "solver/rk4scheme.h"

// fn(point, xs, inc, dx, h) evaluates the five right-hand sides at the
// evaluation point and stores them in dx; then for k = 1 .. 5 it stores
// inc[k] = h * dx[k] (0 for k > n) and, by kind, the next stage's x in the
// point. xs, inc and dx are indexed 1 .. 5. Only for right-hand sides that
// cannot set a flag; each is a tree and its root. nullptr where no code
// can be made, as for GenerateNativeCode.
using StageFn = void (*)(EvalPoint* point, const double* xs, double* inc, double* dx, double h);
std::unique_ptr<NativeCode> GenerateStageCode(const std::array<const AstNodes*, 5>& trees,
                                              const std::array<int, 5>& roots, int n,
                                              StageKind kind);

// Called with the step's context before each stage's right-hand sides, at
// the point of the stage, to store the values they read besides t and x
// (Y and Z).
using StoreFn = void (*)(void* context);

// A whole step in one function: t and x1 .. x5 stay in registers from
// stage to stage, so no stage waits for the previous one's stores.
// fn(point, row, newRow, dx, context, h) takes the step from row = (t, x1
// .. x5), a row of the store, through the four stages, and stores the new
// x1 .. xn in newRow[1 .. n] (newRow[0] and the lanes beyond n are left
// alone); it leaves the point, and dx, as an evaluation at the fourth
// stage would. store (nullptr: none) is called with context at every
// stage, with the point at the stage. nullptr where no code can be made.
// Without `leave`, the point (where store does not need it) and dx are
// left as they were: for the steps of a run but its last, whose
// evaluations nobody looks at, which then skip those stores.
using StepFn = void (*)(EvalPoint* point, const double* row, double* newRow, double* dx,
                        void* context, double h);
std::unique_ptr<NativeCode> GenerateStepCode(const std::array<const AstNodes*, 5>& trees,
                                             const std::array<int, 5>& roots, int n,
                                             StoreFn store, bool leave = true);
