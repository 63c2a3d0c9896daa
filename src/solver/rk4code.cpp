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
// to dx (held in register dx).
bool RightHandSides(FormulaEmitter& f, Emitter& e, const std::array<const AstNodes*, 5>& trees,
                    const std::array<int, 5>& roots, int dx) {
  for (int k = 0; k < 5; ++k)
    if (!f.Formula(*trees[k], roots[k], k)) return false;
  for (int k = 0; k < 5; ++k) e.SseMem(kSd, kMovStore, k, dx, Lane(k));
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
    rk4::Increment(o, 5, At(RSP, kStepH), InReg(k), k < n);
    e.SseMem(kSd, kMovStore, 5, R12, Lane(k));
    if (kind == StageKind::Last) continue;
    rk4::StagePoint(o, kind, 6, 5, At(R15, Lane(k)), InReg(5));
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
// fn(point, row, newRow, dx, context, h): the point in rbx, row in r15,
// newRow in r12, dx in rbp, and in the frame above the save area h, h / 2,
// the flag for r14, the increments of stages 1 .. 3 (each indexed 1 .. 5)
// and the context.
constexpr int kPointRegister = 10;
constexpr std::int32_t kStepHalfH = kStepH + 8;
constexpr std::int32_t kStepFlag = kStepH + 16;
constexpr std::int32_t kStepInc = kStepH + 24;
constexpr std::int32_t kStepContext = kStepInc + 3 * 48;
constexpr std::int32_t kStepFrame = kStepContext + 8;  // keeps calls 16-byte aligned

std::int32_t IncSlot(int stage, int k) { return kStepInc + 48 * stage + Lane(k); }

class StepWriter {
 public:
  StepWriter(int n, StoreFn store) : o_(e_), f_(e_, RBX, R14), n_(n), store_(store) {
    f_.LimitRegisters(kPointRegister);
    f_.KeepSlotIn(SlotT, kPointRegister);
    for (int k = 0; k < 5; ++k) f_.KeepSlotIn(SlotX1 + k, XRegister(k));
  }

  bool Write(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
             std::vector<std::uint8_t>& code) {
    Prologue();
    for (int stage = 0; stage < rk4::kStages; ++stage) {
      if (store_) StoredValues();
      if (!RightHandSides(f_, e_, trees, roots, RBP)) return false;
      if (rk4::kKinds[stage] != StageKind::Last)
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

  void Prologue() {
    e_.Push(RBX);
    e_.Push(RBP);
    e_.Push(R12);
    e_.Push(R14);
    e_.Push(R15);
    e_.AdjustStack(kStepFrame);
    e_.MovRR(RBX, RDI);
    e_.MovRR(R15, RSI);
    e_.MovRR(R12, RDX);
    e_.MovRR(RBP, RCX);
    e_.StoreStack(R8, kStepContext);
    e_.LeaStack(R14, kStepFlag);
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepH);
    rk4::HalfStep(o_, 0, InReg(0));
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepHalfH);
    o_.Load(kPointRegister, At(R15, 0));
    e_.SseMem(kSd, kMovStore, kPointRegister, RBX, kPointOffsets[SlotT]);
    for (int k = 0; k < 5; ++k) {
      o_.Load(XRegister(k), At(R15, Lane(k)));
      e_.SseMem(kSd, kMovStore, XRegister(k), RBX, XAt(k));
    }
  }

  void Epilogue() {
    e_.AdjustStack(-kStepFrame);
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
  // registers and in the point, and t where the scheme moves it.
  void NextStagePoint(int stage) {
    for (int k = 0; k < 5; ++k) {
      rk4::Increment(o_, 5, At(RSP, kStepH), InReg(k), k < n_);
      e_.SseMem(kSd, kMovStore, 5, RSP, IncSlot(stage, k));
      rk4::StagePoint(o_, rk4::kKinds[stage], XRegister(k), 5, At(R15, Lane(k)), InReg(5));
      e_.SseMem(kSd, kMovStore, XRegister(k), RBX, XAt(k));
    }
    if (!rk4::TimeMovesAfter(stage)) return;
    o_.Add(kPointRegister, At(RSP, kStepHalfH));
    e_.SseMem(kSd, kMovStore, kPointRegister, RBX, kPointOffsets[SlotT]);
  }

  // After stage 4: the new row from the four increments; the point keeps
  // the fourth stage's x.
  void NewRow() {
    for (int k = 0; k < 5; ++k) {
      rk4::Increment(o_, 5, At(RSP, kStepH), InReg(k), k < n_);
      rk4::NewCoordinate(o_, 6, 7, At(RSP, IncSlot(0, k)), At(RSP, IncSlot(1, k)),
                         At(RSP, IncSlot(2, k)), InReg(5), At(R15, Lane(k)));
      e_.SseMem(kSd, kMovStore, 6, R12, Lane(k));
    }
  }

  Emitter e_;
  SseOps o_;
  FormulaEmitter f_;
  int n_;
  StoreFn store_;
};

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
                                             StoreFn store) {
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  if (!StepWriter(n, store).Write(trees, roots, code)) return nullptr;
  return MakeExecutable(code);
}
