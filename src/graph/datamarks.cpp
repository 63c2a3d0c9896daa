/*
 * Draws each row of a data table as a small outlined marker at its place on the graph image.
 * DrawDataMarks checks that both axis variables have columns and saves the pen. It then draws
 * every row inside the window with DrawDataMark, in the shape DataMarkShapeOf picks, and restores
 * the pen and its position. DataMarksItem lets a scene redraw the state's current data this way.
 */
#include "graph/datamarks.h"

#include <cmath>

namespace {

// The value of variable k (0 = t) in row r; NaN where it is missing.
double Cell(const DataTable& data, int k, int r) {
  if (k == 0) return data.T[static_cast<std::size_t>(r)];
  // Index 0 is t and lives in T; an index outside 1 .. 5, or a column absent from Has, yields NaN.
  if (k < 1 || k > 5 || !data.Has[k]) return NAN;
  return data.X[k][static_cast<std::size_t>(r)];
}

// Both ends are included; any comparison with NaN is false, so NaN is never within.
bool Within(double value, double low, double high) { return value >= low && value <= high; }

void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

}  // namespace

DataMarkShape DataMarkShapeOf(int /*horzVar*/, int vertVar) {
  // Only the vertical variable decides the shape: v = 3 gives Triangle, and anything outside 1 ..
  // 5 falls back to Square.
  return vertVar >= 1 && vertVar <= 5 ? static_cast<DataMarkShape>(vertVar) : DataMarkShape::Square;
}

void DrawDataMark(Canvas& c, int x, int y, DataMarkShape shape) {
  constexpr int r = kDataMarkRadius;
  // LineTo leaves out its end pixel: each outline is closed by its start.
  switch (shape) {
    case DataMarkShape::Square:
      Line(c, x - r, y - r, x + r, y - r);
      c.LineTo(x + r, y + r);
      c.LineTo(x - r, y + r);
      c.LineTo(x - r, y - r);
      break;
    case DataMarkShape::Diamond:
      Line(c, x, y - r - 1, x + r + 1, y);
      c.LineTo(x, y + r + 1);
      c.LineTo(x - r - 1, y);
      c.LineTo(x, y - r - 1);
      break;
    case DataMarkShape::Triangle:
      Line(c, x, y - r - 1, x + r + 1, y + r);
      c.LineTo(x - r - 1, y + r);
      c.LineTo(x, y - r - 1);
      break;
    case DataMarkShape::Plus:
      // The end point lies one pixel past the last drawn one, so with r = 3 this bar covers
      // columns x-4 .. x+4.
      Line(c, x - r - 1, y, x + r + 2, y);
      Line(c, x, y - r - 1, x, y + r + 2);
      break;
    case DataMarkShape::Cross:
      Line(c, x - r, y - r, x + r + 1, y + r + 1);
      Line(c, x + r, y - r, x - r - 1, y + r + 1);
      break;
  }
}

int DrawDataMarks(GraphContext& g, const DataTable& data) {
  const ProblemState& s = g.State;
  const int h = s.HorzVar, v = s.VertVar;
  // Returns 0 without touching the pen when the vertical variable has no column, or the horizontal
  // one is neither t nor a variable with a column.
  if (data.Empty() || v < 1 || v > 5 || !data.Has[v] || (h != 0 && (h > 5 || !data.Has[h])))
    return 0;
  Canvas& c = g.Image;
  const Colour pen = c.PenColor();
  const int width = c.PenWidth();
  const PenStyle style = c.CurrentPenStyle();
  // Colour, width, style and position are saved because each marker moves the pen; the caller's
  // drawing then continues as before.
  const PixelPoint at = c.PenPos();
  c.SetPenColor(s.DataColor);
  c.SetPenWidth(2);
  c.SetPenStyle(PenStyle::Solid);
  const DataMarkShape shape = DataMarkShapeOf(h, v);
  int drawn = 0;
  for (int r = 0; r < data.Rows(); ++r) {
    const double x = Cell(data, h, r), y = Cell(data, v, r);
    // A missing cell is NaN and lies within no window.
    if (!Within(x, s.HorzMin, s.HorzMax) || !Within(y, s.VertMin, s.VertMax)) continue;
    const PixelPoint p = g.Geometry.WorldToImage(x, y);
    DrawDataMark(c, p.x, p.y, shape);
    ++drawn;
  }
  c.SetPenColor(pen);
  c.SetPenWidth(width);
  c.SetPenStyle(style);
  c.MoveTo(at.x, at.y);
  return drawn;
}

bool DataMarksItem::Draw(SceneDraw& d) const {
  DrawDataMarks(d.G, d.G.State.Data);
  return true;
}
