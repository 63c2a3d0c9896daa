#include "formula/nativecode.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formula/mathrules.h"

#if defined(__x86_64__) && (defined(__linux__) || defined(__FreeBSD__) || defined(__APPLE__))
#define WQUELM_NATIVE_X64 1
#include <sys/mman.h>
#include <unistd.h>
#endif

NativeCode::NativeCode(void* memory, std::size_t size)
    : memory_(memory), size_(size), function_(nullptr) {
  std::memcpy(&function_, &memory_, sizeof function_);  // code starts at the first byte
}

NativeCode::~NativeCode() {
#ifdef WQUELM_NATIVE_X64
  munmap(memory_, size_);
#endif
}

#ifdef WQUELM_NATIVE_X64
namespace {

// Read once: the choice holds for the whole process.
bool SwitchedOff() {
  static const bool off = [] {
    const char* v = std::getenv("WQUELM_NO_JIT");
    return v != nullptr && v[0] != '\0' && !(v[0] == '0' && v[1] == '\0');
  }();
  return off;
}

// Set by the first refusal of executable memory. A hardened kernel logs
// every refusal, so after one the process never asks again.
std::atomic<bool> executableRefused{false};

}  // namespace
#endif

bool NativeCodeEnabled() {
#ifdef WQUELM_NATIVE_X64
  return !SwitchedOff() && !executableRefused.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

#ifndef WQUELM_NATIVE_X64

std::unique_ptr<NativeCode> GenerateNativeCode(const AstNodes&, int, const SlotOffsets&) {
  return nullptr;
}

std::unique_ptr<NativeCode> GenerateStageCode(const std::array<const AstNodes*, 5>&,
                                              const std::array<int, 5>&, int, StageKind,
                                              const StageLayout&) {
  return nullptr;
}

std::unique_ptr<NativeCode> GenerateStepCode(const std::array<const AstNodes*, 5>&,
                                             const std::array<int, 5>&, int,
                                             const StageLayout&) {
  return nullptr;
}

#else

namespace {

// BEGIN routines the code calls: the shared arithmetic behind plain calls
double HAtan(double x) { return FnAtan(x); }
double HTan(double x) { return FnTan(x); }
double HCos(double x) { return FnCos(x); }
double HSin(double x) { return FnSin(x); }
double HInt(double x) { return FnInt(x); }
double HAcos(double x, bool* u) { return FnAcos(x, *u); }
double HAsin(double x, bool* u) { return FnAsin(x, *u); }
double HExp(double x, bool* u) { return FnExp(x, *u); }
double HLn(double x, bool* u) { return FnLn(x, *u); }
double HLog(double x, bool* u) { return FnLog(x, *u); }
double HRound(double x, bool* u) { return FnRound(x, *u); }
double HSqr(double x, bool* u) { return FnSqr(x, *u); }
double HTrunc(double x, bool* u) { return FnTrunc(x, *u); }
double HFac(double x, bool* u) { return FnFac(x, *u); }
double HUnitStep(double x, double tres) { return FnUnitStep(x, tres); }
double HPower(double b, double e, bool* u) { return PowerRule(b, e, *u); }
double HPowerInt(double b, std::int64_t n, bool* u) { return PowerInt(b, n, *u); }

using Pure = double (*)(double);
using Checked = double (*)(double, bool*);

Pure PureRoutine(FuncId f) {
  switch (f) {
    case FuncId::Atan: return &HAtan;
    case FuncId::Tan: return &HTan;
    case FuncId::Cos: return &HCos;
    case FuncId::Sin: return &HSin;
    case FuncId::Int: return &HInt;
    default: return nullptr;
  }
}

Checked CheckedRoutine(FuncId f) {
  switch (f) {
    case FuncId::Acos: return &HAcos;
    case FuncId::Asin: return &HAsin;
    case FuncId::Exp: return &HExp;
    case FuncId::Ln: return &HLn;
    case FuncId::Log: return &HLog;
    case FuncId::Round: return &HRound;
    case FuncId::Sqr: return &HSqr;
    case FuncId::Trunc: return &HTrunc;
    case FuncId::Fac: return &HFac;
    default: return nullptr;
  }
}

template <class F>
std::uint64_t Address(F* f) {
  return reinterpret_cast<std::uint64_t>(f);
}
// END routines

// BEGIN x86-64 encoding
enum Gpr : int {
  RAX = 0, RCX = 1, RDX = 2, RBX = 3, RSP = 4, RSI = 6, RDI = 7, R8 = 8, R12 = 12, R13 = 13, R14 = 14,
  R15 = 15,
};
enum Cond : int { kAboveOrEqual = 0x3, kNotEqual = 0x5, kAbove = 0x7, kParity = 0xA };

// SSE2 opcodes (after 0F) and their mandatory prefixes.
constexpr int kSd = 0xF2, kPd = 0x66;
constexpr int kMovLoad = 0x10, kMovStore = 0x11, kMovApd = 0x28, kSqrt = 0x51, kAnd = 0x54, kXor = 0x57,
              kAdd = 0x58, kMul = 0x59, kSub = 0x5C, kDiv = 0x5E, kUcomi = 0x2E;

constexpr std::uint64_t kSignMask = 0x8000000000000000u;
constexpr std::uint64_t kAbsMask = 0x7FFFFFFFFFFFFFFFu;

class Emitter {
 public:
  void Byte(int b) { code_.push_back(static_cast<std::uint8_t>(b)); }
  void Int32(std::int32_t v) {
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    for (int i = 0; i < 4; ++i) Byte(static_cast<int>((u >> (8 * i)) & 0xFF));
  }
  void Int64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<int>((v >> (8 * i)) & 0xFF));
  }

  // op xmm(reg), xmm(rm)
  void SseRR(int prefix, int op, int reg, int rm) {
    Byte(prefix);
    Rex(false, reg, rm);
    Byte(0x0F);
    Byte(op);
    Byte(0xC0 | ((reg & 7) << 3) | (rm & 7));
  }
  // op xmm(reg), [base + disp]
  void SseMem(int prefix, int op, int reg, int base, std::int32_t disp) {
    Byte(prefix);
    Rex(false, reg, base);
    Byte(0x0F);
    Byte(op);
    Byte(0x80 | ((reg & 7) << 3) | (base & 7));
    if ((base & 7) == RSP) Byte(0x24);
    Int32(disp);
  }
  // op xmm(reg), [constant]
  void SseConst(int prefix, int op, int reg, int constant) {
    Byte(prefix);
    Rex(false, reg, 0);
    Byte(0x0F);
    Byte(op);
    Byte(((reg & 7) << 3) | 5);  // RIP-relative
    fixups_.push_back({code_.size(), constant});
    Int32(0);
  }

  // A pool entry of 16 bytes, aligned, so it also serves packed operands.
  int Constant(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Pool(bits, 0);
  }
  int Mask(std::uint64_t m) { return Pool(m, m); }

  // Conditional jump forward; Bind() sets its target to the current place.
  std::size_t Jump(Cond c) {
    Byte(0x0F);
    Byte(0x80 | c);
    Int32(0);
    return code_.size() - 4;
  }
  void Bind(std::size_t at) {
    const auto rel = static_cast<std::int32_t>(code_.size() - (at + 4));
    std::memcpy(&code_[at], &rel, 4);
  }

  // mov byte [reg], 1
  void SetByte(int reg) {
    if (reg >= 8) Byte(0x41);
    Byte(0xC6);
    Byte(reg & 7);
    Byte(1);
  }
  // mov dst, src (64-bit general registers)
  void MovRR(int dst, int src) {
    Rex(true, src, dst);
    Byte(0x89);
    Byte(0xC0 | ((src & 7) << 3) | (dst & 7));
  }
  void MovImm(int dst, std::uint64_t v) {
    Rex(true, 0, dst);
    Byte(0xB8 | (dst & 7));
    Int64(v);
  }
  void Push(int reg) {
    if (reg >= 8) Byte(0x41);
    Byte(0x50 | (reg & 7));
  }
  void Pop(int reg) {
    if (reg >= 8) Byte(0x41);
    Byte(0x58 | (reg & 7));
  }
  // sub rsp, n / add rsp, n
  void AdjustStack(std::int32_t n) {
    Byte(0x48);
    Byte(0x81);
    Byte(n > 0 ? 0xEC : 0xC4);
    Int32(n > 0 ? n : -n);
  }
  // lea dst, [rsp + disp]; mov [rsp + disp], src; mov dst, [rsp + disp]
  // (64-bit general registers)
  void LeaStack(int dst, std::int32_t disp) { StackOperand(0x8D, dst, disp); }
  void StoreStack(int src, std::int32_t disp) { StackOperand(0x89, src, disp); }
  void LoadStack(int dst, std::int32_t disp) { StackOperand(0x8B, dst, disp); }
  // opcode with reg and the operand [rsp + disp32] (ModRM mod 10, SIB base rsp)
  void StackOperand(std::uint8_t opcode, int reg, std::int32_t disp) {
    Rex(true, reg, RSP);
    Byte(opcode);
    Byte(0x80 | ((reg & 7) << 3) | RSP);
    Byte(0x24);
    Int32(disp);
  }
  void CallAbsolute(std::uint64_t target) {
    MovImm(RAX, target);
    Byte(0xFF);
    Byte(0xD0);  // call rax
  }

  // Code, then the constant pool at the next multiple of 16.
  std::vector<std::uint8_t> Finish() {
    while (code_.size() % 16 != 0) Byte(0xCC);
    const std::size_t poolStart = code_.size();
    for (const auto& entry : pool_) {
      Int64(entry[0]);
      Int64(entry[1]);
    }
    for (const Fixup& f : fixups_) {
      const auto rel = static_cast<std::int32_t>(poolStart + 16 * static_cast<std::size_t>(f.Constant) -
                                                 (f.At + 4));
      std::memcpy(&code_[f.At], &rel, 4);
    }
    return std::move(code_);
  }

 private:
  struct Fixup {
    std::size_t At;
    int Constant;
  };

  void Rex(bool wide, int reg, int rm) {
    const int rex = 0x40 | (wide ? 8 : 0) | (((reg >> 3) & 1) << 2) | ((rm >> 3) & 1);
    if (rex != 0x40) Byte(rex);
  }

  int Pool(std::uint64_t lo, std::uint64_t hi) {
    for (std::size_t i = 0; i < pool_.size(); ++i)
      if (pool_[i][0] == lo && pool_[i][1] == hi) return static_cast<int>(i);
    pool_.push_back({lo, hi});
    return static_cast<int>(pool_.size()) - 1;
  }

  std::vector<std::uint8_t> code_;
  std::vector<Fixup> fixups_;
  std::vector<std::array<std::uint64_t, 2>> pool_;
};
// END x86-64 encoding

