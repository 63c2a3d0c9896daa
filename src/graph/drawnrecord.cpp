/*
 * Keeps the list of drawn items for replay. Add records the field, nullclines or rest points once
 * each. AddRun appends a run's starting settings taken by RunStartOf, dropping the oldest run
 * beyond kMaxRuns. ApplyRunStart copies such settings back into the state.
 */
#include "graph/drawnrecord.h"

#include <algorithm>

bool DrawnRecord::Has(DrawnKind kind) const {
  return std::any_of(items_.begin(), items_.end(),
                     [kind](const DrawnItem& item) { return item.Kind == kind; });
}

void DrawnRecord::Add(DrawnKind kind) {
  // A run carries its start and must come through AddRun; a repeated kind keeps its first place in
  // the order.
  if (kind == DrawnKind::Run || Has(kind)) return;
  items_.push_back({kind, {}});
}

void DrawnRecord::AddRun(const ProblemState& s) {
  const auto runs = static_cast<std::size_t>(std::count_if(
      items_.begin(), items_.end(), [](const DrawnItem& item) { return item.Kind == DrawnKind::Run; }));
  // With 50 runs already kept, the earliest run is erased before the new one is appended; field,
  // nullcline and rest-point items keep their places.
  if (runs >= kMaxRuns) {
    items_.erase(std::find_if(items_.begin(), items_.end(),
                              [](const DrawnItem& item) { return item.Kind == DrawnKind::Run; }));
  }
  items_.push_back({DrawnKind::Run, RunStartOf(s)});
}

RunStart RunStartOf(const ProblemState& s) {
  return {s.InitX, s.TStart, s.TEnd, s.StepSize, s.Backward};
}

void ApplyRunStart(const RunStart& start, ProblemState& s) {
  s.InitX = start.InitX;
  s.TStart = start.TStart;
  s.TEnd = start.TEnd;
  s.StepSize = start.StepSize;
  s.Backward = start.Backward;
}
