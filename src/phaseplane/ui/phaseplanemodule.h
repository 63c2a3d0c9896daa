#pragma once
// The Phase Plane menu (modes 1 to 3) with the items of mode '2' and their
// two forms beside the graph: the list of rest points and the parameter
// sliders.
#include "graph/ui/commandmodule.h"

class ProblemDialogs;
class TEquilibriaList;
class TSliderForm;

class PhasePlaneModule : public CommandModule {
 public:
  PhasePlaneModule(const ModuleSetup& setup, ProblemDialogs& dialogs);

  std::vector<GraphCommand> Commands() override;
  // The list and the sliders belong to the problem shown before: they hide.
  void ModeShown() override;

  MadeOnUse<TSliderForm> SliderForm;
  MadeOnUse<TEquilibriaList> EquilibriaList;

 private:
  ProblemDialogs& dialogs_;
};