// BEGIN code generation
// Gen(i, r) leaves the value of subtree i in xmm r; xmm 0 .. r-1 hold values
// still needed. A call clobbers every xmm register, so those are saved in
// the frame around it. Operands keep the parser's order (left operand as
// destination), which is what decides the outcome when both are NaN.
constexpr std::array<int, kSlotCount> FilledWith(int v) {
  std::array<int, kSlotCount> a{};
  for (int& x : a) x = v;
  return a;
}

class Generator {
 public:
  Generator(const AstNodes& ast, const SlotOffsets& offsets) : ast_(&ast), offsets_(offsets) {}

  // The stage function of GenerateStageCode: the right-hand sides go to
  // xmm0 .. xmm4 one after the other (the earlier ones stay live, saved
  // around calls as any live value), then to DX, inc and CurX.
  bool GenerateStage(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
                     int n, StageKind kind, std::int32_t dx1, std::vector<std::uint8_t>& code) {
    hasCalls_ = true;
    base_ = RBX;
    flag_ = R14;
    StagePrologue();
    for (int k = 0; k < 5; ++k) {
      ast_ = trees[k];
      Gen(roots[k], k);
      if (failed_) return false;
    }
    for (int k = 0; k < 5; ++k) e_.SseMem(kSd, kMovStore, k, RBX, dx1 + 8 * k);
    for (int k = 0; k < 5; ++k) {
      const std::int32_t at = 8 * (k + 1);  // xs and inc are indexed from 1
      Increment(k, n);
      e_.SseMem(kSd, kMovStore, 5, R12, at);
      if (kind == StageKind::Last) continue;
      if (kind == StageKind::Half) e_.SseConst(kSd, kMul, 5, e_.Constant(0.5));
      e_.SseMem(kSd, kMovLoad, 6, R15, at);
      e_.SseRR(kSd, kAdd, 6, 5);
      e_.SseMem(kSd, kMovStore, 6, RBX, offsets_[SlotX1 + k]);
    }
    StageEpilogue();
    e_.Byte(0xC3);  // ret
    code = e_.Finish();
    return true;
  }

