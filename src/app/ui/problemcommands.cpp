#include "app/ui/problemcommands.h"

#include <QWidget>

#include "base/problemstate.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tinitdlg.h"
#include "dialogs/ui/tparamdlg.h"
#include "graph/ui/graphservices.h"

void Equation1Click(GraphServices& g) {
  EditEquations(g.State(), g.EqnDlg());
  g.ShowEquations();
}

void Initial1Click(GraphServices& g) { EditInitialValues(g.State(), g.Eval(), g.InitDlg()); }

void Parameters1Click(GraphServices& g) {
  if (const auto labels = EditParameters(g.State(), g.Eval(), g.ParamDlg()))
    g.ShowParameterLabels(*labels);
  g.Window()->update();
}

void Domain1Click(GraphServices& g) { EditDomain(g.State(), g.Eval(), g.DomainDlg()); }

void Stepsize1Click(GraphServices& g) { EditStepSize(g.State(), g.Eval(), g.Change1Dlg()); }
