#pragma once
// Everything the graph's drawing routines work on: the problem state, the
// geometry, the graph image canvas, the window canvas (frame ticks and
// numbers outside the rectangle) and the host for events and delays.
#include "base/problemstate.h"
#include "graph/canvas.h"
#include "graph/drawhost.h"
#include "graph/plotgeometry.h"

struct GraphContext {
  ProblemState& State;
  const PlotGeometry& Geometry;
  Canvas& Image;
  Canvas& Window;
  DrawHost& Host;
};
