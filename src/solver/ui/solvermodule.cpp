/*
 * Turns the solver's handlers into menu rows for the graph window. Each row gives a parent menu or
 * nullptr, a number, a name, a caption, a kind, a handler, the modes it shows in and whether it
 * waits or runs while drawing. Handlers that open dialogs reach the module's ProblemDialogs, so
 * the module must outlive the rows it returns.
 */
#include "solver/ui/solvermodule.h"

#include "base/problemstate.h"
#include "solver/ui/fieldcommands.h"
#include "solver/ui/runcommands.h"

SolverModule::SolverModule(ProblemDialogs& dialogs) : dialogs_(dialogs) {}

void SolverModule::Draw(GraphServices& g) { Draw2BtnClick(g, dialogs_); }

std::vector<GraphCommand> SolverModule::Commands() {
  constexpr auto M = RowKind::Menu;
  constexpr auto I = RowKind::Item;
  constexpr auto C = RowKind::CheckItem;
  constexpr auto Waits = WhileDrawing::Waits;
  constexpr auto Runs = WhileDrawing::Runs;
  ProblemDialogs& d = dialogs_;
  // The check items end with a reading of the problem state that says whether they show checked.
  return {
      // Beside the step it replaces; a pursuit is always stepped with RK4.
      {"Edit1", 55, "Method1", "&Method...", I, [&d](GraphServices& g) { Method1Click(g, d); },
       kMode1 | kMode2 | kMode3, Waits},
      {"Edit1", 70, "Backward1", "&Backward", C, Backward1Click, kAllModes, Waits,
       [](const ProblemState& s) { return s.Backward; }},
      {nullptr, 60, "DirectionField1", "Di&rection Field", I, DirectionField1Click, kMode1 | kMode2,
       Waits},
      {nullptr, 90, "Samples1", "&Samples", I, Samples1Click, kMode1, Waits},
      {nullptr, 130, "PSpeed", "S&peed Ratio", I, [&d](GraphServices& g) { PSpeedClick(g, d); },
       kMode4, Runs},
      {nullptr, 140, "Blink1", "Blink", M, nullptr, kMode4, Runs},
      {"Blink1", 10, "BlinkingOn1", "Blinkin On", C, BlinkingOn1Click, kMode4, Runs,
       [](const ProblemState& s) { return s.BlinkingOn; }},
  };
}
