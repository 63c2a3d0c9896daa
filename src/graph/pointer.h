#pragma once
// What the pointer over the graph means: the read-out of the world point
// under it, and the start point of a run shot by a right-click.
#include <optional>
#include <string>

#include "base/problemstate.h"
#include "graph/graphcontext.h"

// The status bar's read-out of (h, v): "t=%5.2f , X1=%5.2f" in mode '1',
// "t=%5.2f , Xv=%5.2f" with t across, "Xh=%5.2f , Xv=%5.2f" otherwise,
// written with the given decimal separator.
std::string PointerReadout(const ProblemState& s, double h, double v, char separator);

// The run's initial point from the release point (h, v): t (when the
// horizontal axis shows t) and the plotted variables. Returns the start time
// to put back after the run when the run borrows TStart; the initial values
// stay as set.
std::optional<double> StartFromPointer(ProblemState& s, double h, double v);

// The vertical line at VertLineX from the bottom of the window to its top,
// in CurveColor, solid and 2 pixels wide (the width the window has always
// shown it in); leaves the pen so.
void DrawVertLine(GraphContext& g);
