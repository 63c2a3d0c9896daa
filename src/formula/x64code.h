#pragma once
// The x86-64 instructions the machine code is made of, as bytes: SSE2
// scalar arithmetic on xmm registers, the few general-register moves a
// frame needs, forward jumps and absolute calls, with a pool of 16-byte
// constants placed after the code. Writing bytes works on any processor;
// only running them needs x86-64 (see NativeCodeEnabled).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace x64 {

enum Gpr : int {
  RAX = 0, RCX = 1, RDX = 2, RBX = 3, RSP = 4, RBP = 5, RSI = 6, RDI = 7, R8 = 8, R9 = 9,
  R12 = 12, R13 = 13, R14 = 14, R15 = 15,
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

}  // namespace x64
