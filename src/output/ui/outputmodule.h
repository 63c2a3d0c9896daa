#pragma once
// The commands that take the graph and the values out of the program and
// lead out of it: listings, picture files, the clipboard, printing, help,
// the calculator and the web page.
#include "graph/ui/commandmodule.h"

class TFuncList;
class THelp1Dlg;
class TSolnVals;

class OutputModule : public CommandModule {
 public:
  explicit OutputModule(const ModuleSetup& setup);

  std::vector<GraphCommand> Commands() override;

  MadeOnUse<TSolnVals> SolnVals;
  MadeOnUse<TFuncList> FuncList;
  MadeOnUse<THelp1Dlg> Help1Dlg;
};
