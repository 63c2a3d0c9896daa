#include "solver/rk4code.h"

#include <vector>

#include "formula/formulaemitter.h"

using namespace x64;

namespace {

constexpr std::int32_t kSave = FormulaEmitter::kSaveArea;
// h lies just above the save area in the frames of both a stage and a
// step, where the increments find it.
constexpr std::int32_t kStepH = kSave;

std::int32_t XAt(int k) { return kPointOffsets[SlotX1 + k]; }  // k = 0 .. 4
std::int32_t Lane(int k) { return 8 * (k + 1); }  // x_{k+1} in rows, xs, inc and dx

// Where the scheme reads an operand: an xmm register (a register converts
// to its operand, as the scheme asks), [base + disp], or a constant of the
// pool.
struct Operand {
  enum class Kind : std::uint8_t { Register, Memory, Constant };
  Operand(int reg) : Kind(Kind::Register), Reg(reg) {}  // NOLINT: implicit by design
  Operand(enum Kind kind, int reg, std::int32_t disp, int pool)
      : Kind(kind), Reg(reg), Disp(disp), Pool(pool) {}
  enum Kind Kind;
  int Reg = 0;  // the register, or the base of memory
  std::int32_t Disp = 0;
  int Pool = 0;
};
Operand InReg(int reg) { return Operand(reg); }
Operand At(int base, std::int32_t disp) { return {Operand::Kind::Memory, base, disp, 0}; }

// The scheme's arithmetic as SSE instructions on xmm registers.
class SseOps {
 public:
  using Reg = int;
  using Src = Operand;
  explicit SseOps(Emitter& e) : e_(e) {}

  void Load(int r, const Operand& s) {
    if (s.Kind == Operand::Kind::Register && s.Reg == r) return;
    if (s.Kind == Operand::Kind::Register)
      e_.SseRR(kPd, kMovApd, r, s.Reg);
    else
      Op(kMovLoad, r, s);
  }
  void Mul(int r, const Operand& s) { Op(kMul, r, s); }
  void Add(int r, const Operand& s) { Op(kAdd, r, s); }
  void Div(int r, const Operand& s) { Op(kDiv, r, s); }
  void Zero(int r) { e_.SseRR(kPd, kXor, r, r); }
  Operand Constant(double c) { return {Operand::Kind::Constant, 0, 0, e_.Constant(c)}; }

