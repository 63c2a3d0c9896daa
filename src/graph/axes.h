#pragma once
// The scale of every graph: dash-dot zero lines, ticks dividing each range
// into ten, the axis names, and the frame ticks and numbers outside the
// rectangle on the window canvas.
#include <string>

#include "base/problemstate.h"
#include "graph/graphcontext.h"

// Dash-dot lines in AxesColor where h = 0 and v = 0, each only when 0 lies
// strictly inside the other range. Leaves the pen solid, CurveColor, width 2.
void DrawZeroAxes(GraphContext& g);

// Ticks on the zero lines (when 0 lies in the range, ends included) and the
// axis names by mode, erasing earlier names with blanks first.
void DrawAxisTicks(GraphContext& g);

// Ticks on the bottom, left and right edges of the rectangle, numbers under
// the bottom ticks and left of the left ones (even ticks), on the window canvas.
void DrawFrameScale(GraphContext& g);

// The frame numbers: fixed-point, width and decimals chosen by ten times the
// axis's range; a number whose fixed-point text is longer than the 13
// blanks that clear its place is written as 0.000E+00 instead.
std::string FormatHorzNumber(const ProblemState& s, double value);
std::string FormatVertNumber(const ProblemState& s, double value);

// Tick k = 0 .. 10 of each axis: k * range/10 + min.
double HorzTick(const ProblemState& s, int k);
double VertTick(const ProblemState& s, int k);
