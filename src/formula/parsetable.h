#pragma once
// The shift-reduce tables of the formula grammar: 30 states, 16 rules.
//
//   1 Sum -> Sum + Product        9 Signed -> - Item
//   2 Sum -> Sum - Product       10 Signed -> Item
//   3 Sum -> Product             11 Item -> name : name
//   4 Product -> Product * Power 12 Item -> Primary
//   5 Product -> Product / Power 13 Primary -> name
//   6 Product -> Power           14 Primary -> ( Sum )
//   7 Power -> Signed ^ Power    15 Primary -> number
//   8 Power -> Signed            16 Primary -> function ( Sum )
#include <cstdint>

#include "formula/scanner.h"

inline constexpr int kParseStackLimit = 20;

enum class ActionKind : std::uint8_t { Shift, Reduce, Accept, Error };

struct ParseAction {
  ActionKind Kind;
  std::uint8_t Target;  // the new state of a shift, the rule of a reduce
};

ParseAction LookupAction(int state, TokenKind token);

// The state of the entry a reduction by `rule` pushes when `state` is left on
// top; -1 for a combination that no parse reaches.
int ParseGoto(int rule, int state);

// Number of stack entries rule r removes.
int RuleLength(int rule);
