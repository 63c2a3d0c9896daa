#include "phaseplane/ui/phaseplanecommands.h"

#include <memory>
#include <optional>

#include "base/problemstate.h"
#include "dialogs/ui/problemdialogs.h"
#include "dialogs/ui/teqndlg.h"
#include "graph/scene.h"
#include "graph/ui/besidegraph.h"
#include "graph/ui/graphservices.h"
#include "phaseplane/phasedrawing.h"
#include "phaseplane/phaseitems.h"
#include "phaseplane/ui/tequilibrialist.h"
#include "phaseplane/ui/tsliderform.h"

namespace {

// Draws the parts as a cancellable drawing; the result.
PhaseDrawResult DrawParts(GraphServices& g, unsigned parts, PhasePlane& plane) {
  ProblemState& s = g.State();
  s.GraphDrawn = true;
  // Wrong axes bring a message and no drawing: no Cancel Draw behind it.
  const bool draws = PhaseAxesFit(s);
  if (draws) g.SetDrawing(true);
  const PhaseDrawResult result = DrawPhasePlane(g.Context(), g.Eval(), parts, plane);
  if (draws) g.SetDrawing(false);
  return result;
}

// After the snapshots, as Draw does: a formula that does not parse brings
// the correction dialog, so that no empty plane passes for an answer.
void CorrectIfUnparsed(GraphServices& g, ProblemDialogs& d, PhaseDrawResult result) {
  if (result == PhaseDrawResult::BadFormula && CorrectEquations(g.State(), *d.EqnDlg))
    g.ShowEquations();
}

// The t the rest points were found at, when the pair reads t.
std::optional<double> FrozenAt(const ProblemState& s, double t) {
  if (!PairReadsT(s)) return std::nullopt;
  return t;
}

}  // namespace

void Nullclines1Click(GraphServices& g, ProblemDialogs& d) {
  if (g.State().ProblemMode != '2') return;
  PhasePlane plane;
  const PhaseDrawResult result = DrawParts(g, kNullclineParts, plane);
  if (result == PhaseDrawResult::Drawn) {
    g.GraphScene().Add(std::make_shared<NullclinesItem>(g.State().CurveColor));
    g.ShowLegend(NullclineLegend(g.State()));
  }
  g.TakeSnapshots();
  CorrectIfUnparsed(g, d, result);
}

void Equilibria1Click(GraphServices& g, ProblemDialogs& d,
                      const MadeOnUse<TEquilibriaList>& list) {
  if (g.State().ProblemMode != '2') return;
  PhasePlane plane;
  const double t = g.State().Point.T;
  const PhaseDrawResult result = DrawParts(g, kEquilibriumParts, plane);
  if (result == PhaseDrawResult::Drawn) {
    g.GraphScene().Add(std::make_shared<RestPointsItem>(g.State().CurveColor));
    const ProblemState& s = g.State();
    list->ShowPoints(plane.RestPoints, PhaseWindowOf(s), FrozenAt(s, t));
    list->Open();
  }
  g.TakeSnapshots();
  CorrectIfUnparsed(g, d, result);
}

void ParamSliders1Click(GraphServices& g, const MadeOnUse<TSliderForm>& form) {
  if (g.State().ProblemMode != '2') return;
  form->Open();
}

void RedrawAfterParameterChange(GraphServices& g, const MadeOnUse<TEquilibriaList>& list) {
  const Scene kept = g.GraphScene();
  g.SetDrawing(true);
  g.ClearGraphQuietly();
  const RedrawResult result = Redraw(g.Context(), g.Eval(), kept);
  g.SetDrawing(false);
  g.GraphScene() = kept;
  ProblemState& s = g.State();
  if (!kept.Empty()) s.GraphDrawn = true;
  if (result.NullclinesDrawn) g.ShowLegend(NullclineLegend(s));
  if (result.RestPoints)
    list->ShowPoints(*result.RestPoints, PhaseWindowOf(s), FrozenAt(s, result.RestPointsT));
}
