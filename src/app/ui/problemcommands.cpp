/*
 * Each handler opens one dialog from ProblemDialogs on the graph's problem state and, except the
 * equations dialog, its evaluator, then refreshes what the window shows of the change.
 */
#include "app/ui/problemcommands.h"

#include <QWidget>

#include "base/problemstate.h"
#include "dialogs/ui/problemdialogs.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tinitdlg.h"
#include "dialogs/ui/tparamdlg.h"
#include "graph/ui/graphservices.h"

void Equation1Click(GraphServices& g, ProblemDialogs& d) {
  EditEquations(g.State(), *d.EqnDlg);
  g.ShowEquations();
}

void Initial1Click(GraphServices& g, ProblemDialogs& d) {
  EditInitialValues(g.State(), g.Eval(), *d.InitDlg);
}

void Parameters1Click(GraphServices& g, ProblemDialogs& d) {
  // The strip is refreshed only when EditParameters returns labels; the window is repainted either
  // way.
  if (const auto labels = EditParameters(g.State(), g.Eval(), *d.ParamDlg))
    g.ShowParameterLabels(*labels);
  g.Window()->update();
}

void Domain1Click(GraphServices& g, ProblemDialogs& d) {
  EditDomain(g.State(), g.Eval(), *d.DomainDlg);
}

void Stepsize1Click(GraphServices& g, ProblemDialogs& d) {
  EditStepSize(g.State(), g.Eval(), *d.Change1Dlg);
}
