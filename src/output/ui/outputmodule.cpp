/*
 * Builds the makers for the two value listings and the help window, and lists the menu commands
 * this module adds to the graph window. The makers are lambdas, so graph() is asked for its window
 * and printer only when one runs, not at construction.
 */
#include "output/ui/outputmodule.h"

#include "graph/ui/graphservices.h"
#include "output/ui/helpcommands.h"
#include "output/ui/imagecommands.h"
#include "output/ui/listingcommands.h"
#include "output/ui/thelp1dlg.h"
#include "output/ui/tvaluelist.h"

OutputModule::OutputModule(const ModuleSetup& setup) {
  WindowKeeper& windows = setup.Windows;
  const auto graph = setup.Graph;
  // The listings print on the program's one printer, which the graph window hands out.
  const auto printer = [graph]() -> QPrinter& { return graph().Printer(); };
  // windows and state are captured by reference, so setup.Windows and setup.State must outlive
  // every maker call. graph and printer are captured by value.
  SolnVals.SetMaker([&windows, &state = setup.State, graph, printer] {
    return windows.Make<TSolnVals>(state, printer, graph().Window());
  });
  FuncList.SetMaker([&windows, &state = setup.State, graph, printer] {
    return windows.Make<TFuncList>(state, printer, graph().Window());
  });
  Help1Dlg.SetMaker([&windows] { return windows.Make<THelp1Dlg>(); });
}

std::vector<GraphCommand> OutputModule::Commands() {
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  constexpr auto Runs = WhileDrawing::Runs;
  constexpr unsigned All = kAllModes;
  // The two save items name SaveGraph1, the RowKind::Menu row, as their parent. The three rows
  // with a null parent are marked Runs, the rest Waits. Only List Function Values is limited to
  // kMode1 to kMode3. The lambdas capture this, so the module must outlive its commands.
  return {
      {"File1", 10, "ListSolutionvalues1", "&List Solution values", I,
       [this](GraphServices& g) { ListSolutionvalues1Click(g, SolnVals); }, All, Waits},
      {"File1", 50, "OpenGraph1", "&Open Graph", I, OpenGraph1Click, All, Waits},
      {"File1", 60, "SaveGraph1", "S&ave Graph", RowKind::Menu, nullptr, All, Waits},
      {"SaveGraph1", 10, "IncludeAxisLabels1", "&Save Full Graph", I, IncludeAxisLabels1Click, All,
       Waits},
      {"SaveGraph1", 20, "SaveInsideRectangle", "S&ave Only Inside Rectangle", I,
       Onlyinsiderectangle1, All, Waits},
      {"File1", 70, "PrintGraph1", "P&rint Graph", I, PrintGraph1Click, All, Waits},
      {"File1", 80, "PrinterSetUp1", "&Printer Set Up", I, PrinterSetUp1Click, All, Waits},

      {"Edit1", 10, "CopyGraph1", "C&opy Graph", I, CopyGraph1Click, All, Waits},
      {"Edit1", 20, "PasteGraph1", "&Paste Graph", I, PasteGraph1Click, All, Waits},

      {"Function1", 30, "ListFunctionValues1", "List Function Values", I,
       [this](GraphServices& g) { ListFunctionValues1Click(g, FuncList); }, kMode1 | kMode2 | kMode3,
       Waits},

      {nullptr, 150, "Calc1", "&Calc", I, Calc1Click, All, Runs},
      {nullptr, 170, "MathSite1", "MathSite", I, MathSite1Click, All, Runs},
      {nullptr, 180, "QuelmHelp1", "Quelm&Help", I,
       [this](GraphServices& g) { QuelmHelp1Click(g, Help1Dlg); }, All, Runs},
  };
}
