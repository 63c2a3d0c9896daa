/*
 * Registers the Y(t) and Z(t) menus of the graph window and the two windows they need, each made
 * only when first used. Every row gives a parent menu, a numeric position, an object name, a
 * caption, a kind, a handler, the modes it belongs to, and that it waits while a drawing runs.
 */
#include "auxfuncs/ui/auxmodule.h"

#include "auxfuncs/ui/auxcommands.h"
#include "auxfuncs/ui/tfuncdlg.h"
#include "auxfuncs/ui/tzform.h"
#include "graph/ui/graphservices.h"

AuxModule::AuxModule(const ModuleSetup& setup, ProblemDialogs& dialogs) : dialogs_(dialogs) {
  WindowKeeper& windows = setup.Windows;
  FuncDlg.SetMaker([&windows] { return windows.Make<TFuncDlg>(); });
  // The Z editor's drawing test calls graph() each time it runs, so OK asks the graph window as it
  // is at that moment.
  ZForm.SetMaker([&windows, &state = setup.State, &eval = setup.Eval, graph = setup.Graph] {
    return windows.Make<TZForm>(state, eval, [graph] { return graph().Drawing(); });
  });
}

std::vector<GraphCommand> AuxModule::Commands() {
  constexpr auto M = RowKind::Menu;
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  // Only modes 1 to 3 get these menus.
  constexpr unsigned NotPursuit = kMode1 | kMode2 | kMode3;
  // The handlers capture the dialogs by reference, so ProblemDialogs must outlive the returned
  // commands.
  ProblemDialogs& d = dialogs_;
  return {
      {nullptr, 110, "Zt1", "Z(t)", M, nullptr, NotPursuit, Waits},
      {"Zt1", 10, "DrawZ", "Draw Z(t)", I, DrawZClick, NotPursuit, Waits},
      {"Zt1", 20, "EditZ", "Edit Z(t)", I, [this](GraphServices& g) { EditZClick(g, ZForm); },
       NotPursuit, Waits},

      {nullptr, 120, "Function1", "Y(t)", M, nullptr, NotPursuit, Waits},
      {"Function1", 10, "DrawY", "&Draw", I, [&d](GraphServices& g) { DrawYClick(g, d); },
       NotPursuit, Waits},
      {"Function1", 20, "Func1", "&Edit", I, [&d](GraphServices& g) { Func1Click(g, d); },
       NotPursuit, Waits},
      {"Function1", 40, "PreviousFunctions1", "&Previous Functions", I,
       [this](GraphServices& g) { PreviousFunctions1Click(g, FuncDlg); }, NotPursuit, Waits},
  };
}
