#pragma once
// Where the values formulas read lie in an evaluation point: the layout
// the machine code of every formula addresses.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/evalpoint.h"
#include "formula/formulatree.h"

// Byte offset of each slot's field from the start of an evaluation point.
using SlotOffsets = std::array<std::int32_t, kSlotCount>;

// Where the slots lie in an EvalPoint: the one layout compiled formulas use.
inline constexpr SlotOffsets kPointOffsets = [] {
  auto at = [](std::size_t offset) { return static_cast<std::int32_t>(offset); };
  SlotOffsets o{};
  o[SlotT] = at(offsetof(EvalPoint, T));
  for (int k = 1; k <= 5; ++k)
    o[SlotX1 + k - 1] = at(offsetof(EvalPoint, X) + sizeof(double) * static_cast<std::size_t>(k));
  o[SlotA] = at(offsetof(EvalPoint, A));
  o[SlotB] = at(offsetof(EvalPoint, B));
  o[SlotC] = at(offsetof(EvalPoint, C));
  o[SlotD] = at(offsetof(EvalPoint, D));
  o[SlotE] = at(offsetof(EvalPoint, E));
  o[SlotF] = at(offsetof(EvalPoint, F));
  o[SlotTRes] = at(offsetof(EvalPoint, TRes));
  o[SlotY] = at(offsetof(EvalPoint, Y));
  o[SlotZ] = at(offsetof(EvalPoint, Z));
  return o;
}();

