#include "solver/ui/runcommands.h"

#include "base/problemstate.h"
#include "dialogs/ui/teqndlg.h"
#include "graph/ui/graphservices.h"
#include "solver/rundrawing.h"

bool DrawOffered(const ProblemState& s) { return s.ProblemMode != '4'; }

void Draw2BtnClick(GraphServices& g) {
  ProblemState& s = g.State();
  if (g.Drawing() || !DrawOffered(s)) return;
  s.GraphDrawn = true;
  g.SetDrawing(true);
  const RunResult result = DrawRun(g.Context(), g.Eval());
  g.SetDrawing(false);
  g.ShowEquations();
  g.TakeSnapshots();
  if (!g.Quitting()) {  // no dialogs once the user has quit during the run
    if (s.EvalFailed && g.EqnDlg().CorrectEquations()) g.ShowEquations();
    if (s.OutOfRange) g.ShowMessage(kOutOfRangeMessage);
    if (result.StoreFull && result.Stop != PassStop::Cancelled) g.ShowMessage(kStoreFullMessage);
  }
  s.HasDrawn = true;
}

void DrawBtnClick(GraphServices& g) { g.State().ContinueDrawing = !g.State().ContinueDrawing; }

void Backward1Click(GraphServices& g) { g.State().Backward = g.Checked("Backward1"); }

void BlinkingOn1Click(GraphServices& g) { g.State().BlinkingOn = g.Checked("BlinkingOn1"); }
