/*
 * The Phase Plane commands of mode '2'. Nullclines and Equilibria each draw one part of the phase
 * plane as a cancellable drawing and, only when it was drawn, add an item to the graph's scene.
 * Every command then takes the snapshots, and after that offers the equations' correction dialog
 * if a right-hand side did not parse. Basins paints its tints first, adds a BasinsItem to a copy
 * of the scene, clears the graph and redraws that copy over the tints, then assigns the copy back
 * as the scene. RedrawAfterParameterChange follows the same order: keep, clear, redraw, restore,
 * then refresh the legend and the list from what Redraw found.
 */
#include "phaseplane/ui/phaseplanecommands.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/problemstate.h"
#include "basins/basinitems.h"
#include "dialogs/ui/problemdialogs.h"
#include "dialogs/ui/teqndlg.h"
#include "graph/paceddrawing.h"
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
  // Set before the axes are checked, so the graph counts as drawn even when the axes do not fit
  // and nothing is drawn.
  s.GraphDrawn = true;
  // Wrong axes bring a message and no drawing: no Cancel Draw behind it.
  const bool draws = PhaseAxesFit(s);
  // The drawing flag is raised only when a drawing will run, and lowered only in that case.
  if (draws) g.SetDrawing(true);
  const PhaseDrawResult result = DrawPhasePlane(g.Context(), g.Eval(), parts, plane);
  if (draws) g.SetDrawing(false);
  return result;
}

// After the snapshots, as Draw does: a formula that does not parse brings
// the correction dialog, so that no empty plane passes for an answer.
void CorrectIfUnparsed(GraphServices& g, ProblemDialogs& d, PhaseDrawResult result) {
  // The equations are shown again only when CorrectEquations returns true.
  if (result == PhaseDrawResult::BadFormula && CorrectEquations(g.State(), *d.EqnDlg))
    g.ShowEquations();
}

// The t the rest points were found at, when the pair reads t.
std::optional<double> FrozenAt(const ProblemState& s, double t) {
  // With an autonomous pair the list gets no t, and its label adds no line about a frozen system.
  if (!PairReadsT(s)) return std::nullopt;
  return t;
}

// The legend of what the graph shows: the basins' classes, then the nullclines.
std::vector<LegendEntry> SceneLegend(const Scene& scene, bool nullclines, const ProblemState& s) {
  std::vector<LegendEntry> legend;
  // Each basins item that has a map replaces the legend built so far, so the last such item in the
  // scene wins.
  for (const SceneItemPtr& item : scene.Items())
    if (const auto* basins = dynamic_cast<const BasinsItem*>(item.get()))
      if (const auto map = basins->Map()) legend = BasinLegend(*map);
  if (nullclines)
    for (LegendEntry& e : NullclineLegend(s)) legend.push_back(std::move(e));
  return legend;
}

constexpr const char* kBasinsAxesMessage =
    "Basins of attraction only apply to\rAutonomous systems with\rx1 as horizontal axis and\rx2 "
    "as vertical axis.";
// The same block size goes to BasinInputsOf, DrawBasins and the recorded BasinsItem, so the item
// describes the tints that were actually drawn.
constexpr int kBasinBlock = 4;

}  // namespace

void Nullclines1Click(GraphServices& g, ProblemDialogs& d) {
  // In any other mode the command does nothing: no drawing, no snapshots.
  if (g.State().ProblemMode != '2') return;
  PhasePlane plane;
  const PhaseDrawResult result = DrawParts(g, kNullclineParts, plane);
  if (result == PhaseDrawResult::Drawn) {
    // The item keeps the curve colour in use now, so a later redraw uses the same colours.
    g.GraphScene().Add(std::make_shared<NullclinesItem>(g.State().CurveColor));
    g.ShowLegend(NullclineLegend(g.State()));
  }
  // Snapshots are taken whether the drawing succeeded, was cancelled or failed, and before any
  // correction dialog opens.
  g.TakeSnapshots();
  CorrectIfUnparsed(g, d, result);
}

