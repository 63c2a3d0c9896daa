#pragma once
// The problem's own commands: the File and Edit menus with the problem
// files, the dialogs that change the problem and Exit back to the main menu.
#include "graph/ui/commandmodule.h"

class ProblemDialogs;

class ProblemModule : public CommandModule {
 public:
  explicit ProblemModule(ProblemDialogs& dialogs);

  std::vector<GraphCommand> Commands() override;

 private:
  ProblemDialogs& dialogs_;
};
