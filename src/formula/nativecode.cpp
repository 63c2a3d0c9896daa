/*
 * Turns a formula's syntax tree into x64 machine code and makes it callable. FormulaEmitter walks
 * the tree and leaves each subtree's value in an xmm register. It does +, -, *, /, negation, abs,
 * sqrt, squares, Y and Z inline, and calls the shared rules of mathrules.h for the rest, saving
 * live registers in the frame around each call. GenerateFormula wraps this as a function fn(point,
 * undefined), and MakeExecutable copies its bytes into fresh pages that it turns read-and-execute.
 * NativeCode owns those pages. Whenever native code is unavailable, nullptr comes back and callers
 * must use the node tree.
 */
#include "formula/nativecode.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "formula/formulaemitter.h"
#include "formula/mathrules.h"

#if defined(__x86_64__) && (defined(__linux__) || defined(__FreeBSD__) || defined(__APPLE__))
#define WQUELM_NATIVE_X64 1
#include <sys/mman.h>
#include <unistd.h>
#endif

NativeCode::NativeCode(void* memory, std::size_t size)
    : memory_(memory), size_(size), function_(nullptr) {
  // Copies the pointer's bits into the function pointer instead of casting between object and
  // function pointer types.
  std::memcpy(&function_, &memory_, sizeof function_);  // code starts at the first byte
}

NativeCode::~NativeCode() {
#ifdef WQUELM_NATIVE_X64
  // size_ is the page-rounded length that MakeExecutable mapped.
  munmap(memory_, size_);
#endif
}

