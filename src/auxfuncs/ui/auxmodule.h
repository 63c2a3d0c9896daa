#pragma once
// The Y(t) and Z(t) menus with the previous functions and the Z(t) editor.
#include "graph/ui/commandmodule.h"

class ProblemDialogs;
class TFuncDlg;
class TZForm;

class AuxModule : public CommandModule {
 public:
  AuxModule(const ModuleSetup& setup, ProblemDialogs& dialogs);

  std::vector<GraphCommand> Commands() override;

  MadeOnUse<TFuncDlg> FuncDlg;
  MadeOnUse<TZForm> ZForm;

 private:
  ProblemDialogs& dialogs_;
};
