#pragma once
// The Draw button's run and the commands that shape runs.
class GraphServices;
struct ProblemState;

// Whether Draw has a drawing for the mode: the pursuit drawing is still to
// come, and until then its Draw button stays disabled rather than compute
// a run that shows nothing.
bool DrawOffered(const ProblemState& s);

// Solve and animate, then the equations under the graph, the snapshots and
// what the user must be told (correction dialog, out of range, full store).
void Draw2BtnClick(GraphServices& g);
// Cancel Draw: the run ends at its next segment.
void DrawBtnClick(GraphServices& g);
void Backward1Click(GraphServices& g);
void BlinkingOn1Click(GraphServices& g);