#ifdef WQUELM_NATIVE_X64
namespace {

// Read once: the choice holds for the whole process.
bool SwitchedOff() {
  static const bool off = [] {
    const char* v = std::getenv("WQUELM_NO_JIT");
    // Any non-empty value except exactly "0" switches the code off: "1", "00" and "no" do, while
    // "" and "0" do not. v[1] is read only when v[0] is '0', so it is within the string.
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
  // Relaxed order suffices: the flag only stops later attempts, and an attempt that is refused
  // just returns nullptr.
  return !SwitchedOff() && !executableRefused.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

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

// Null for any function not listed; Function then takes CheckedRoutine. Abs, Sqrt, Y, Z and U
// never reach either lookup.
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

using namespace x64;

// FilledWith(-1) starts every slot as read from the point in memory, not from a kept register.
constexpr std::array<int, kSlotCount> FilledWith(int v) {
  std::array<int, kSlotCount> a{};
  for (int& x : a) x = v;
  return a;
}

}  // namespace

// Gen(i, r) leaves the value of subtree i in xmm r; xmm 0 .. r-1 hold values
// still needed. A call clobbers every xmm register, so those are saved in
// the frame around it. Operands keep the parser's order (left operand as
// destination), which is what decides the outcome when both are NaN.
FormulaEmitter::FormulaEmitter(Emitter& e, int base, int flag, const SlotOffsets& offsets)
    : e_(e), offsets_(offsets), base_(base), flag_(flag), slotRegister_(FilledWith(-1)) {}

// failed_ is reset here, so one emitter can generate several formulas in a row.
bool FormulaEmitter::Formula(const AstNodes& ast, int root, int r) {
  ast_ = &ast;
  failed_ = false;
  Gen(root, r);
  return !failed_;
}

bool FormulaEmitter::NeedsCall(const AstNodes& ast, int root) {
  ast_ = &ast;
  return CallsIn(root);
}

// Must match what Gen emits: a power calls a routine unless IsSquare holds, and of the functions
// only Abs, Sqrt, Y and Z are inline. The argument of Y and Z is still generated, so it is still
// searched.
bool FormulaEmitter::CallsIn(int i) const {
  const Ast& a = (*ast_)[i];
  switch (a.Kind) {
    case Ast::Op::Const: case Ast::Op::Slot: return false;
    case Ast::Op::Neg: return CallsIn(a.A);
    case Ast::Op::Pow:
      if (!IsSquare(a)) return true;
      return CallsIn(a.A);
    case Ast::Op::Func:
      if (a.Func != FuncId::Abs && a.Func != FuncId::Sqrt && a.Func != FuncId::Y &&
          a.Func != FuncId::Z)
        return true;
      return CallsIn(a.A);
    default: return CallsIn(a.A) || CallsIn(a.B);
  }
}

bool FormulaEmitter::IsSquare(const Ast& a) const {
  const Ast& e = (*ast_)[a.B];
  return e.Kind == Ast::Op::Const && e.Value == 2;
}

void FormulaEmitter::Gen(int i, int r) {
  // No register is left for this subtree: nothing more is emitted for it, and Formula reports
  // false.
  if (r >= regLimit_) {
    failed_ = true;
    return;
  }
  const Ast& a = (*ast_)[i];
  switch (a.Kind) {
    case Ast::Op::Const: e_.SseConst(kSd, kMovLoad, r, e_.Constant(a.Value)); break;
    case Ast::Op::Slot:
      // movapd copies the whole kept register; only its low double is used.
      if (slotRegister_[a.SlotId] >= 0) e_.SseRR(kPd, kMovApd, r, slotRegister_[a.SlotId]);
      else e_.SseMem(kSd, kMovLoad, r, base_, offsets_[a.SlotId]);
      break;
    case Ast::Op::Neg:
      Gen(a.A, r);
      // Flips the sign bit by xor rather than computing 0 - x, so -(0) gives -0, where 0 - 0 would
      // give +0.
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
void FormulaEmitter::Operand(int op, int b, int r) {
  const Ast& x = (*ast_)[b];
  // A constant or slot on the right is used as a direct operand, so x + 1 needs only xmm r, not r
  // + 1.
  if (x.Kind == Ast::Op::Const) {
    e_.SseConst(kSd, op, r, e_.Constant(x.Value));
  } else if (x.Kind == Ast::Op::Slot && slotRegister_[x.SlotId] >= 0) {
    e_.SseRR(kSd, op, r, slotRegister_[x.SlotId]);
  } else if (x.Kind == Ast::Op::Slot) {
    e_.SseMem(kSd, op, r, base_, offsets_[x.SlotId]);
  } else {
    // Any other right operand is computed one register up, leaving xmm r untouched.
    Gen(b, r + 1);
    e_.SseRR(kSd, op, r, r + 1);
  }
}

void FormulaEmitter::Arith(int op, const Ast& a, int r) {
  Gen(a.A, r);
  Operand(op, a.B, r);
}

void FormulaEmitter::Divide(const Ast& a, int r) {
  const Ast& d = (*ast_)[a.B];
  // A nonzero constant divisor cannot set the flag, so no test is emitted. A power of two such as
  // 4 becomes x * 0.25, which rounds identically. A constant 0 takes the general path, which sets
  // the flag.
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

void FormulaEmitter::Power(const Ast& a, int r) {
  const Ast& e = (*ast_)[a.B];
  Gen(a.A, r);
  if (IsSquare(a)) {
    e_.SseRR(kSd, kMul, r, r);  // (1 * x) * x
    return;
  }
  // An integral constant exponent below 2^31 in magnitude goes to HPowerInt: base in xmm0,
  // exponent in rdi, flag address in rsi, as the System V order for (double, int64, bool*)
  // requires.
  if (e.Kind == Ast::Op::Const && IsLoopExponent(e.Value)) {
    Save(r);
    ArgumentToXmm0(r);
    e_.MovImm(RDI, static_cast<std::uint64_t>(static_cast<std::int64_t>(e.Value)));
    e_.MovRR(RSI, flag_);
    e_.CallAbsolute(Address(&HPowerInt));
    Result(r);
    return;
  }
  // The exponent is computed before the save, so it travels in the save area like any live value,
  // then goes to xmm1 as the second double argument.
  Gen(a.B, r + 1);
  Save(r);
  ArgumentToXmm0(r);
  if (r + 1 != 1) e_.SseRR(kSd, kMovLoad, 1, r + 1);
  e_.MovRR(RDI, flag_);
  e_.CallAbsolute(Address(&HPower));
  Result(r);
}

void FormulaEmitter::Function(const Ast& a, int r) {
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
      // U's second argument, TRes, is read from the point. Evaluator::Point refreshes that copy
      // before native code runs.
      e_.SseMem(kSd, kMovLoad, 1, base_, offsets_[SlotTRes]);
      e_.CallAbsolute(Address(&HUnitStep));
      Result(r);
      return;
    default:
      break;
  }
  Save(r);
  ArgumentToXmm0(r);
  // Pure routines take only the argument; checked ones also take the flag address in rdi.
  if (Pure f = PureRoutine(a.Func)) {
    e_.CallAbsolute(Address(f));
  } else {
    e_.MovRR(RDI, flag_);
    e_.CallAbsolute(Address(CheckedRoutine(a.Func)));
  }
  Result(r);
}

void FormulaEmitter::Save(int r) {
  // xmm k goes to rsp + 8k, its low double only. Registers from regLimit_ up hold the caller's
  // kept slots and are saved too, since a call may clobber every xmm register.
  for (int k = 0; k < r; ++k) e_.SseMem(kSd, kMovStore, k, RSP, 8 * k);
  for (int k = regLimit_; k < kRegisters; ++k) e_.SseMem(kSd, kMovStore, k, RSP, 8 * k);
}
void FormulaEmitter::ArgumentToXmm0(int r) {
  if (r != 0) e_.SseRR(kSd, kMovLoad, 0, r);
}
void FormulaEmitter::Result(int r) {
  if (r != 0) e_.SseRR(kSd, kMovLoad, r, 0);
  Restore(r);
}
void FormulaEmitter::Restore(int r) {
  for (int k = 0; k < r; ++k) e_.SseMem(kSd, kMovLoad, k, RSP, 8 * k);
  for (int k = regLimit_; k < kRegisters; ++k) e_.SseMem(kSd, kMovLoad, k, RSP, 8 * k);
}

std::unique_ptr<NativeCode> MakeExecutable(const std::vector<std::uint8_t>& code) {
#ifndef WQUELM_NATIVE_X64
  (void)code;
  return nullptr;
#else
  if (!NativeCodeEnabled()) return nullptr;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: 100 bytes with 4096-byte pages maps 4096.
  const std::size_t size = (code.size() + page - 1) / page * page;
  // Mapped writable first and made executable only after the copy, so the pages are never writable
  // and executable at once.
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  std::memcpy(memory, code.data(), code.size());
  if (mprotect(memory, size, PROT_READ | PROT_EXEC) != 0) {
    // Remembered so that no later call asks again.
    executableRefused.store(true, std::memory_order_relaxed);
    munmap(memory, size);
    return nullptr;
  }
  return std::make_unique<NativeCode>(memory, size);
#endif
}

namespace {

// On entry rsp is 8 mod 16. Two pushes leave it at 8 mod 16, and subtracting 136 gives 0 mod 16,
// as calls need.
constexpr std::int32_t kFrame = FormulaEmitter::kSaveArea + 8;  // keeps calls 16-byte aligned

// A formula as a function of its own, fn(point, undefined): without calls
// it works in the argument registers; with calls it keeps the point in rbx
// and the flag's address in r14, which survive them.
bool GenerateFormula(const AstNodes& ast, int root, const SlotOffsets& offsets,
                     std::vector<std::uint8_t>& code) {
  Emitter e;
  // A first pass only to learn whether the formula makes calls; its register choice is not used.
  bool hasCalls = FormulaEmitter(e, RDI, RSI, offsets).NeedsCall(ast, root);
  // rbx and r14 keep their values across calls under System V; rdi and rsi do not.
  FormulaEmitter f(e, hasCalls ? RBX : RDI, hasCalls ? R14 : RSI, offsets);
  if (hasCalls) {
    e.Push(RBX);
    e.Push(R14);
    e.AdjustStack(kFrame);
    e.MovRR(RBX, RDI);
    e.MovRR(R14, RSI);
  }
  // On failure the half-written code is dropped with the emitter, so the epilogue is not needed.
  if (!f.Formula(ast, root, 0)) return false;
  if (hasCalls) {
    e.AdjustStack(-kFrame);
    e.Pop(R14);
    e.Pop(RBX);
  }
  e.Byte(0xC3);  // ret
  code = e.Finish();
  return true;
}

}  // namespace

std::unique_ptr<NativeCode> GenerateNativeCode(const AstNodes& ast, int root,
                                               const SlotOffsets& offsets) {
  // Checked before generation so that no code is built when it could not be run.
  if (!NativeCodeEnabled()) return nullptr;
  std::vector<std::uint8_t> code;
  if (!GenerateFormula(ast, root, offsets, code)) return nullptr;
  return MakeExecutable(code);
}
