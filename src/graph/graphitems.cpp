#include "graph/graphitems.h"

#include "graph/pointer.h"

bool VertLineItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  const Borrowed<double> x(s.VertLineX, x_);
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  DrawVertLine(d.G);
  return true;
}