 private:
  void Op(int op, int r, const Operand& s) {
    switch (s.Kind) {
      case Operand::Kind::Register: e_.SseRR(kSd, op, r, s.Reg); break;
      case Operand::Kind::Memory: e_.SseMem(kSd, op, r, s.Reg, s.Disp); break;
      case Operand::Kind::Constant: e_.SseConst(kSd, op, r, s.Pool); break;
    }
  }
  Emitter& e_;
};

// The right-hand sides of a stage to xmm0 .. xmm4, one after the other
// (the earlier ones stay live, saved around calls as any live value), then
// to dx (held in register dx). Only the first `count` are evaluated, and
// dx is written only when `store`.
bool RightHandSides(FormulaEmitter& f, Emitter& e, const std::array<const AstNodes*, 5>& trees,
                    const std::array<int, 5>& roots, int dx, int count = 5, bool store = true) {
  for (int k = 0; k < count; ++k)
    if (!f.Formula(*trees[k], roots[k], k)) return false;
  if (store)
    for (int k = 0; k < count; ++k) e.SseMem(kSd, kMovStore, k, dx, Lane(k));
  return true;
}

// fn(point, xs, inc, dx, h): the point in rbx, xs in r15, inc in r12, dx
// in r13, h in the frame above the save area, and a flag nobody reads for
// the routines that want one (r14).
constexpr std::int32_t kStageFrame = kSave + 16;  // keeps calls 16-byte aligned

bool GenerateStage(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
                   int n, StageKind kind, std::vector<std::uint8_t>& code) {
  Emitter e;
  SseOps o(e);
  FormulaEmitter f(e, RBX, R14);
  e.Push(RBX);
  e.Push(R12);
  e.Push(R13);
  e.Push(R14);
  e.Push(R15);
  e.AdjustStack(kStageFrame);
  e.MovRR(RBX, RDI);
  e.MovRR(R15, RSI);
  e.MovRR(R12, RDX);
  e.MovRR(R13, RCX);
  e.LeaStack(R14, kStepH + 8);
  e.SseMem(kSd, kMovStore, 0, RSP, kStepH);
  if (!RightHandSides(f, e, trees, roots, R13)) return false;
  for (int k = 0; k < 5; ++k) {
    rk4::Increment(o, k, InReg(k), At(RSP, kStepH), k < n);
    e.SseMem(kSd, kMovStore, k, R12, Lane(k));
    if (kind == StageKind::Last) continue;
    rk4::StagePoint(o, kind, 6, k, At(R15, Lane(k)), InReg(k));
    e.SseMem(kSd, kMovStore, 6, RBX, XAt(k));
  }
  e.AdjustStack(-kStageFrame);
  e.Pop(R15);
  e.Pop(R14);
  e.Pop(R13);
  e.Pop(R12);
  e.Pop(RBX);
  e.Byte(0xC3);  // ret
  code = e.Finish();
  return true;
}

// The step function. t lives in xmm10 and x1 .. x5 in xmm11 .. xmm15 (saved
// around calls with the live values), so formulas get xmm0 .. xmm9.
// fn(point, row, newRow, dx, context, h): the four pointers in registers
// (see StepRegisters), and in the frame above the save area h, h / 2, the
// flag, the increments of stages 1 .. 3 (each indexed 1 .. 5) and the
// context.
constexpr int kPointRegister = 10;
constexpr std::int32_t kStepHalfH = kStepH + 8;
constexpr std::int32_t kStepFlag = kStepH + 16;
constexpr std::int32_t kStepInc = kStepH + 24;
constexpr std::int32_t kStepContext = kStepInc + 3 * 48;
constexpr std::int32_t kStepFrame = kStepContext + 8;  // keeps calls 16-byte aligned

std::int32_t IncSlot(int stage, int k) { return kStepInc + 48 * stage + Lane(k); }

// Where the step keeps its pointers. A step that calls nothing (no routine
// in its formulas, no stored values) keeps them where they arrive and
// saves no register; one that calls keeps them in registers a call leaves
// alone.
struct StepRegisters {
  int Point, Row, NewRow, Dx, Flag;
  bool Saved;
};
constexpr StepRegisters kLeafStep{RDI, RSI, RDX, RCX, R9, false};
constexpr StepRegisters kCallingStep{RBX, R15, R12, RBP, R14, true};

class StepWriter {
 public:
  StepWriter(int n, StoreFn store, bool leave, const StepRegisters& regs)
      : o_(e_), f_(e_, regs.Point, regs.Flag), r_(regs), n_(n), store_(store), leave_(leave) {
    f_.LimitRegisters(kPointRegister);
    f_.KeepSlotIn(SlotT, kPointRegister);
    for (int k = 0; k < 5; ++k) f_.KeepSlotIn(SlotX1 + k, XRegister(k));
  }

  bool Write(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
             std::vector<std::uint8_t>& code) {
    Prologue();
    for (int stage = 0; stage < rk4::kStages; ++stage) {
      const bool last = rk4::kKinds[stage] == StageKind::Last;
      if (store_) StoredValues();
      // The lanes beyond n add nothing to x; their right-hand sides count
      // only where dx is left, at the last stage, and so does dx itself.
      const bool leaveDx = last && leave_;
      if (!RightHandSides(f_, e_, trees, roots, r_.Dx, leaveDx ? 5 : n_, leaveDx)) return false;
      if (!last)
        NextStagePoint(stage);
      else
        NewRow();
    }
    Epilogue();
    e_.Byte(0xC3);  // ret
    code = e_.Finish();
    return true;
  }

 private:
  static int XRegister(int k) { return kPointRegister + 1 + k; }

