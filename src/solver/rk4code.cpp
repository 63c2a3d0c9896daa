#include "solver/rk4code.h"

#include <vector>

#include "formula/formulaemitter.h"

using namespace x64;

namespace {

constexpr std::int32_t kSave = FormulaEmitter::kSaveArea;
// h lies just above the save area in the frames of both a stage and a
// step, where Increment finds it.
constexpr std::int32_t kStepH = kSave;

std::int32_t XAt(int k) { return kPointOffsets[SlotX1 + k]; }  // k = 0 .. 4

// The right-hand sides of a stage to xmm0 .. xmm4, one after the other
// (the earlier ones stay live, saved around calls as any live value), then
// to dx (held in register dx).
bool RightHandSides(FormulaEmitter& f, Emitter& e, const std::array<const AstNodes*, 5>& trees,
                    const std::array<int, 5>& roots, int dx) {
  for (int k = 0; k < 5; ++k)
    if (!f.Formula(*trees[k], roots[k], k)) return false;
  for (int k = 0; k < 5; ++k) e.SseMem(kSd, kMovStore, k, dx, 8 * (k + 1));
  return true;
}

// xmm5 = h * xmm k, or +0 beyond the equations of the problem.
void Increment(Emitter& e, int k, int n) {
  if (k < n) {
    e.SseMem(kSd, kMovLoad, 5, RSP, kStepH);
    e.SseRR(kSd, kMul, 5, k);
  } else {
    e.SseRR(kPd, kXor, 5, 5);
  }
}

// fn(point, xs, inc, dx, h): the point in rbx, xs in r15, inc in r12, dx
// in r13, h in the frame above the save area, and a flag nobody reads for
// the routines that want one (r14).
constexpr std::int32_t kStageFrame = kSave + 16;  // keeps calls 16-byte aligned

bool GenerateStage(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
                   int n, StageKind kind, std::vector<std::uint8_t>& code) {
  Emitter e;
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
    const std::int32_t at = 8 * (k + 1);  // xs and inc are indexed from 1
    Increment(e, k, n);
    e.SseMem(kSd, kMovStore, 5, R12, at);
    if (kind == StageKind::Last) continue;
    if (kind == StageKind::Half) e.SseConst(kSd, kMul, 5, e.Constant(0.5));
    e.SseMem(kSd, kMovLoad, 6, R15, at);
    e.SseRR(kSd, kAdd, 6, 5);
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
// fn(point, oldRow, newRow, stage4, dx, context, h): the point in rbx,
// oldRow in r15, newRow in r12, stage4 in r13, dx in rbp, and in the frame
// above the save area h, h / 2, the flag for r14, xs, the increments of
// stages 1 .. 3 (each indexed 1 .. 5) and the context.
constexpr int kPointRegister = 10;
constexpr std::int32_t kStepHalfH = kStepH + 8;
constexpr std::int32_t kStepFlag = kStepH + 16;
constexpr std::int32_t kStepXs = kStepH + 24;
constexpr std::int32_t kStepInc = kStepXs + 48;
constexpr std::int32_t kStepContext = kStepInc + 3 * 48;
constexpr std::int32_t kStepFrame = kStepContext + 16;  // keeps calls 16-byte aligned

std::int32_t IncSlot(int stage, int k) { return kStepInc + 48 * stage + 8 * (k + 1); }

class StepWriter {
 public:
  StepWriter(int n, StoreFn store) : f_(e_, RBX, R14), n_(n), store_(store) {
    f_.LimitRegisters(kPointRegister);
    f_.KeepSlotIn(SlotT, kPointRegister);
    for (int k = 0; k < 5; ++k) f_.KeepSlotIn(SlotX1 + k, kPointRegister + 1 + k);
  }

  bool Write(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
             std::vector<std::uint8_t>& code) {
    Prologue();
    for (int stage = 0; stage < 4; ++stage) {
      if (store_) StoredValues();
      if (!RightHandSides(f_, e_, trees, roots, RBP)) return false;
      if (stage < 3) NextStagePoint(stage);
      else NewRow();
    }
    Epilogue();
    e_.Byte(0xC3);  // ret
    code = e_.Finish();
    return true;
  }

 private:
  void Prologue() {
    e_.Push(RBX);
    e_.Push(RBP);
    e_.Push(R12);
    e_.Push(R13);
    e_.Push(R14);
    e_.Push(R15);
    e_.AdjustStack(kStepFrame);
    e_.MovRR(RBX, RDI);
    e_.MovRR(R15, RSI);
    e_.MovRR(R12, RDX);
    e_.MovRR(R13, RCX);
    e_.MovRR(RBP, R8);
    e_.StoreStack(R9, kStepContext);
    e_.LeaStack(R14, kStepFlag);
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepH);
    e_.SseConst(kSd, kMul, 0, e_.Constant(0.5));  // h / 2
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepHalfH);
    e_.SseMem(kSd, kMovLoad, kPointRegister, RBX, kPointOffsets[SlotT]);
    for (int k = 0; k < 5; ++k) {
      const int x = kPointRegister + 1 + k;
      e_.SseMem(kSd, kMovLoad, x, RBX, XAt(k));
      e_.SseMem(kSd, kMovStore, x, RSP, kStepXs + 8 * (k + 1));
    }
  }

  void Epilogue() {
    e_.AdjustStack(-kStepFrame);
    e_.Pop(R15);
    e_.Pop(R14);
    e_.Pop(R13);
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
  // registers and in the point, and t after the first and the third.
  void NextStagePoint(int stage) {
    for (int k = 0; k < 5; ++k) {
      const int x = kPointRegister + 1 + k;
      Increment(e_, k, n_);
      e_.SseMem(kSd, kMovStore, 5, RSP, IncSlot(stage, k));
      if (stage < 2) e_.SseConst(kSd, kMul, 5, e_.Constant(0.5));
      e_.SseMem(kSd, kMovLoad, x, RSP, kStepXs + 8 * (k + 1));
      e_.SseRR(kSd, kAdd, x, 5);
      e_.SseMem(kSd, kMovStore, x, RBX, XAt(k));
    }
    if (stage == 1) return;
    e_.SseMem(kSd, kAdd, kPointRegister, RSP, kStepHalfH);
    e_.SseMem(kSd, kMovStore, kPointRegister, RBX, kPointOffsets[SlotT]);
  }

  // After stage 4: ((inc1 + 2 inc2) + 2 inc3 + inc4) / 6 + old into the new
  // row and the point, and the point of stage 4 into stage4.
  void NewRow() {
    for (int k = 0; k < 5; ++k) {
      const std::int32_t at = 8 * (k + 1);
      Increment(e_, k, n_);
      e_.SseMem(kSd, kMovLoad, 6, RSP, IncSlot(0, k));
      for (int stage = 1; stage <= 2; ++stage) {
        e_.SseConst(kSd, kMovLoad, 7, e_.Constant(2.0));
        e_.SseMem(kSd, kMul, 7, RSP, IncSlot(stage, k));
        e_.SseRR(kSd, kAdd, 6, 7);
      }
      e_.SseRR(kSd, kAdd, 6, 5);
      e_.SseConst(kSd, kDiv, 6, e_.Constant(6.0));
      e_.SseMem(kSd, kAdd, 6, R15, at);
      e_.SseMem(kSd, kMovStore, 6, R12, at);
      e_.SseMem(kSd, kMovStore, kPointRegister + 1 + k, R13, at);
      e_.SseMem(kSd, kMovStore, 6, RBX, XAt(k));
    }
  }

  Emitter e_;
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
