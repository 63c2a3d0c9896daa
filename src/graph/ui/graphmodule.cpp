/*
 * Supplies rows in the Edit menu, the Axes menu with its three items, and the Settings and Vert
 * items on the menu bar. It also owns the axes dialog, the settings form and the colour form, each
 * made through the window keeper the first time it is used. The settings and colour forms are made
 * with the graph window, which the setup's getter makes on its first call.
 */
#include "graph/ui/graphmodule.h"

#include "graph/ui/colourcommands.h"
#include "graph/ui/graphcommands.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/pointer.h"
#include "graph/ui/rangecommands.h"
#include "graph/ui/taxesdlg.h"
#include "graph/ui/tcolorform.h"
#include "graph/ui/tsetting1.h"

GraphModule::GraphModule(const ModuleSetup& setup, ProblemDialogs& dialogs) : dialogs_(dialogs) {
  WindowKeeper& windows = setup.Windows;
  // The makers capture a copy of the getter rather than setup, so they hold no reference to setup
  // itself; the keeper is captured by reference.
  const auto graph = setup.Graph;
  AxesDlg.SetMaker([&windows] { return windows.Make<TAxesDlg>(); });
  Setting1.SetMaker([&windows, graph] { return windows.Make<TSetting1>(graph()); });
  ColorForm.SetMaker([&windows, graph] { return windows.Make<TColorForm>(graph()); });
}

std::vector<GraphCommand> GraphModule::Commands() {
  constexpr auto M = RowKind::Menu;
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  constexpr unsigned All = kAllModes;
  // Handlers capture this module or the dialogs by reference, so the rows must not outlive them.
  ProblemDialogs& d = dialogs_;
  // No row here is the Edit1 menu itself, so MenuOrder needs some module to give it. Settings1
  // shows only in modes 2 and 3.
  return {
      {"Edit1", 60, "Colors1", "Co&lors", I, [this](GraphServices& g) { Colors1Click(g, ColorForm); },
       All, Waits},
      {"Edit1", 80, "GraphTitle", "&Graph Title", I,
       [&d](GraphServices& g) { GraphTitle1Click(g, d); }, All, Waits},
      {"Edit1", 90, "ClearScreen1", "&Clear Screen", I, ClearScreen1Click, All, Waits},

      {nullptr, 50, "Axes1", "&Axes", M, nullptr, All, Waits},
      {"Axes1", 10, "ChangeAxes1", "&Change Axes", I,
       [this](GraphServices& g) { ChangeAxes1Click(g, AxesDlg); }, All, Waits},
      {"Axes1", 20, "DrawAxes1", "&Draw Axes", I, DrawAxes1Click, All, Waits},
      {"Axes1", 30, "LabelAxes1", "&Label Axes", I,
       [&d](GraphServices& g) { LabelAxes1Click(g, d); }, All, Waits},

      {nullptr, 100, "Settings1", "Se&ttings", I,
       [this](GraphServices& g) { Settings1Click(g, Setting1); }, kMode2 | kMode3, Waits},
      {nullptr, 160, "Vert1", "Vert", I, [&d](GraphServices& g) { Vert1Click(g, d); }, All, Waits},
  };
}

void GraphModule::DrawingChanged(bool drawing) {
  // While a drawing runs, the settings form is disabled and then re-enabled when it ends. If the
  // form was never made, IfMade gives null and nothing changes.
  if (TSetting1* setting = Setting1.IfMade()) setting->setEnabled(!drawing);
}
