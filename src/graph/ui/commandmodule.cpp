/*
 * Merges every module's rows into menu order and decides whether a row shows for the problem's
 * mode. Append walks depth first from the menu bar, so each menu is followed directly by its own
 * rows.
 */
#include "graph/ui/commandmodule.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

#include "base/problemstate.h"

namespace {

// Two nulls (both on the menu bar) match; otherwise parents compare by text, not by pointer.
bool SameMenu(const char* a, const char* b) {
  return a == b || (a && b && std::strcmp(a, b) == 0);
}

void Append(const std::vector<GraphCommand>& rows, const char* menu,
            std::vector<GraphCommand>& out) {
  std::vector<const GraphCommand*> own;
  for (const GraphCommand& row : rows)
    if (SameMenu(row.Parent, menu)) own.push_back(&row);
  // Rows with equal places keep the order in which the modules gave them.
  std::stable_sort(own.begin(), own.end(),
                   [](const GraphCommand* a, const GraphCommand* b) { return a->Place < b->Place; });
  for (const GraphCommand* row : own) {
    out.push_back(*row);
    if (row->Kind == RowKind::Menu) Append(rows, row->Name, out);
  }
}

}  // namespace

bool ShownFor(const GraphCommand& command, const ProblemState& s) {
  // Modes '1' to '4' select bits 0 to 3 of ShownIn: '3' gives index 2, bit value 4 (kMode3). Any
  // other mode character hides the row.
  const int index = s.ProblemMode - '1';
  if (index < 0 || index > 3 || !(command.ShownIn & (1u << index))) return false;
  if ((command.ShownIn & kThreeEquationsOnly) && s.ProblemMode == '3') return s.EquationCount == 3;
  return true;
}

std::vector<GraphCommand> MenuOrder(std::span<CommandModule* const> modules) {
  std::vector<GraphCommand> rows;
  for (CommandModule* m : modules)
    for (GraphCommand& row : m->Commands()) rows.push_back(std::move(row));
  std::vector<GraphCommand> ordered;
  Append(rows, nullptr, ordered);
  // A row whose parent no Menu row names is never reached, so the counts differ; the first such
  // row found ends the program.
  if (ordered.size() != rows.size())
    for (const GraphCommand& row : rows)
      if (std::none_of(ordered.begin(), ordered.end(),
                       [&](const GraphCommand& o) { return std::strcmp(o.Name, row.Name) == 0; }))
        qFatal("command %s sits in menu %s, which no module gives", row.Name, row.Parent);
  return ordered;
}
