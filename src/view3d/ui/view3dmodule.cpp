/*
 * Makes the three-dimensional view on first use, with the shared problem state, and adds one
 * graph-window command that opens it, shown only for mode '3' with three equations.
 */
#include "view3d/ui/view3dmodule.h"

#include "graph/ui/graphservices.h"
#include "view3d/ui/tview3d.h"
#include "view3d/ui/view3dcommands.h"

View3DModule::View3DModule(const ModuleSetup& setup) {
  View.SetMaker([&windows = setup.Windows, &state = setup.State] {
    return windows.Make<TView3D>(state);
  });
}

std::vector<GraphCommand> View3DModule::Commands() {
  return {
      {nullptr, 80, "View3D1", "View3D", RowKind::Item,
       [this](GraphServices& g) { View3D1Click(g, View); }, kMode3 | kThreeEquationsOnly,
       WhileDrawing::Waits},
  };
}
