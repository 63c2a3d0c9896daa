#pragma once
// The nullclines and the rest points as items of a scene, each in the
// colours its curve colour gave when it was drawn. Both analyse the window
// at the t the drawing has reached, as their commands do, and draw nothing
// while the axes do not fit. And the redraw of a scene after a parameter
// changed, with what the phase plane's items found.
#include <optional>
#include <vector>

#include "graph/scene.h"
#include "phaseplane/phaseplane.h"

// What the phase-plane items of one drawing of a scene found: the first
// analysis, for every part the scene holds, serves the other part too as
// long as t has not moved (a run in between moves it).
struct PhaseSceneNotes {
  bool NullclinesDrawn = false;
  // The rest points, when the scene held them, and the t they were found at.
  std::optional<std::vector<Equilibrium>> RestPoints;
  double RestPointsT = 0;
  // The analysis made last and its t.
  std::optional<PhasePlane> Last;
  double LastT = 0;
};

class NullclinesItem : public SceneItem {
 public:
  explicit NullclinesItem(Colour curve) : curve_(curve) {}
  SceneKind Kind() const override { return SceneKind::Nullclines; }
  bool Draw(SceneDraw& d) const override;

 private:
  Colour curve_;
};

class RestPointsItem : public SceneItem {
 public:
  explicit RestPointsItem(Colour curve) : curve_(curve) {}
  SceneKind Kind() const override { return SceneKind::RestPoints; }
  bool Draw(SceneDraw& d) const override;

 private:
  Colour curve_;
};

struct RedrawResult {
  bool Cancelled = false;
  bool NullclinesDrawn = false;
  // The rest points, when the scene held them, and the t they were found at.
  std::optional<std::vector<Equilibrium>> RestPoints;
  double RestPointsT = 0;
};

// Draws the scene again on a graph just cleared (DrawScene) and tells what
// the phase plane's items found: the runs with the formulas and parameters
// as they are now, the field and the phase plane left out while the axes do
// not fit, no message. The state's settings are as before afterwards.
RedrawResult Redraw(GraphContext& g, Evaluator& ev, const Scene& scene, Pacer& pacer);
// As the sliders redraw: with its own pacer over g.Host.
RedrawResult Redraw(GraphContext& g, Evaluator& ev, const Scene& scene);
