#pragma once
// Machine code for a formula, generated from its folded syntax tree on
// x86-64 (System V calling convention). Arithmetic, negation, ABS, SQRT and
// squares are SSE2 instructions, the same ones the compiled C++ uses; every
// other function and the general power rule call the shared C++ routines,
// so the results agree bit for bit with the node tree and the reference.
//
// The generated function reads the formula's values at fixed offsets from
// the problem state and sets *undefined where a rule finds an undefined
// value; it never clears it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "formula/formulatree.h"

using NativeFn = double (*)(const char* state, bool* undefined);

// Byte offset of each slot's field from the start of the problem state.
using SlotOffsets = std::array<std::int32_t, kSlotCount>;

class NativeCode {
 public:
  NativeCode(void* memory, std::size_t size);
  NativeCode(const NativeCode&) = delete;
  NativeCode& operator=(const NativeCode&) = delete;
  ~NativeCode();

  NativeFn Function() const { return function_; }
  // The code as the function type it was generated for.
  template <class Fn>
  Fn As() const {
    Fn f = nullptr;
    std::memcpy(&f, &memory_, sizeof f);
    return f;
  }

 private:
  void* memory_;
  std::size_t size_;
  NativeFn function_;
};

// Whether this process makes machine code: an x86-64 build, WQUELM_NO_JIT
// not set (to anything but 0; read once), and executable memory not refused
// yet. The first refusal is remembered and memory is never asked for again.
bool NativeCodeEnabled();

// The code of the tree rooted at `root`; nullptr where no code can be made
// (machine code not enabled, another processor, a tree that needs more
// registers than there are, or executable memory refused), and the caller
// then uses the node tree.
std::unique_ptr<NativeCode> GenerateNativeCode(const AstNodes& ast, int root,
                                               const SlotOffsets& offsets);

// One stage of a Runge-Kutta step over the five right-hand sides of a run,
// as one function: a run's stages then pass their values in registers
// instead of through one call per right-hand side.
enum class StageKind : std::uint8_t {
  Half,  // CurX[k] = xs[k] + inc[k] / 2
  Full,  // CurX[k] = xs[k] + inc[k]
  Last,  // CurX left alone
};

// Where a stage writes in the problem state besides the slots it reads:
// DX[1], with DX[2] .. DX[5] following at 8 bytes each.
struct StageLayout {
  SlotOffsets Slots{};
  std::int32_t Dx1 = 0;
  // For step code only: called with the step's context before each stage's
  // right-hand sides, at the point of the stage held in CurT and CurX, to
  // store the values they read besides the slots (Y and Z). nullptr: none.
  void (*Stored)(void* context) = nullptr;
};

// fn(state, xs, inc, h) evaluates the five right-hand sides at the point
// held in the state, with the instructions of their own machine code, and
// stores them in DX; then for k = 1 .. 5 it stores inc[k] = h * DX[k] (0
// for k > n) and, by kind, the next point in CurX (xs[k] + inc[k] / 2 or
// xs[k] + inc[k], with xs[k] as the left operand). xs and inc are indexed
// 1 .. 5. Only for right-hand sides that cannot set a flag; each is a tree
// and its root. nullptr where no code can be made, as for GenerateNativeCode.
using StageFn = void (*)(char* state, const double* xs, double* inc, double h);
std::unique_ptr<NativeCode> GenerateStageCode(const std::array<const AstNodes*, 5>& trees,
                                              const std::array<int, 5>& roots, int n,
                                              StageKind kind, const StageLayout& layout);

// A whole step of the run in one function: t and x1 .. x5 stay in registers
// from stage to stage, so no stage waits for the previous one's stores.
// fn(state, oldRow, newRow, stage4, h, context)
// does what the four stages do in turn (Half, Half, Full, Last), with CurT
// moving by h / 2 after the first and the third, then stores in newRow[k]
// and CurX[k] the new point ((inc1 + 2 inc2 + 2 inc3 + inc4) / 6 + oldRow[k],
// added left to right with the left operand kept as destination) and in
// stage4[k] the point of stage 4; rows are indexed as rows of the store
// (1 .. 5 for x1 .. x5); context goes to layout.Stored. nullptr where no
// code can be made.
using StepFn = void (*)(char* state, const double* oldRow, double* newRow, double* stage4,
                        double h, void* context);
std::unique_ptr<NativeCode> GenerateStepCode(const std::array<const AstNodes*, 5>& trees,
                                             const std::array<int, 5>& roots, int n,
                                             const StageLayout& layout);