  // Instructions are what a step waits on when the other thread of the
  // core runs too (the two then share the issue slots), so the code makes
  // only the stores somebody reads: the point's t and x for the stored
  // values' call at each stage, and at the end the new row, the increments
  // it sums and what an evaluation at the last stage leaves (t, x and dx).
  void Prologue() {
    if (r_.Saved) {
      e_.Push(RBX);
      e_.Push(RBP);
      e_.Push(R12);
      e_.Push(R14);
      e_.Push(R15);
    }
    e_.AdjustStack(kStepFrame);
    if (r_.Saved) {
      e_.MovRR(r_.Point, RDI);
      e_.MovRR(r_.Row, RSI);
      e_.MovRR(r_.NewRow, RDX);
      e_.MovRR(r_.Dx, RCX);
      e_.StoreStack(R8, kStepContext);
    }
    e_.LeaStack(r_.Flag, kStepFlag);
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepH);
    rk4::HalfStep(o_, 0, InReg(0));
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepHalfH);
    o_.Load(kPointRegister, At(r_.Row, 0));
    for (int k = 0; k < 5; ++k) o_.Load(XRegister(k), At(r_.Row, Lane(k)));
    if (store_) PointToMemory();
  }

  // The point's t and x1 .. xn from their registers (the lanes beyond n
  // hold +0 there already).
  void PointToMemory() {
    e_.SseMem(kSd, kMovStore, kPointRegister, r_.Point, kPointOffsets[SlotT]);
    for (int k = 0; k < n_; ++k) e_.SseMem(kSd, kMovStore, XRegister(k), r_.Point, XAt(k));
  }

  void Epilogue() {
    e_.AdjustStack(-kStepFrame);
    if (!r_.Saved) return;
    e_.Pop(R15);
    e_.Pop(R14);
    e_.Pop(R12);
    e_.Pop(RBP);
    e_.Pop(RBX);
  }

  // The stored values of a stage, by a call with the point's registers saved.
  void StoredValues() {
    f_.Save(0);
    e_.LoadStack(RDI, kStepContext);
    e_.CallAbsolute(reinterpret_cast<std::uint64_t>(store_));
    f_.Restore(0);
  }

  // After stage 1, 2 or 3: the increments kept, the point moved on in its
  // registers, and t where the scheme moves it.
  void NextStagePoint(int stage) {
    for (int k = 0; k < n_; ++k) {
      rk4::Increment(o_, k, InReg(k), At(RSP, kStepH), true);
      e_.SseMem(kSd, kMovStore, k, RSP, IncSlot(stage, k));
      rk4::StagePoint(o_, rk4::kKinds[stage], XRegister(k), k, At(r_.Row, Lane(k)), InReg(k));
    }
    if (rk4::TimeMovesAfter(stage)) o_.Add(kPointRegister, At(RSP, kStepHalfH));
    if (store_) PointToMemory();
  }

  // After stage 4: the new row from the four increments; the point is left
  // at the fourth stage.
  void NewRow() {
    for (int k = 0; k < n_; ++k) {
      rk4::Increment(o_, k, InReg(k), At(RSP, kStepH), true);
      rk4::NewCoordinate(o_, kPointRegister - 1, kPointRegister - 2, At(RSP, IncSlot(0, k)),
                         At(RSP, IncSlot(1, k)), At(RSP, IncSlot(2, k)), InReg(k),
                         At(r_.Row, Lane(k)));
      e_.SseMem(kSd, kMovStore, kPointRegister - 1, r_.NewRow, Lane(k));
    }
    if (!store_ && leave_) PointToMemory();
  }

  Emitter e_;
  SseOps o_;
  FormulaEmitter f_;
  StepRegisters r_;
  int n_;
  StoreFn store_;
  bool leave_;  // the point and dx end as at the last stage
};

bool StepCalls(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots) {
  Emitter scratch;
  FormulaEmitter f(scratch, RDI, RSI);
  for (int k = 0; k < 5; ++k)
    if (f.NeedsCall(*trees[k], roots[k])) return true;
  return false;
}

}  // namespace

std::unique_ptr<NativeCode> GenerateStageCode(const std::array<const AstNodes*, 5>& trees,
                                              const std::array<int, 5>& roots, int n,
                                              StageKind kind) {
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  if (!GenerateStage(trees, roots, n, kind, code)) return nullptr;
  return MakeExecutable(code);
}

std::unique_ptr<NativeCode> GenerateStepCode(const std::array<const AstNodes*, 5>& trees,
                                             const std::array<int, 5>& roots, int n,
                                             StoreFn store, bool leave) {
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  const bool calls = store != nullptr || StepCalls(trees, roots);
  if (!StepWriter(n, store, leave, calls ? kCallingStep : kLeafStep).Write(trees, roots, code))
    return nullptr;
  return MakeExecutable(code);
}
