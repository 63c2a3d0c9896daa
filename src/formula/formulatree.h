#pragma once
// The syntax tree the compiler builds from a formula, with its constant parts
// already folded; both back ends (the node tree and the machine code) are
// generated from it.
#include <cmath>
#include <cstdint>
#include <vector>

#include "formula/scanner.h"

// The values a formula reads, in the order the evaluator binds them.
enum Slot : std::uint8_t {
  SlotT, SlotX1, SlotX2, SlotX3, SlotX4, SlotX5,
  SlotA, SlotB, SlotC, SlotD, SlotE, SlotF,
  SlotTRes, SlotY, SlotZ,
  kSlotCount,
};

struct Ast {
  enum class Op : std::uint8_t { Const, Slot, Neg, Add, Sub, Mul, Div, Pow, Func };
  Op Kind = Op::Const;
  FuncId Func = FuncId::Abs;
  int A = -1;
  int B = -1;
  double Value = 0;      // Const
  unsigned SlotId = 0;   // Slot
  bool CanFail = false;  // evaluating it may set EvalUndefined
};

using AstNodes = std::vector<Ast>;

// An exponent the power rule computes by repeated products.
inline bool IsLoopExponent(double e) {
  return std::isfinite(e) && std::trunc(e) == e && std::fabs(e) < 2147483648.0;
}

// 1/c exactly, when c is a power of two whose reciprocal is a normal double:
// then x / c and x * (1/c) round the same real number.
inline bool ExactReciprocal(double c, double& r) {
  int e = 0;
  const double m = std::frexp(c, &e);
  if (m != 0.5 && m != -0.5) return false;
  if (e - 1 < -1022 || e - 1 > 1022) return false;
  r = 1.0 / c;
  return true;
}
