/*
 * Handlers for the solver's run commands: the Draw button runs and records the drawing, the Cancel
 * Draw toggle flips ContinueDrawing, and the rest set options in the state or through the dialogs.
 */
#include "solver/ui/runcommands.h"

#include <QString>
#include <cmath>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "dialogs/ui/problemdialogs.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tmethoddlg.h"
#include "formula/evaluator.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "solver/rundrawing.h"
#include "solver/solveritems.h"
#include "solver/solverreport.h"

void Draw2BtnClick(GraphServices& g, ProblemDialogs& d) {
  ProblemState& s = g.State();
  if (g.Drawing()) return;
  s.GraphDrawn = true;
  // The item is made before the run, so it holds the start and colour the run began with.
  const SceneItemPtr item = DrawButtonItem(s);
  g.SetDrawing(true);
  const RunResult result =
      DrawRun(g.Context(), g.Eval(), [&g](const std::string& text) { g.ShowStatus(text); });
  g.SetDrawing(false);
  // A run the user cancelled is not drawn again.
  if (result.Stop != PassStop::Cancelled) g.GraphScene().Add(item);
  g.ShowEquations();
  if (const auto work = SolverWorkText(s, result)) g.ShowStatus(*work);
  g.TakeSnapshots();
  if (!g.Quitting()) {  // no dialogs once the user has quit during the run
    // Only a failed evaluation opens the equations dialog, and the equations are shown again only
    // when CorrectEquations returns true.
    if (s.EvalFailed && CorrectEquations(s, *d.EqnDlg)) g.ShowEquations();
    if (const auto failed = SolverFailedText(s, result)) g.ShowMessage(*failed);
    if (s.OutOfRange) g.ShowMessage(kOutOfRangeMessage);
    if (result.StoreFull && result.Stop != PassStop::Cancelled) g.ShowMessage(kStoreFullMessage);
  }
  s.HasDrawn = true;
}

// Pressed during a run, this clears ContinueDrawing and so cancels the drawing.
void DrawBtnClick(GraphServices& g) { g.State().ContinueDrawing = !g.State().ContinueDrawing; }

void Method1Click(GraphServices& g, ProblemDialogs& d) {
  EditMethod(g.State(), g.Eval(), *d.MethodDlg);
}

void Backward1Click(GraphServices& g) { g.State().Backward = g.Checked("Backward1"); }

void BlinkingOn1Click(GraphServices& g) { g.State().BlinkingOn = g.Checked("BlinkingOn1"); }

void PSpeedClick(GraphServices& g, ProblemDialogs& d) {
  ProblemState& s = g.State();
  const std::optional<QString> text =
      d.Change1Dlg->Ask({" Speed Ratio", "Ratio of Pursuer's speed to Pursued's speed", QString(),
                         QString::fromStdString(FixedText(s.SpeedRatio, 5, 2))});
  // An empty or blank answer leaves the ratio unchanged; whatever the answer, the ratio is then
  // made non-negative.
  if (text && !text->trimmed().isEmpty()) g.Eval().EvaluateFieldText(text->toStdString(), s.SpeedRatio);
  s.SpeedRatio = std::fabs(s.SpeedRatio);
}
