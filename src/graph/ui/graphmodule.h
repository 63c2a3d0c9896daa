#pragma once
// The graph's own commands: colours, title, clearing, the axes and their
// ranges, the axis variables and the vertical line, with the forms they open.
#include "graph/ui/commandmodule.h"

class ProblemDialogs;
class TAxesDlg;
class TColorForm;
class TSetting1;

class GraphModule : public CommandModule {
 public:
  GraphModule(const ModuleSetup& setup, ProblemDialogs& dialogs);

  std::vector<GraphCommand> Commands() override;
  // A new axis variable in the middle of a curve would join two pairings.
  void DrawingChanged(bool drawing) override;

  MadeOnUse<TAxesDlg> AxesDlg;
  MadeOnUse<TSetting1> Setting1;
  MadeOnUse<TColorForm> ColorForm;

 private:
  ProblemDialogs& dialogs_;
};
