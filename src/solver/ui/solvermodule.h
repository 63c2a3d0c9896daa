#pragma once
// The commands that draw and shape runs: the Draw button's run, the
// integration method, Backward, the direction field, samples and the
// pursuit's speed ratio and blink.
#include "graph/ui/commandmodule.h"

class ProblemDialogs;

class SolverModule : public CommandModule {
 public:
  explicit SolverModule(ProblemDialogs& dialogs);

  std::vector<GraphCommand> Commands() override;
  // The Draw button's run.
  void Draw(GraphServices& g);

 private:
  ProblemDialogs& dialogs_;
};
