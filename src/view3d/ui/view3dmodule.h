#pragma once
// The three-dimensional view of mode '3' with three equations.
#include "graph/ui/commandmodule.h"

class TView3D;

class View3DModule : public CommandModule {
 public:
  explicit View3DModule(const ModuleSetup& setup);

  std::vector<GraphCommand> Commands() override;

  MadeOnUse<TView3D> View;
};
