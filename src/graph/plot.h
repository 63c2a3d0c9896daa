#pragma once
// The three primitives through which every curve reaches the graph image.
// A curve is one PlotMoveTo followed by PlotLineTo for each further point;
// a break is a new PlotMoveTo. Nothing is kept besides the canvas position.
#include "graph/graphcontext.h"

// Line between two image pixels with the image canvas's current pen.
void DrawLinePx(GraphContext& g, int x1, int y1, int x2, int y2);
// Starts a curve piece at a world point; leaves the pen colour CurveColor.
void PlotMoveTo(GraphContext& g, double h, double v);
// Waits the draw delay (none with NoDelay), then draws the next 2-pixel
// segment in CurveColor; leaves the pen solid, CurveColor, width 1.
void PlotLineTo(GraphContext& g, double h, double v);