  // The step function of GenerateStepCode. t lives in xmm10 and x1 .. x5 in
  // xmm11 .. xmm15 (saved around calls with the live values), so formulas
  // get xmm0 .. xmm9; the right-hand sides of a stage go to xmm0 .. xmm4.
  bool GenerateStep(const std::array<const AstNodes*, 5>& trees, const std::array<int, 5>& roots,
                    int n, const StageLayout& layout, std::vector<std::uint8_t>& code) {
    const std::int32_t dx1 = layout.Dx1;
    hasCalls_ = true;
    base_ = RBX;
    flag_ = R14;
    regLimit_ = kPointRegister;
    slotRegister_.fill(-1);
    slotRegister_[SlotT] = kPointRegister;
    for (int k = 0; k < 5; ++k) slotRegister_[SlotX1 + k] = kPointRegister + 1 + k;
    StepPrologue();
    for (int stage = 0; stage < 4; ++stage) {
      if (layout.Stored) StoredValues(layout.Stored);
      for (int k = 0; k < 5; ++k) {
        ast_ = trees[k];
        Gen(roots[k], k);
        if (failed_) return false;
      }
      for (int k = 0; k < 5; ++k) e_.SseMem(kSd, kMovStore, k, RBX, dx1 + 8 * k);
      if (stage < 3) NextStagePoint(stage, n);
      else NewRow(n);
    }
    StepEpilogue();
    e_.Byte(0xC3);  // ret
    code = e_.Finish();
    return true;
  }

