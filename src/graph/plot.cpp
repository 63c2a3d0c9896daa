/*
 * Maps world points to image pixels and draws curves on the graph image, with pen colour, width
 * and draw delay taken from the problem state.
 */
#include "graph/plot.h"

void DrawLinePx(GraphContext& g, int x1, int y1, int x2, int y2) {
  g.Image.MoveTo(x1, y1);
  g.Image.LineTo(x2, y2);
}

void PlotMoveTo(GraphContext& g, double h, double v) {
  const PixelPoint p = g.Geometry.WorldToImage(h, v);
  g.Image.SetPenColor(g.State.CurveColor);
  g.Image.MoveTo(p.x, p.y);
  g.Image.LineTo(p.x, p.y);
}

void PlotLineTo(GraphContext& g, double h, double v) {
  const PixelPoint p = g.Geometry.WorldToImage(h, v);
  g.Image.SetPenColor(g.State.CurveColor);
  g.Image.SetPenWidth(2);
  g.Image.SetPenStyle(PenStyle::Solid);
  g.Host.Delay(g.State.NoDelay ? 0 : g.State.DrawDelayMs);
  g.Image.LineTo(p.x, p.y);
  // The width goes back to 1 here, so later users of the pen start thin.
  g.Image.SetPenWidth(1);
}
