/*
 * Builds the fit commands of modes kMode1 to kMode3. Each command's lambda hands the shared
 * dialogs, the kept LastFit fields and the redraw callback to the click handlers.
 */
#include "fit/ui/fitmodule.h"

#include <utility>

#include "fit/ui/tfitresult.h"
#include "graph/ui/graphservices.h"

FitModule::FitModule(const ModuleSetup& setup, RedrawScene redraw) : redraw_(std::move(redraw)) {
  WindowKeeper& windows = setup.Windows;
  // The makers capture the window keeper by reference, so it must outlive this module.
  FitDlg.SetMaker([&windows] { return windows.Make<TFitDlg>(); });
  ResultDlg.SetMaker([&windows] { return windows.Make<TFitResult>(); });
}

std::vector<GraphCommand> FitModule::Commands() {
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  // Both commands share these three modes and wait while drawing.
  constexpr unsigned Fitted = kMode1 | kMode2 | kMode3;
  return {
      {"File1", 35, "OpenData1", "Open &Data...", I,
       [this](GraphServices& g) { OpenData1Click(g, redraw_); }, Fitted, Waits},
      {"Edit1", 57, "FitParams1", "&Fit Parameters...", I,
       [this](GraphServices& g) { FitParams1Click(g, *FitDlg, *ResultDlg, LastFit, redraw_); },
       Fitted, Waits},
  };
}