  bool Generate(int root, std::vector<std::uint8_t>& code) {
    hasCalls_ = NeedsCall(root);
    base_ = hasCalls_ ? RBX : RDI;
    flag_ = hasCalls_ ? R14 : RSI;
    if (hasCalls_) Prologue();
    Gen(root, 0);
    if (failed_) return false;
    if (hasCalls_) Epilogue();
    e_.Byte(0xC3);  // ret
    code = e_.Finish();
    return true;
  }

 private:
  static constexpr int kRegisters = 16;
  static constexpr std::int32_t kFrame = 8 * kRegisters + 8;  // keeps calls 16-byte aligned

  bool NeedsCall(int i) const {
    const Ast& a = (*ast_)[i];
    switch (a.Kind) {
      case Ast::Op::Const: case Ast::Op::Slot: return false;
      case Ast::Op::Neg: return NeedsCall(a.A);
      case Ast::Op::Pow:
        if (!IsSquare(a)) return true;
        return NeedsCall(a.A);
      case Ast::Op::Func:
        if (a.Func != FuncId::Abs && a.Func != FuncId::Sqrt && a.Func != FuncId::Y &&
            a.Func != FuncId::Z)
          return true;
        return NeedsCall(a.A);
      default: return NeedsCall(a.A) || NeedsCall(a.B);
    }
  }

