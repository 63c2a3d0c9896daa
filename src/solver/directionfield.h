#pragma once
// The direction field over the window: a short mark with an arrowhead at
// each interior point of a 30 x 30 division, showing the slope X1'(t, x1)
// in mode '1' and the vector (X1', X2') of the (x1, x2) plane in mode '2'.
// The marks exist only in the graph image.
#include "formula/evaluator.h"
#include "graph/graphcontext.h"
#include "graph/pacer.h"

inline constexpr const char* kFieldAxesMessage =
    "Direction Fields only apply to\rAutonomous systems with\rx1 as horizontal axis and\rx2 as "
    "vertical axis.";

enum class FieldResult {
  Drawn,
  WrongAxes,  // mode '2' without x1 across and x2 up: the message, nothing drawn
  Cancelled,
};

// Mode '2' draws its field only in the (x1, x2) plane; mode '1' always fits.
bool FieldAxesFit(const ProblemState& s);

// The marks in CurveColor, solid and 1 pixel wide, then pen width 2 and
// the axes drawn again over them. A mark whose slope has no value (or no
// finite end) is left out. Events and a cancel come through the pacer; a cancel ends
// the grid, and the axes are still drawn again over what is there.
FieldResult DrawDirectionField(GraphContext& g, Evaluator& ev, Pacer& pacer);
// As the command draws it: cancellable, with its own pacer over g.Host.
FieldResult DrawDirectionField(GraphContext& g, Evaluator& ev);

// The two strokes of the arrowhead at the tip (x2, y2) of the pixel segment
// from (x1, y1): from either side of the point 60 % along the segment, 15 %
// of its length away from it, to the tip. Leaves the pen width 1.
void DrawArrowHead(GraphContext& g, int x1, int y1, int x2, int y2);