void Equilibria1Click(GraphServices& g, ProblemDialogs& d,
                      const MadeOnUse<TEquilibriaList>& list) {
  if (g.State().ProblemMode != '2') return;
  PhasePlane plane;
  // Read before the drawing; the list names this t as the one the system was frozen at.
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

void Basins1Click(GraphServices& g, ProblemDialogs& d) {
  ProblemState& s = g.State();
  if (s.ProblemMode != '2') return;
  // Wrong axes stop the command before GraphDrawn or the drawing flag is touched.
  if (!PhaseAxesFit(s)) {
    g.ShowMessage(kBasinsAxesMessage);
    return;
  }
  s.GraphDrawn = true;
  g.SetDrawing(true);
  const BasinInputs inputs = BasinInputsOf(s, kBasinBlock);
  auto map = std::make_shared<BasinMap>();
  // Starts at -1 so the first report, even 0 %, is shown. After that the status changes only when
  // the whole percent changes: 0.347 and 0.349 both give 34, so only the first of them updates it.
  int shown = -1;
  const BasinsEnd end = PacedDrawing(g.Context(), [&](Pacer& pacer) {
    return DrawBasins(g.Context(), kBasinBlock, &pacer,
                      [&](double fraction) {
                        const int percent = static_cast<int>(std::floor(fraction * 100));
                        if (percent == shown) return;
                        shown = percent;
                        g.ShowStatus("Basins of attraction: " + std::to_string(percent) + " %");
                      },
                      *map);
  });
  if (end == BasinsEnd::Done) {
    // The tints go under what the graph showed: it is drawn again over them.
    Scene kept = g.GraphScene();
    kept.Add(std::make_shared<BasinsItem>(kBasinBlock, map, inputs));
    // The clear may empty the scene. kept is assigned back after Redraw, so the scene ends up
    // holding the basins item along with the earlier items.
    g.ClearGraphQuietly();
    const RedrawResult redrawn = Redraw(g.Context(), g.Eval(), kept);
    g.GraphScene() = kept;
    s.GraphDrawn = true;
    g.ShowLegend(SceneLegend(kept, redrawn.NullclinesDrawn, s));
    g.ShowStatus("Basins of attraction: " + std::to_string(map->Grid.Cells()) + " starts");
  } else if (end == BasinsEnd::Stopped) {
    g.ShowStatus("Basins of attraction: cancelled");
  }
  g.SetDrawing(false);
  g.TakeSnapshots();
  // These messages come only after the drawing flag is down and the snapshots are taken.
  if (end == BasinsEnd::NoSteps) g.ShowMessage("Basins of attraction need a domain of at least one step.");
  if (end == BasinsEnd::Unparsed && CorrectEquations(s, *d.EqnDlg)) g.ShowEquations();
}

void ParamSliders1Click(GraphServices& g, const MadeOnUse<TSliderForm>& form) {
  if (g.State().ProblemMode != '2') return;
  form->Open();
}

void RedrawAfterParameterChange(GraphServices& g, const MadeOnUse<TEquilibriaList>& list) {
  // Copied before the clear, because the clear may empty the scene that the redraw has to follow.
  const Scene kept = g.GraphScene();
  g.SetDrawing(true);
  g.ClearGraphQuietly();
  const RedrawResult result = Redraw(g.Context(), g.Eval(), kept);
  g.SetDrawing(false);
  g.GraphScene() = kept;
  ProblemState& s = g.State();
  // An empty scene leaves GraphDrawn as it was.
  if (!kept.Empty()) s.GraphDrawn = true;
  // The legend is replaced only when nullclines were drawn or basins are present; otherwise the
  // status bar keeps what it had.
  if (result.NullclinesDrawn || kept.Has(SceneKind::Basins))
    g.ShowLegend(SceneLegend(kept, result.NullclinesDrawn, s));
  // Set only when the scene held rest points, so the list is refreshed just in that case.
  if (result.RestPoints)
    list->ShowPoints(*result.RestPoints, PhaseWindowOf(s), FrozenAt(s, result.RestPointsT));
}
