#pragma once
// The nullclines X1' = 0 and X2' = 0 as short straight pieces in world
// coordinates, traced over the sampled grid by marching squares: every
// branch a cell's corners reveal, the crossing interpolated along each
// cell edge.
#include <vector>

#include "graph/plotgeometry.h"
#include "phaseplane/phasegrid.h"

struct WorldSegment {
  WorldPoint A, B;
};

struct Nullclines {
  std::vector<WorldSegment> X1;  // X1' = 0
  std::vector<WorldSegment> X2;  // X2' = 0
};

// The zero contour of side k (1, 2) over every cell of the grid, the ring
// outside the window included. A node counts as positive when its value is
// above 0, so a contour through nodes of value 0 is drawn along them.
//  - A cell with a corner where the side has no value is skipped.
//  - A cell whose corners alternate in sign (a saddle of the bilinear
//    interpolant) is split by the interpolant's value at its saddle point:
//    the contour cuts off the two corners whose sign differs from it.
//  - A sign change across a pole (1/x1) is no zero: an edge counts only
//    when the side's value at the interpolated crossing is smaller than at
//    both ends; otherwise the edge is bisected and the crossing kept only
//    when the value falls below both ends there.
// Stops early (with what it has) when the poll stops the work.
void TraceNullcline(const PhaseGrid& grid, PhaseSides& sides, int k, WorkPoll* poll,
                    std::vector<WorldSegment>& out);
