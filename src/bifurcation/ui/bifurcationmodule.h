#pragma once
// The Phase Plane menu's questions of closed orbits and of parameters:
// Limit Cycle (modes 2 and 3) with its small result window, and the
// Bifurcation window (modes 1 to 3).
#include "graph/ui/commandmodule.h"

class TBifurcationForm;
class TCycleForm;

class BifurcationModule : public CommandModule {
 public:
  explicit BifurcationModule(const ModuleSetup& setup);

  std::vector<GraphCommand> Commands() override;
  // Both windows belong to the problem shown before: they hide.
  void ModeShown() override;

  MadeOnUse<TCycleForm> CycleForm;
  MadeOnUse<TBifurcationForm> BifurcationForm;
};
