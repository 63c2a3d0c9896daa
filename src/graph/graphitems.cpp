/*
 * Draws the picture and vertical-line scene items onto the graph image.
 */
#include "graph/graphitems.h"

#include "graph/pointer.h"

bool PictureItem::Draw(SceneDraw& d) const {
  PutOver(d.G);
  return true;
}

void PictureItem::PutOver(GraphContext& g) const {
  const PixelRect image = g.Geometry.Image1();
  // Covers the full width and height of Image1 from its top-left corner, whatever the picture's
  // own proportions.
  g.Image.StretchPicture(0, 0, image.Width, image.Height, *picture_);
}

bool VertLineItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  // DrawVertLine reads the position and colour from the state, so the item's x and colour are
  // placed in VertLineX and CurveColor through Borrowed for this call.
  const Borrowed<double> x(s.VertLineX, x_);
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  DrawVertLine(d.G);
  return true;
}
