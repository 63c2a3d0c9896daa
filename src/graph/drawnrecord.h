#pragma once
// What the graph shows since it was last cleared, in drawing order, so
// that a changed parameter can clear the graph and draw the same things
// again: the direction field, the nullclines, the rest points and the
// runs from their starting points. Other drawings (Y(t), Z(t), the
// vertical line, pictures) are not kept and vanish at such a redraw.
#include <cstddef>
#include <vector>

#include "base/problemstate.h"

enum class DrawnKind { Field, Nullclines, Equilibria, Run };

// What a run starts from; the formulas and parameters are those of the redraw.
struct RunStart {
  Vec5 InitX{};
  double TStart = 0, TEnd = 0, StepSize = 0;
  bool Backward = false;
};

struct DrawnItem {
  DrawnKind Kind = DrawnKind::Field;
  RunStart Start;  // for a run
};

class DrawnRecord {
 public:
  // A redraw of many runs would no longer keep up with a slider: only the
  // latest this many are kept.
  static constexpr std::size_t kMaxRuns = 50;

  void Clear() { items_.clear(); }
  // The field, the nullclines or the rest points: kept once, where they
  // were first drawn (drawing them again adds nothing to the picture).
  void Add(DrawnKind kind);
  // A run from the state's initial values, domain, step and direction.
  void AddRun(const ProblemState& s);
  const std::vector<DrawnItem>& Items() const { return items_; }
  bool Has(DrawnKind kind) const;

 private:
  std::vector<DrawnItem> items_;
};

// The run settings of the state, and putting them back.
RunStart RunStartOf(const ProblemState& s);
void ApplyRunStart(const RunStart& start, ProblemState& s);
