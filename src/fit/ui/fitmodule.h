#pragma once
// Measured data and fitting in the graph window: Open Data in the File
// menu and Fit Parameters in the Edit menu of modes 1 - 3, with the fit
// dialog and the result window.
#include "fit/ui/fitcommands.h"
#include "fit/ui/tfitdlg.h"
#include "graph/ui/commandmodule.h"

class TFitResult;

class FitModule : public CommandModule {
 public:
  // redraw draws the scene again after the problem changed.
  FitModule(const ModuleSetup& setup, RedrawScene redraw);

  std::vector<GraphCommand> Commands() override;

  MadeOnUse<TFitDlg> FitDlg;
  MadeOnUse<TFitResult> ResultDlg;
  // The fit dialog's fields as last confirmed.
  FitDialogFields LastFit;

 private:
  RedrawScene redraw_;
};
