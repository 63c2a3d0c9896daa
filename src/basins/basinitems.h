#pragma once
// The basins of attraction on the graph: every cell a pale tint of its
// class's colour under the curves and markers, the zero axes drawn again
// over it, and a legend naming the classes in their full colours. As an
// item of a scene the basins are computed again only when the problem
// has changed since they were last drawn.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basins/basins.h"
#include "graph/graphcontext.h"
#include "graph/legend.h"
#include "graph/scene.h"

// A class's colour: a colour of its own for each of the first eight rest
// points (then again from the first), gold for the periodic orbit, grey for
// leaving the window, black for undecided.
Colour BasinColour(const BasinMap& map, int cls);
// The tint a cell of the class is painted in: a quarter of the class's
// colour over three quarters of the paper.
Colour BasinTint(const BasinMap& map, int cls, Colour paper);

// "(1, 0)", "(-1, 0)", "periodic orbit", ...: the classes that hold a
// cell, in class order, each in its colour.
std::vector<LegendEntry> BasinLegend(const BasinMap& map);

// The cells given (by Grid.Index) in their tints, each filling the pixels
// between its edges inside the image's border. Leaves the pen solid,
// CurveColor, width 1 and the brush PaperColor.
void PaintBasinCells(GraphContext& g, const BasinMap& map, const std::vector<int>& cells);
// Every computed cell, a row's neighbours of one class as one rectangle,
// then the zero axes and their ticks over them, then the key.
void PaintBasins(GraphContext& g, const BasinMap& map);
// The legend in the picture, so that saved and rendered graphs name the
// classes too: a framed box in the image's upper left corner, a swatch and
// the class's name in its colour for each entry of BasinLegend. Leaves the
// font colour as it was.
void PaintBasinKey(GraphContext& g, const BasinMap& map);

// What the basins were computed from; the map serves while it is the same.
struct BasinInputs {
  std::vector<std::string> Texts;  // X1', X2', Y, Z's pieces
  std::vector<double> Numbers;     // parameters, window, domain, step, method, tolerances
  int Block = 0;
  bool operator==(const BasinInputs&) const = default;
};
BasinInputs BasinInputsOf(const ProblemState& s, int block);

// What a drawing of the basins left in its notes (the window's legend and
// quelm's messages read it).
struct BasinSceneNotes {
  std::shared_ptr<const BasinMap> Map;
  BasinsEnd End = BasinsEnd::Done;
};

class BasinsItem : public SceneItem {
 public:
  // With the map its command computed and what from, or none.
  explicit BasinsItem(int block, std::shared_ptr<const BasinMap> map = {}, BasinInputs inputs = {});
  SceneKind Kind() const override { return SceneKind::Basins; }
  // Paints the map; computes it first (painting cells as they come) when
  // the problem changed since. Nothing outside mode '2' with x1 across and
  // x2 up.
  bool Draw(SceneDraw& d) const override;
  int Block() const { return block_; }
  // The map drawn last (none before the first drawing of an item made
  // without one).
  std::shared_ptr<const BasinMap> Map() const { return map_; }

 private:
  int block_;
  // The latest map and what it was computed from; a redraw keeps them.
  mutable std::shared_ptr<const BasinMap> map_;
  mutable BasinInputs inputs_;
};

// Computes the basins of the state's problem on g, painting the cells as
// they come, with the pacer as the poll and progress(fraction) after every
// batch of cells. The map and how the work ended.
BasinsEnd DrawBasins(GraphContext& g, int block, WorkPoll* poll,
                     const std::function<void(double)>& progress, BasinMap& out);
