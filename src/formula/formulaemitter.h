#pragma once
// Machine code for formulas inside a function that another part lays out
// (a whole step of an integration method, say): the caller writes the
// frame and the arithmetic between the formulas, and Formula places each
// formula's value in an xmm register with the instructions of its own
// machine code, so that both agree bit for bit with GenerateNativeCode.
//
// The caller's function keeps the evaluation point's address in `base`
// and, in `flag`, the address of a bool that a rule finding an undefined
// value sets. A formula that calls a routine saves the live xmm registers
// to the lowest kSaveArea bytes of the frame and back, so the caller's
// frame starts with that much space above rsp, at a 16-byte boundary for
// the calls.
#include <array>
#include <cstdint>

#include "formula/formulatree.h"
#include "formula/pointlayout.h"
#include "formula/x64code.h"

class FormulaEmitter {
 public:
  static constexpr int kRegisters = 16;
  static constexpr std::int32_t kSaveArea = 8 * kRegisters;

  FormulaEmitter(x64::Emitter& e, int base, int flag, const SlotOffsets& offsets = kPointOffsets);

  // The slot's value is held in xmm register `reg` for the whole function
  // instead of being read from the point. Such registers must lie at or
  // above the limit (see LimitRegisters); they are saved around calls.
  void KeepSlotIn(unsigned slot, int reg) { slotRegister_[slot] = reg; }
  // Formulas use xmm 0 .. limit-1 only; the rest are the caller's.
  void LimitRegisters(int limit) { regLimit_ = limit; }

  // xmm r = the value of the tree rooted at `root`; xmm 0 .. r-1 hold
  // values still needed and keep them. False when the formula needs more
  // registers than the limit leaves (nothing usable is written then).
  bool Formula(const AstNodes& ast, int root, int r);

  // Around a call the caller makes itself: xmm 0 .. r-1 and the caller's
  // registers from the limit up go to the save area, and come back after it.
  void Save(int r);
  void Restore(int r);

  // Whether the formula calls any routine.
  bool NeedsCall(const AstNodes& ast, int root);

 private:
  void Gen(int i, int r);
  bool CallsIn(int i) const;
  bool IsSquare(const Ast& a) const;
  void Operand(int op, int b, int r);
  void Arith(int op, const Ast& a, int r);
  void Divide(const Ast& a, int r);
  void Power(const Ast& a, int r);
  void Function(const Ast& a, int r);
  void ArgumentToXmm0(int r);
  void Result(int r);

  x64::Emitter& e_;
  const SlotOffsets& offsets_;
  const AstNodes* ast_ = nullptr;  // the tree being generated
  int base_;
  int flag_;
  bool failed_ = false;
  int regLimit_ = kRegisters;
  std::array<int, kSlotCount> slotRegister_{};  // a slot's register, or -1
};