  bool IsSquare(const Ast& a) const {
    const Ast& e = (*ast_)[a.B];
    return e.Kind == Ast::Op::Const && e.Value == 2;
  }

  void Prologue() {
    e_.Byte(0x53);  // push rbx
    e_.Byte(0x41);
    e_.Byte(0x56);  // push r14
    e_.Byte(0x48);
    e_.Byte(0x81);
    e_.Byte(0xEC);
    e_.Int32(kFrame);  // sub rsp, kFrame
    e_.MovRR(RBX, RDI);
    e_.MovRR(R14, RSI);
  }

  // h lies just above the saved registers in the frames of both a stage and
  // a step, where Increment finds it.
  static constexpr std::int32_t kStepH = 8 * kRegisters;

  // fn(state, xs, inc, h): the state in rbx, xs in r15, inc in r12, h in
  // the frame above the saved registers, and a flag nobody reads for the
  // routines that want one (r14).
  static constexpr std::int32_t kStageFrame = 8 * kRegisters + 24;  // keeps calls 16-byte aligned

  void StagePrologue() {
    e_.Push(RBX);
    e_.Push(R12);
    e_.Push(R14);
    e_.Push(R15);
    e_.AdjustStack(kStageFrame);
    e_.MovRR(RBX, RDI);
    e_.MovRR(R15, RSI);
    e_.MovRR(R12, RDX);
    e_.LeaStack(R14, kStepH + 8);
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepH);
  }

  // fn(state, oldRow, newRow, stage4, h): state in rbx, oldRow in r15,
  // newRow in r12, stage4 in r13, and in the frame above the saved
  // registers h, h / 2, the flag for r14, xs and the increments of stages
  // 1 .. 3 (each indexed 1 .. 5).
  static constexpr int kPointRegister = 10;
  static constexpr std::int32_t kStepHalfH = kStepH + 8;
  static constexpr std::int32_t kStepFlag = kStepH + 16;
  static constexpr std::int32_t kStepXs = kStepH + 24;
  static constexpr std::int32_t kStepInc = kStepXs + 48;
  static constexpr std::int32_t kStepFrame = kStepInc + 3 * 48 + 8;  // keeps calls 16-byte aligned

  // The step's context, in what was the frame's padding.
  static constexpr std::int32_t kStepContext = kStepInc + 3 * 48;
  static_assert(kStepContext + 8 <= kStepFrame);

  // The stored values of a stage, by a call with the point's registers saved.
  void StoredValues(void (*stored)(void*)) {
    Save(0);
    e_.LoadStack(RDI, kStepContext);
    e_.CallAbsolute(Address(stored));
    Result(0);
  }

  static std::int32_t IncSlot(int stage, int k) { return kStepInc + 48 * stage + 8 * (k + 1); }

  void StepPrologue() {
    e_.Push(RBX);
    e_.Push(R12);
    e_.Push(R13);
    e_.Push(R14);
    e_.Push(R15);
    e_.AdjustStack(kStepFrame);
    e_.MovRR(RBX, RDI);
    e_.MovRR(R15, RSI);
    e_.MovRR(R12, RDX);
    e_.MovRR(R13, RCX);
    e_.StoreStack(R8, kStepContext);
    e_.LeaStack(R14, kStepFlag);
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepH);
    e_.SseConst(kSd, kMul, 0, e_.Constant(0.5));  // h / 2
    e_.SseMem(kSd, kMovStore, 0, RSP, kStepHalfH);
    e_.SseMem(kSd, kMovLoad, kPointRegister, RBX, offsets_[SlotT]);
    for (int k = 0; k < 5; ++k) {
      const int x = kPointRegister + 1 + k;
      e_.SseMem(kSd, kMovLoad, x, RBX, offsets_[SlotX1 + k]);
      e_.SseMem(kSd, kMovStore, x, RSP, kStepXs + 8 * (k + 1));
    }
  }

  void StepEpilogue() {
    e_.AdjustStack(-kStepFrame);
    e_.Pop(R15);
    e_.Pop(R14);
    e_.Pop(R13);
    e_.Pop(R12);
    e_.Pop(RBX);
  }

  // xmm5 = h * xmm k, or +0 beyond the equations of the problem.
  void Increment(int k, int n) {
    if (k < n) {
      e_.SseMem(kSd, kMovLoad, 5, RSP, kStepH);
      e_.SseRR(kSd, kMul, 5, k);
    } else {
      e_.SseRR(kPd, kXor, 5, 5);
    }
  }

  // After stage 1, 2 or 3: the increments kept, the point moved on in its
  // registers and in CurX, and t after the first and the third.
  void NextStagePoint(int stage, int n) {
    for (int k = 0; k < 5; ++k) {
      const int x = kPointRegister + 1 + k;
      Increment(k, n);
      e_.SseMem(kSd, kMovStore, 5, RSP, IncSlot(stage, k));
      if (stage < 2) e_.SseConst(kSd, kMul, 5, e_.Constant(0.5));
      e_.SseMem(kSd, kMovLoad, x, RSP, kStepXs + 8 * (k + 1));
      e_.SseRR(kSd, kAdd, x, 5);
      e_.SseMem(kSd, kMovStore, x, RBX, offsets_[SlotX1 + k]);
    }
    if (stage == 1) return;
    e_.SseMem(kSd, kAdd, kPointRegister, RSP, kStepHalfH);
    e_.SseMem(kSd, kMovStore, kPointRegister, RBX, offsets_[SlotT]);
  }

  // After stage 4: ((inc1 + 2 inc2) + 2 inc3 + inc4) / 6 + old into the new
  // row and CurX, and the point of stage 4 into stage4.
  void NewRow(int n) {
    for (int k = 0; k < 5; ++k) {
      const std::int32_t at = 8 * (k + 1);
      Increment(k, n);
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
      e_.SseMem(kSd, kMovStore, 6, RBX, offsets_[SlotX1 + k]);
    }
  }

  void StageEpilogue() {
    e_.AdjustStack(-kStageFrame);
    e_.Pop(R15);
    e_.Pop(R14);
    e_.Pop(R12);
    e_.Pop(RBX);
  }

  void Epilogue() {
    e_.Byte(0x48);
    e_.Byte(0x81);
    e_.Byte(0xC4);
    e_.Int32(kFrame);  // add rsp, kFrame
    e_.Byte(0x41);
    e_.Byte(0x5E);  // pop r14
    e_.Byte(0x5B);  // pop rbx
  }

  void Gen(int i, int r) {
    if (r >= regLimit_) {
      failed_ = true;
      return;
    }
    const Ast& a = (*ast_)[i];
    switch (a.Kind) {
      case Ast::Op::Const: e_.SseConst(kSd, kMovLoad, r, e_.Constant(a.Value)); break;
      case Ast::Op::Slot:
        if (slotRegister_[a.SlotId] >= 0) e_.SseRR(kPd, kMovApd, r, slotRegister_[a.SlotId]);
        else e_.SseMem(kSd, kMovLoad, r, base_, offsets_[a.SlotId]);
        break;
      case Ast::Op::Neg:
        Gen(a.A, r);
        e_.SseConst(kPd, kXor, r, e_.Mask(kSignMask));
        break;
      case Ast::Op::Add: Arith(kAdd, a, r); break;
      case Ast::Op::Sub: Arith(kSub, a, r); break;
      case Ast::Op::Mul: Arith(kMul, a, r); break;
      case Ast::Op::Div: Divide(a, r); break;
      case Ast::Op::Pow: Power(a, r); break;
      case Ast::Op::Func: Function(a, r); break;
    }
  }

  // xmm r = xmm r op (subtree b), with a constant or a slot as a memory operand.
  void Operand(int op, int b, int r) {
    const Ast& x = (*ast_)[b];
    if (x.Kind == Ast::Op::Const) {
      e_.SseConst(kSd, op, r, e_.Constant(x.Value));
    } else if (x.Kind == Ast::Op::Slot && slotRegister_[x.SlotId] >= 0) {
      e_.SseRR(kSd, op, r, slotRegister_[x.SlotId]);
    } else if (x.Kind == Ast::Op::Slot) {
      e_.SseMem(kSd, op, r, base_, offsets_[x.SlotId]);
    } else {
      Gen(b, r + 1);
      e_.SseRR(kSd, op, r, r + 1);
    }
  }

  void Arith(int op, const Ast& a, int r) {
    Gen(a.A, r);
    Operand(op, a.B, r);
  }

  void Divide(const Ast& a, int r) {
    const Ast& d = (*ast_)[a.B];
    if (d.Kind == Ast::Op::Const && d.Value != 0) {
      double reciprocal = 0;
      Gen(a.A, r);
      if (ExactReciprocal(d.Value, reciprocal)) e_.SseConst(kSd, kMul, r, e_.Constant(reciprocal));
      else e_.SseConst(kSd, kDiv, r, e_.Constant(d.Value));
      return;
    }
    Gen(a.A, r);
    Gen(a.B, r + 1);
    // A divisor equal to 0 (not unordered) sets the flag.
    e_.SseConst(kPd, kUcomi, r + 1, e_.Constant(0.0));
    const std::size_t unordered = e_.Jump(kParity);
    const std::size_t nonzero = e_.Jump(kNotEqual);
    e_.SetByte(flag_);
    e_.Bind(unordered);
    e_.Bind(nonzero);
    e_.SseRR(kSd, kDiv, r, r + 1);
  }

  void Power(const Ast& a, int r) {
    const Ast& e = (*ast_)[a.B];
    Gen(a.A, r);
    if (IsSquare(a)) {
      e_.SseRR(kSd, kMul, r, r);  // (1 * x) * x
      return;
    }
    if (e.Kind == Ast::Op::Const && IsLoopExponent(e.Value)) {
      Save(r);
      ArgumentToXmm0(r);
      e_.MovImm(RDI, static_cast<std::uint64_t>(static_cast<std::int64_t>(e.Value)));
      e_.MovRR(RSI, R14);
      e_.CallAbsolute(Address(&HPowerInt));
      Result(r);
      return;
    }
    Gen(a.B, r + 1);
    Save(r);
    ArgumentToXmm0(r);
    if (r + 1 != 1) e_.SseRR(kSd, kMovLoad, 1, r + 1);
    e_.MovRR(RDI, R14);
    e_.CallAbsolute(Address(&HPower));
    Result(r);
  }

  void Function(const Ast& a, int r) {
    Gen(a.A, r);
    switch (a.Func) {
      case FuncId::Abs:
        e_.SseConst(kPd, kAnd, r, e_.Mask(kAbsMask));
        return;
      case FuncId::Sqrt: {
        // Below 0 (not unordered) sets the flag; the value is then unused.
        e_.SseConst(kPd, kUcomi, r, e_.Constant(0.0));
        const std::size_t unordered = e_.Jump(kParity);
        const std::size_t notBelow = e_.Jump(kAboveOrEqual);
        e_.SetByte(flag_);
        e_.Bind(unordered);
        e_.Bind(notBelow);
        e_.SseRR(kSd, kSqrt, r, r);
        return;
      }
      case FuncId::Y:
        e_.SseMem(kSd, kMovLoad, r, base_, offsets_[SlotY]);
        return;
      case FuncId::Z:
        e_.SseMem(kSd, kMovLoad, r, base_, offsets_[SlotZ]);
        return;
      case FuncId::U:
        Save(r);
        ArgumentToXmm0(r);
        e_.SseMem(kSd, kMovLoad, 1, RBX, offsets_[SlotTRes]);
        e_.CallAbsolute(Address(&HUnitStep));
        Result(r);
        return;
      default:
        break;
    }
    Save(r);
    ArgumentToXmm0(r);
    if (Pure f = PureRoutine(a.Func)) {
      e_.CallAbsolute(Address(f));
    } else {
      e_.MovRR(RDI, R14);
      e_.CallAbsolute(Address(CheckedRoutine(a.Func)));
    }
    Result(r);
  }

  // Around a call: the live registers 0 .. r-1 go to the frame and back,
  // and so do the registers that hold slots.
  void Save(int r) {
    for (int k = 0; k < r; ++k) e_.SseMem(kSd, kMovStore, k, RSP, 8 * k);
    for (int k = regLimit_; k < kRegisters; ++k) e_.SseMem(kSd, kMovStore, k, RSP, 8 * k);
  }
  void ArgumentToXmm0(int r) {
    if (r != 0) e_.SseRR(kSd, kMovLoad, 0, r);
  }
  void Result(int r) {
    if (r != 0) e_.SseRR(kSd, kMovLoad, r, 0);
    for (int k = 0; k < r; ++k) e_.SseMem(kSd, kMovLoad, k, RSP, 8 * k);
    for (int k = regLimit_; k < kRegisters; ++k) e_.SseMem(kSd, kMovLoad, k, RSP, 8 * k);
  }

  const AstNodes* ast_;  // the tree being generated
  const SlotOffsets& offsets_;
  Emitter e_;
  bool hasCalls_ = false;
  bool failed_ = false;
  int regLimit_ = kRegisters;  // registers formulas may use: 0 .. regLimit_-1
  std::array<int, kSlotCount> slotRegister_ = FilledWith(-1);  // a slot's register, or -1
  int base_ = RDI;
  int flag_ = RSI;
};
// END code generation

}  // namespace

