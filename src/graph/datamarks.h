#pragma once
// Measured data on the graph: each row a small marker at its place in the
// axes of the moment, one shape per variable, in the data colour. A row
// shows when both axes' variables have a value in it (t always has one);
// a point outside the window is left out rather than pinned to its edge.
#include "base/datatable.h"
#include "graph/graphcontext.h"
#include "graph/scene.h"

// The shapes, by the variable a marker stands for: x1 a square, x2 a
// diamond, x3 a triangle, x4 a plus, x5 a cross; each 2 * kDataMarkRadius
// + 1 pixels across.
enum class DataMarkShape { Square = 1, Diamond, Triangle, Plus, Cross };
inline constexpr int kDataMarkRadius = 3;

// The shape of a marker in the axes h (0 = t) against v: the vertical
// variable's.
DataMarkShape DataMarkShapeOf(int horzVar, int vertVar);

// Draws a marker centred on image pixel (x, y) with the canvas's pen.
void DrawDataMark(Canvas& c, int x, int y, DataMarkShape shape);

// Draws the markers of `data` in the state's axes, window and data colour;
// how many it drew. The pen is as before afterwards.
int DrawDataMarks(GraphContext& g, const DataTable& data);

// The problem's data as an item of the scene: it draws the data the state
// holds at the time of the drawing, in the axes and colour of that time,
// so that a redraw follows a newly opened table and a new colour. Kept
// once; it draws nothing while the problem holds no data.
class DataMarksItem : public SceneItem {
 public:
  SceneKind Kind() const override { return SceneKind::Data; }
  bool Draw(SceneDraw& d) const override;
};
