/*
 * Hooks the two bifurcation windows into the Phase Plane menu. Each window is made on first use
 * through the WindowKeeper, and the Limit Cycle form's callback searches from the end of the last
 * run.
 */
#include "bifurcation/ui/bifurcationmodule.h"

#include "bifurcation/ui/cyclecommands.h"
#include "bifurcation/ui/tbifurcationform.h"
#include "bifurcation/ui/tcycleform.h"
#include "graph/ui/graphservices.h"

BifurcationModule::BifurcationModule(const ModuleSetup& setup) {
  WindowKeeper& windows = setup.Windows;
  const auto graph = setup.Graph;
  // graph is captured by value and called each time, so the form and its callback fetch the graph
  // services when they run.
  CycleForm.SetMaker([this, &windows, graph] {
    return windows.Make<TCycleForm>(graph(), [this, graph] { FindCycleFromLastRun(graph(), *CycleForm); });
  });
  BifurcationForm.SetMaker([&windows, graph] { return windows.Make<TBifurcationForm>(graph()); });
}

std::vector<GraphCommand> BifurcationModule::Commands() {
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  return {
      {"PhasePlane1", 40, "LimitCycle1", "&Limit Cycle", I,
       [this](GraphServices& g) { LimitCycle1Click(g, CycleForm); }, kMode2 | kMode3, Waits},
      {"PhasePlane1", 50, "Bifurcation1", "&Bifurcation...", I,
       [this](GraphServices&) { BifurcationForm->Open(); }, kMode1 | kMode2 | kMode3, Waits},
  };
}

// The windows are hidden rather than destroyed, so each one keeps its contents for the next time
// it opens.
void BifurcationModule::ModeShown() {
  if (TCycleForm* form = CycleForm.IfMade()) form->hide();
  if (TBifurcationForm* form = BifurcationForm.IfMade()) form->hide();
}
