#pragma once
// The classical Runge-Kutta step as machine code over the five right-hand
// sides of a run: a stage (or a whole step) is one call, and its values go
// from formula to formula in registers. The formulas' own code comes from
// FormulaEmitter; what lies between them (increments, stage points, the new
// row) is the same arithmetic as Integrator's step, in the same order, so
// both agree to the bit.
#include <array>
#include <cstdint>
#include <memory>

#include "formula/formulatree.h"
#include "formula/nativecode.h"

enum class StageKind : std::uint8_t {
  Half,  // X[k] = xs[k] + inc[k] / 2
  Full,  // X[k] = xs[k] + inc[k]
  Last,  // X left alone
};

// fn(point, xs, inc, dx, h) evaluates the five right-hand sides at the
// evaluation point and stores them in dx; then for k = 1 .. 5 it stores
// inc[k] = h * dx[k] (0 for k > n) and, by kind, the next stage's x in the
// point (xs[k] + inc[k] / 2 or xs[k] + inc[k], with xs[k] as the left
// operand). xs, inc and dx are indexed 1 .. 5. Only for right-hand sides
// that cannot set a flag; each is a tree and its root. nullptr where no
// code can be made, as for GenerateNativeCode.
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
// fn(point, oldRow, newRow, stage4, dx, context, h) does what the four
// stages do in turn (Half, Half, Full, Last), with T moving by h / 2 after
// the first and the third, then stores in newRow[k] and X[k] the new point
// ((inc1 + 2 inc2 + 2 inc3 + inc4) / 6 + oldRow[k], added left to right with
// the left operand kept as destination) and in stage4[k] the point of stage
// 4; rows are indexed as rows of the store (1 .. 5 for x1 .. x5). store
// (nullptr: none) is called with context at every stage. nullptr where no
// code can be made.
using StepFn = void (*)(EvalPoint* point, const double* oldRow, double* newRow, double* stage4,
                        double* dx, void* context, double h);
std::unique_ptr<NativeCode> GenerateStepCode(const std::array<const AstNodes*, 5>& trees,
                                             const std::array<int, 5>& roots, int n,
                                             StoreFn store);
