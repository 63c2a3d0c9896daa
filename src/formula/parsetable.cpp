/*
 * Encodes the formula grammar's shift-reduce table as code rather than arrays. LookupAction gives
 * the action for a state and the lookahead token, and RuleLength gives how many entries a reduce
 * pops. ParseGoto gives the state to push after those entries are removed, keyed on the rule and
 * the state left on top. Any state or token without a listed case is an error, and any rule and
 * state pair no parse reaches gives -1.
 */
#include "formula/parsetable.h"

namespace {

// Targets are narrowed to uint8_t, which holds every state (up to 29) and rule (up to 16) used
// here.
constexpr ParseAction Shift(int s) { return {ActionKind::Shift, static_cast<std::uint8_t>(s)}; }
constexpr ParseAction Reduce(int r) { return {ActionKind::Reduce, static_cast<std::uint8_t>(r)}; }
constexpr ParseAction kAccept{ActionKind::Accept, 0};
constexpr ParseAction kError{ActionKind::Error, 0};

// States where an operand may start.
ParseAction OperandStart(TokenKind t) {
  switch (t) {
    case TokNumber: return Shift(10);
    case TokName: return Shift(7);
    case TokFunction: return Shift(11);
    case TokMinus: return Shift(5);
    case TokOpen: return Shift(9);
    default: return kError;
  }
}

// A Sum inside parentheses, closed by `closeState`.
ParseAction InnerSum(TokenKind t, int closeState) {
  switch (t) {
    case TokPlus: return Shift(12);
    case TokMinus: return Shift(13);
    case TokClose: return Shift(closeState);
    default: return kError;
  }
}

// A Product that may still take * or /, otherwise reduced by `rule`.
ParseAction ProductTail(TokenKind t, int rule) {
  if (t == TokTimes) return Shift(14);
  if (t == TokDivide) return Shift(15);
  return Reduce(rule);
}

}  // namespace

ParseAction LookupAction(int state, TokenKind t) {
  switch (state) {
    // These are the states that wait for an operand: the start, after "(", after a function's "(",
    // and after + - * / ^.
    case 0: case 9: case 12: case 13: case 14: case 15: case 16: case 20:
      return OperandStart(t);
    case 1:
      if (t == TokEnd) return kAccept;
      if (t == TokPlus) return Shift(12);
      if (t == TokMinus) return Shift(13);
      return kError;
    case 2: return ProductTail(t, 3);
    case 3: return Reduce(6);
    // The right side of ^ reduces to a Power again and goes to state 25 for rule 7, so ^ groups to
    // the right: 2^3^2 is 2^(3^2).
    case 4: return t == TokPower ? Shift(16) : Reduce(8);
    // After a unary minus, another minus is an error, because rule 9 takes only one sign before an
    // Item.
    case 5:
      switch (t) {
        case TokNumber: return Shift(10);
        case TokName: return Shift(7);
        case TokFunction: return Shift(11);
        case TokOpen: return Shift(9);
        default: return kError;
      }
    case 6: return Reduce(10);
    // A name followed by ":" starts "name : name" (rule 11); otherwise it is a Primary by rule 13.
    case 7: return t == TokColon ? Shift(18) : Reduce(13);
    case 8: return Reduce(12);
    case 10: return Reduce(15);
    case 11: return t == TokOpen ? Shift(20) : kError;
    case 17: return Reduce(9);
    case 18: return t == TokName ? Shift(26) : kError;
    // A Sum opened in state 9 closes to state 27 for rule 14, and one opened by a function in
    // state 20 closes to state 29 for rule 16.
    case 19: return InnerSum(t, 27);
    case 21: return ProductTail(t, 1);
    case 22: return ProductTail(t, 2);
    case 23: return Reduce(4);
    case 24: return Reduce(5);
    case 25: return Reduce(7);
    case 26: return Reduce(11);
    case 27: return Reduce(14);
    case 28: return InnerSum(t, 29);
    case 29: return Reduce(16);
    default: return kError;
  }
}

int ParseGoto(int rule, int s) {
  if (rule >= 1 && rule <= 3) {  // Sum
    if (s == 0) return 1;
    if (s == 9) return 19;
    if (s == 20) return 28;
    return -1;
  }
  if (rule >= 4 && rule <= 6) {  // Product
    if (s == 0 || s == 9 || s == 20) return 2;
    if (s == 12) return 21;
    if (s == 13) return 22;
    return -1;
  }
  if (rule == 7 || rule == 8) {  // Power
    if (s == 0 || s == 9 || s == 12 || s == 13 || s == 20) return 3;
    if (s == 14) return 23;
    if (s == 15) return 24;
    if (s == 16) return 25;
    return -1;
  }
  const bool operandState = s == 0 || s == 9 || (s >= 12 && s <= 16) || s == 20;
  if (rule == 9 || rule == 10) return operandState ? 4 : -1;  // Signed
  if (rule == 11 || rule == 12) {                            // Item
    if (operandState) return 6;
    // An Item after a unary minus goes to state 17, which reduces by rule 9.
    return s == 5 ? 17 : -1;
  }
  if (rule >= 13 && rule <= 16) return (operandState || s == 5) ? 8 : -1;  // Primary
  return -1;
}

int RuleLength(int rule) {
  // Index 0 is padding, so a rule number indexes the table directly.
  static constexpr int kLength[17] = {0, 3, 3, 1, 3, 3, 1, 3, 1, 2, 1, 3, 1, 1, 3, 1, 4};
  return (rule >= 1 && rule <= 16) ? kLength[rule] : 0;
}
