/*
 * Handlers of the graph's own menu items, each acting only through GraphServices. The axis, label
 * and title commands take fresh snapshots after drawing so that later output shows the change.
 */
#include "graph/ui/graphcommands.h"

#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "dialogs/ui/problemdialogs.h"
#include "graph/axes.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"

void ClearScreen1Click(GraphServices& g) {
  g.State().GraphDrawn = false;
  g.ClearGraph();
}

void DrawAxes1Click(GraphServices& g) {
  DrawAxisTicks(g.Context());
  DrawZeroAxes(g.Context());
  g.TakeSnapshots();
  ProcessMessages();
}

void LabelAxes1Click(GraphServices& g, ProblemDialogs& d) {
  ProblemState& s = g.State();
  // Only an accepted dialog rebuilds the label strip, 40 pixels wide in paper colour, and shows
  // the horizontal label again. Events and snapshots run either way.
  if (EditAxisLabels(s, *d.DomainDlg)) {
    GraphSurfaces& surfaces = g.Graph();
    RebuildLabelStrip(*surfaces.Image2, s, surfaces.Geometry, 40, s.PaperColor);
    g.ShowHorzLabel();
  }
  ProcessMessages();
  g.TakeSnapshots();
}

void GraphTitle1Click(GraphServices& g, ProblemDialogs& d) {
  EditGraphTitle(g.State(), *d.Change1Dlg);
  g.TakeSnapshots();
  g.ShowTitle();
}
