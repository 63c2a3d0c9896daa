#pragma once
// Machine code for a formula, generated from its folded syntax tree on
// x86-64 (System V calling convention). Arithmetic, negation, ABS, SQRT and
// squares are SSE2 instructions, the same ones the compiled C++ uses; every
// other function and the general power rule call the shared C++ routines,
// so the results agree bit for bit with the node tree and the reference.
//
// The generated function reads the formula's values at fixed offsets from
// an evaluation point and sets *undefined where a rule finds an undefined
// value; it never clears it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "formula/formulatree.h"
#include "formula/pointlayout.h"

using NativeFn = double (*)(const char* point, bool* undefined);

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

// The code in pages of its own, executable and no longer writable; nullptr
// where machine code is not enabled or executable memory was refused.
std::unique_ptr<NativeCode> MakeExecutable(const std::vector<std::uint8_t>& code);
