#include "bifurcation/cycleitem.h"

#include <utility>

CycleItem::CycleItem(std::vector<FlowPoint> orbit, int size, const std::array<double, 7>& params,
                     Colour colour)
    : orbit_(std::move(orbit)), size_(size), params_(params), colour_(colour) {}

std::array<double, 7> ParametersOf(const ProblemState& s) {
  const EvalPoint& p = s.Point;
  return {0, p.A, p.B, p.C, p.D, p.E, p.F};
}

bool CycleItem::Draw(SceneDraw& d) const {
  if (ParametersOf(d.G.State) == params_) DrawOn(d.G);
  return true;
}

void CycleItem::DrawOn(GraphContext& g) const {
  const ProblemState& s = g.State;
  // A closed orbit lives in x1 .. xN: with t on an axis there is no curve of it.
  const int h = s.HorzVar, v = s.VertVar;
  if (orbit_.empty() || h < 1 || v < 1 || h > size_ || v > size_) return;
  const int keptWidth = g.Image.PenWidth();
  const PenStyle keptStyle = g.Image.CurrentPenStyle();
  const Colour keptColour = g.Image.PenColor();
  g.Image.SetPenColor(colour_);
  g.Image.SetPenWidth(kPenWidth);
  g.Image.SetPenStyle(PenStyle::Solid);
  const PixelPoint first = g.Geometry.WorldToImage(orbit_[0][h - 1], orbit_[0][v - 1]);
  g.Image.MoveTo(first.x, first.y);
  for (const FlowPoint& x : orbit_) {
    const PixelPoint p = g.Geometry.WorldToImage(x[h - 1], x[v - 1]);
    g.Image.LineTo(p.x, p.y);
  }
  // LineTo leaves out its end pixel: the curve is closed on the first point.
  g.Image.LineTo(first.x, first.y);
  g.Image.SetPenColor(keptColour);
  g.Image.SetPenWidth(keptWidth);
  g.Image.SetPenStyle(keptStyle);
}
