#include "phaseplane/phaseplane.h"

#include "base/vectorstate.h"

bool AnalysePhasePlane(Evaluator& ev, double t, const PhaseWindow& w, unsigned parts,
                       WorkPoll* poll, PhasePlane& out) {
  out = {};
  ClearUpperVectorState();
  PhaseSides sides(ev, t);
  PhaseGrid grid;
  if (!grid.Sample(sides, w, poll)) return false;
  if (parts & kNullclineParts) {
    TraceNullcline(grid, sides, 1, poll, out.Lines.X1);
    TraceNullcline(grid, sides, 2, poll, out.Lines.X2);
    if (poll && poll->Stopped()) return false;
  }
  if (parts & kEquilibriumParts) return FindEquilibria(grid, sides, poll, out.RestPoints);
  return true;
}
