#include "graph/ui/rangecommands.h"

#include "base/ui/formutil.h"
#include "graph/axes.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/taxesdlg.h"
#include "graph/ui/tsetting1.h"

// Runs the window ranges dialog from the axes command.
void ChangeAxes1Click(GraphServices& g, const MadeOnUse<TAxesDlg>& dlg) {
  // Only a changed bound clears the graph and redraws ticks, frame scale and zero axes;
  // ProcessMessages runs either way.
  if (EditWindowRanges(g.State(), g.Eval(), *dlg)) {
    g.ClearGraph();
    DrawAxisTicks(g.Context());
    DrawFrameScale(g.Context());
    DrawZeroAxes(g.Context());
  }
  ProcessMessages();
}

void Settings1Click(GraphServices& g, const MadeOnUse<TSetting1>& form) {
  g.TakeSnapshots();
  form->Open();
}
