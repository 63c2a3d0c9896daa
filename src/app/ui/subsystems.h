#pragma once
// Every subsystem's module, made at start-up: the problem dialogs they
// share, then one module per subsystem. A new subsystem adds its line here;
// the menus follow the places its rows give, not the order of the lines.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "app/ui/problemmodule.h"
#include "auxfuncs/ui/auxmodule.h"
#include "bifurcation/ui/bifurcationmodule.h"
#include "dialogs/ui/problemdialogs.h"
#include "fit/ui/fitmodule.h"
#include "graph/ui/graphmodule.h"
#include "output/ui/outputmodule.h"
#include "phaseplane/ui/phaseplanecommands.h"
#include "phaseplane/ui/phaseplanemodule.h"
#include "solver/ui/solvermodule.h"
#include "view3d/ui/view3dmodule.h"

class SubsystemModules {
 public:
  // graph: the graph window, made on first use; windows keeps the forms.
  SubsystemModules(ProblemState& state, Evaluator& eval, std::function<GraphServices&()> graph,
                   WindowKeeper& windows)
      : setup_{state, eval, std::move(graph), windows}, Dialogs(windows) {}

  // Every module, for the graph window's menus and hooks.
  std::vector<CommandModule*> All() const {
    std::vector<CommandModule*> all;
    for (const std::unique_ptr<CommandModule>& m : modules_) all.push_back(m.get());
    return all;
  }

 private:
  template <typename M, typename... Args>
  M& Add(Args&&... args) {
    auto module = std::make_unique<M>(std::forward<Args>(args)...);
    M& made = *module;
    modules_.push_back(std::move(module));
    return made;
  }

  ModuleSetup setup_;
  std::vector<std::unique_ptr<CommandModule>> modules_;

 public:
  ProblemDialogs Dialogs;
  ProblemModule& Problem = Add<ProblemModule>(Dialogs);
  GraphModule& Graph = Add<GraphModule>(setup_, Dialogs);
  SolverModule& Solver = Add<SolverModule>(Dialogs);
  AuxModule& Aux = Add<AuxModule>(setup_, Dialogs);
  PhasePlaneModule& PhasePlane = Add<PhasePlaneModule>(setup_, Dialogs);
  BifurcationModule& Bifurcation = Add<BifurcationModule>(setup_);
  OutputModule& Output = Add<OutputModule>(setup_);
  View3DModule& View3D = Add<View3DModule>(setup_);
  // A fit's estimates and newly opened data are redrawn as the sliders redraw.
  FitModule& Fit = Add<FitModule>(
      setup_, [this] { RedrawAfterParameterChange(setup_.Graph(), PhasePlane.EquilibriaList); });
};
