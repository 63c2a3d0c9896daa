/*
 * A limit-cycle search can start from a right-click, through StartAtPointer, or from the last
 * run's end point, and both paths lead to FindCycleFrom. FindCycleFrom runs FindCycle on a
 * ProblemFlow as a paced drawing, with the graph's drawing flag set around it. It then adds any
 * orbit found to the scene as a CycleItem and passes the result to the form. Each of the three
 * commands returns early unless the problem mode is 2 or 3.
 */
#include "bifurcation/ui/cyclecommands.h"

#include <QElapsedTimer>
#include <memory>

#include "base/problemstate.h"
#include "bifurcation/cycle.h"
#include "bifurcation/cycleitem.h"
#include "bifurcation/ui/tcycleform.h"
#include "graph/paceddrawing.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"

namespace {

bool ModeHasCycles(const ProblemState& s) { return s.ProblemMode == '2' || s.ProblemMode == '3'; }

}  // namespace

FlowPoint StartAtPointer(const ProblemState& s, double h, double v) {
  FlowPoint x{};
  const int n = FlowSizeOf(s);
  // InitX and PlotX are indexed from 1, while FlowPoint is indexed from 0.
  for (int k = 1; k <= n; ++k) x[k - 1] = s.InitX[k];
  // When an axis index falls outside 1..n, that coordinate keeps its initial value.
  if (s.HorzVar >= 1 && s.HorzVar <= n) x[s.HorzVar - 1] = h;
  if (s.VertVar >= 1 && s.VertVar <= n) x[s.VertVar - 1] = v;
  return x;
}

void LimitCycle1Click(GraphServices& g, const MadeOnUse<TCycleForm>& form) {
  if (!ModeHasCycles(g.State())) return;
  form->AskForStart(g.GraphScene().Has(SceneKind::Run));
  TCycleForm* shown = form.Get();
  g.PickNextRightClick([&g, shown](double h, double v) {
    FindCycleFrom(g, *shown, StartAtPointer(g.State(), h, v));
  });
  g.ShowStatus("Limit Cycle: right-click where the search starts");
}

void FindCycleFromLastRun(GraphServices& g, TCycleForm& form) {
  const ProblemState& s = g.State();
  if (!ModeHasCycles(s) || !g.GraphScene().Has(SceneKind::Run)) return;
  FlowPoint x{};
  // The start is the run's current end point, taken from PlotX.
  for (int k = 1; k <= FlowSizeOf(s); ++k) x[k - 1] = s.PlotX[k];
  // The right-click is no longer waited for.
  g.PickNextRightClick({});
  FindCycleFrom(g, form, x);
}

void FindCycleFrom(GraphServices& g, TCycleForm& form, const FlowPoint& start) {
  ProblemState& s = g.State();
  // No search starts while another drawing is under way.
  if (!ModeHasCycles(s) || g.Drawing()) return;
  const int n = FlowSizeOf(s);
  form.ShowSearching(start, n);
  CycleOptions options;
  options.Box = WindowBox(s);
  CycleResult result;
  g.SetDrawing(true);
  {
    ProblemFlow flow(g.Eval());
    QElapsedTimer shown;
    shown.start();
    const Progress progress = [&g, &shown](double done) {
      // The status bar is updated at most every 100 ms.
      if (shown.elapsed() < 100) return;
      shown.restart();
      g.ShowStatus("Limit Cycle: " + std::to_string(static_cast<int>(100 * done)) + "%");
    };
    result = PacedDrawing(g.Context(), [&](Pacer& pacer) {
      return FindCycle(flow, start.data(), options, &pacer, progress);
    });
  }
  g.SetDrawing(false);
  if (result.Failure == CycleFailure::None) {
    s.GraphDrawn = true;
    // The item keeps the parameters and curve colour in effect at the time of the search.
    const auto item = std::make_shared<CycleItem>(result.Orbit, n, ParametersOf(s), s.CurveColor);
    item->DrawOn(g.Context());
    g.GraphScene().Add(item);
    g.ShowStatus("Limit Cycle: period " + std::to_string(result.Period));
    g.TakeSnapshots();
  } else {
    g.ShowStatus("Limit Cycle: no closed orbit");
  }
  form.ShowResult(result, start, n);
}
