#pragma once
// The Draw button's run and the commands that shape runs.
class GraphServices;
class ProblemDialogs;
struct ProblemState;

// Solve and animate, then the equations under the graph, an adaptive
// method's work in the status bar, the snapshots and what the user must be
// told (correction dialog, a solver that gave up, out of range, full store).
// Its snapshots and messages let events in with Draw enabled again: the
// window runs it through PressDraw, which holds a second Draw off until
// this one has finished.
void Draw2BtnClick(GraphServices& g, ProblemDialogs& d);
// Cancel Draw: the run ends at its next segment.
void DrawBtnClick(GraphServices& g);
// The integration method and its tolerances (modes 1 - 3).
void Method1Click(GraphServices& g, ProblemDialogs& d);
void Backward1Click(GraphServices& g);
void BlinkingOn1Click(GraphServices& g);
// The pursuer's speed as a multiple of the pursued's; never negative.
void PSpeedClick(GraphServices& g, ProblemDialogs& d);