namespace {

// The code in pages of its own, executable and no longer writable.
std::unique_ptr<NativeCode> Executable(const std::vector<std::uint8_t>& code) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t size = (code.size() + page - 1) / page * page;
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  std::memcpy(memory, code.data(), code.size());
  if (mprotect(memory, size, PROT_READ | PROT_EXEC) != 0) {
    executableRefused.store(true, std::memory_order_relaxed);
    munmap(memory, size);
    return nullptr;
  }
  return std::make_unique<NativeCode>(memory, size);
}

}  // namespace

std::unique_ptr<NativeCode> GenerateNativeCode(const AstNodes& ast, int root,
                                               const SlotOffsets& offsets) {
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  if (!Generator(ast, offsets).Generate(root, code)) return nullptr;
  return Executable(code);
}

std::unique_ptr<NativeCode> GenerateStageCode(const std::array<const AstNodes*, 5>& trees,
                                              const std::array<int, 5>& roots, int n,
                                              StageKind kind, const StageLayout& layout) {
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  if (!Generator(*trees[0], layout.Slots).GenerateStage(trees, roots, n, kind, layout.Dx1, code))
    return nullptr;
  return Executable(code);
}

std::unique_ptr<NativeCode> GenerateStepCode(const std::array<const AstNodes*, 5>& trees,
                                             const std::array<int, 5>& roots, int n,
                                             const StageLayout& layout) {
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  if (!Generator(*trees[0], layout.Slots).GenerateStep(trees, roots, n, layout, code))
    return nullptr;
  return Executable(code);
}

#endif
