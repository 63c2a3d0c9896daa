/*
 * Scene items that draw the nullclines and the rest points share one analysis through the scene's
 * PhaseSceneNotes. The first item to draw analyses the window for every phase part the whole scene
 * holds, and later items reuse that analysis while the point's t is unchanged. Redraw then reads
 * from the same notes whether nullclines were drawn and which rest points were marked at which t.
 */
#include "phaseplane/phaseitems.h"

#include "graph/paceddrawing.h"
#include "phaseplane/phasedrawing.h"

namespace {

// The phase-plane parts a scene holds.
unsigned WantedParts(const Scene& scene) {
  return (scene.Has(SceneKind::Nullclines) ? kNullclineParts : 0u) |
         (scene.Has(SceneKind::RestPoints) ? kEquilibriumParts : 0u);
}

// The analysis at the t of the moment, made anew when t has moved; nullptr
// when cancelled.
const PhasePlane* Analysis(SceneDraw& d) {
  const ProblemState& s = d.G.State;
  PhaseSceneNotes& notes = d.Notes.Get<PhaseSceneNotes>();
  // A new analysis is made when none is kept or t has moved; it covers the parts of the whole
  // scene, so one analysis serves both items.
  if (!notes.Last || !(notes.LastT == s.Point.T)) {
    PhasePlane plane;
    if (!AnalysePhasePlane(d.Ev, s.Point.T, PhaseWindowOf(s), WantedParts(d.Whole), &d.Pace, plane)) {
      // A cancelled analysis keeps nothing, so the next call starts afresh.
      notes.Last.reset();
      return nullptr;
    }
    notes.Last = std::move(plane);
    notes.LastT = s.Point.T;
  }
  return &*notes.Last;
}

}  // namespace

bool NullclinesItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  // Wrong axes draw nothing but return true, unlike a cancelled analysis.
  if (!PhaseAxesFit(s)) return true;
  const PhasePlane* plane = Analysis(d);
  if (!plane) return false;
  const Borrowed<Colour> colour(s.CurveColor, curve_);
  DrawNullclines(d.G, plane->Lines);
  d.Notes.Get<PhaseSceneNotes>().NullclinesDrawn = true;
  return true;
}

bool RestPointsItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  if (!PhaseAxesFit(s)) return true;
  const PhasePlane* plane = Analysis(d);
  if (!plane) return false;
  const Borrowed<Colour> colour(s.CurveColor, curve_);
  MarkRestPoints(d.G, plane->RestPoints);
  PhaseSceneNotes& notes = d.Notes.Get<PhaseSceneNotes>();
  // The marked points are kept together with the t of the analysis they came from, for Redraw to
  // report.
  notes.RestPoints = plane->RestPoints;
  notes.RestPointsT = notes.LastT;
  return true;
}

RedrawResult Redraw(GraphContext& g, Evaluator& ev, const Scene& scene, Pacer& pacer) {
  SceneNotes notes;
  RedrawResult result;
  result.Cancelled = !DrawScene(scene, g, ev, pacer, notes);
  // When no phase item drew, the notes hold no phase entry and the result keeps its defaults.
  if (const PhaseSceneNotes* phase = notes.Find<PhaseSceneNotes>()) {
    result.NullclinesDrawn = phase->NullclinesDrawn;
    result.RestPoints = phase->RestPoints;
    result.RestPointsT = phase->RestPointsT;
  }
  return result;
}

RedrawResult Redraw(GraphContext& g, Evaluator& ev, const Scene& scene) {
  return PacedDrawing(g, [&](Pacer& pacer) { return Redraw(g, ev, scene, pacer); });
}
