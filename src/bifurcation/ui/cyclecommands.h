#pragma once
// Limit Cycle: a closed orbit looked for from a point right-clicked on the
// graph or from the end of the last run, drawn thick and described in the
// CycleForm window.
#include "base/ui/madeonuse.h"
#include "bifurcation/flow.h"

class GraphServices;
class TCycleForm;

// Opens the CycleForm asking for a start; the next right-click on the
// graph starts the search there instead of a run.
void LimitCycle1Click(GraphServices& g, const MadeOnUse<TCycleForm>& form);
// The search from the end of the last run (nothing without one).
void FindCycleFromLastRun(GraphServices& g, TCycleForm& form);
// The search from start (x1 .. xN) as a cancellable drawing: the orbit
// found is drawn thick and kept in the scene; the form tells the result.
void FindCycleFrom(GraphServices& g, TCycleForm& form, const FlowPoint& start);
// The start a right-click at world point (h, v) gives: the variables on
// the axes from the point, the others from the initial values.
FlowPoint StartAtPointer(const ProblemState& s, double h, double v);
