/*
 * Turns the stored rows of Soln into plotted points and draws each pass as one polyline, pacing
 * every segment. DrawRun picks the pursuit observer in mode '4' and the row animation otherwise,
 * and hands it with the pacer to DrawSolution inside a paced drawing.
 */
#include "solver/rundrawing.h"

#include "graph/paceddrawing.h"
#include "graph/plot.h"
#include "solver/pursuitdrawing.h"

PlotPoint PlottedPosition(const ProblemState& s) {
  if (s.ProblemMode == '1') return {s.PlotT, s.PlotX[1]};
  const double h = s.HorzVar == 0 ? s.PlotT : s.PlotX[s.HorzVar];
  return {h, s.PlotX[s.VertVar]};  // the vertical axis never shows t
}

void TakeRow(ProblemState& s, int row) {
  s.PlotT = s.Soln(row, 1);
  // Column 1 of Soln holds t and columns 2 .. 6 hold x1 .. x5; lanes beyond the equation count
  // keep whatever PlotX held before.
  for (int k = 1; k <= s.EquationCount && k <= 5; ++k) s.PlotX[k] = s.Soln(row, k + 1);
}

bool RunAnimation::AnimatePass(int rows) {
  ProblemState& s = g_.State;
  TakeRow(s, 1);
  PlotPoint p = PlottedPosition(s);
  PlotMoveTo(g_, p.h, p.v);
  for (int i = 2; i <= rows; ++i) {
    if (!pacer_.ProcessNow()) return false;
    TakeRow(s, i);
    p = PlottedPosition(s);
    PlotLineTo(g_, p.h, p.v);
  }
  return true;
}

RunResult DrawRun(GraphContext& g, Evaluator& evaluator,
                  const std::function<void(const std::string&)>& status) {
  return PacedDrawing(g, [&](Pacer& pacer) {
    RunAnimation animation(g, pacer);
    PursuitAnimation pursuit(g, pacer, status);
    RunObserver* observer = g.State.ProblemMode == '4' ? static_cast<RunObserver*>(&pursuit)
                                                       : &animation;
    return DrawSolution(g.State, evaluator, observer, &pacer);
  });
}
