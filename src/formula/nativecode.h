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
