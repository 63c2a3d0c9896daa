#pragma once
// A closed orbit as an item of the scene: the points found over one period,
// drawn thick on the axes of the moment in the colour of its finding. It
// belongs to the parameters it was found at: a redraw at others (a slider
// moved) leaves it out rather than show an orbit of another system.
#include <array>
#include <vector>

#include "bifurcation/flow.h"
#include "graph/scene.h"

class CycleItem : public SceneItem {
 public:
  static constexpr int kPenWidth = 4;

  // orbit: x1 .. xN of each point; params: a .. f at [1] .. [6] as formulas read them.
  CycleItem(std::vector<FlowPoint> orbit, int size, const std::array<double, 7>& params,
            Colour colour);
  SceneKind Kind() const override { return SceneKind::Cycle; }
  bool Draw(SceneDraw& d) const override;
  // What Draw draws, for the command that found the orbit.
  void DrawOn(GraphContext& g) const;

 private:
  std::vector<FlowPoint> orbit_;
  int size_;
  std::array<double, 7> params_;
  Colour colour_;
};

// a .. f at [1] .. [6] as formulas read them.
std::array<double, 7> ParametersOf(const ProblemState& s);
