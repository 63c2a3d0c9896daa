/*
 * Supplies the problem subsystem's graph window rows: the File and Edit menus with opening, saving
 * and leaving, and the commands that open the problem dialogs. The dialog rows capture the
 * module's ProblemDialogs by reference in lambdas, so that object must outlive the rows Commands
 * returns.
 */
#include "app/ui/problemmodule.h"

#include "app/ui/problemcommands.h"
#include "app/ui/problemfilecommands.h"
#include "base/problemstate.h"
#include "graph/ui/graphservices.h"

namespace {

// Both drawn flags are cleared before ReturnToMainMenu, so that call sees the problem as not
// drawn.
void Exit1Click(GraphServices& g) {
  ProblemState& s = g.State();
  s.HasDrawn = false;
  s.GraphDrawn = false;
  g.ReturnToMainMenu();
}

// The item is never shown; choosing it does nothing.
void PreviousEquations1Click(GraphServices&) {}

}  // namespace

ProblemModule::ProblemModule(ProblemDialogs& dialogs) : dialogs_(dialogs) {}

// Places step by ten, leaving gaps such as 50 to 80 in File1 before Exit1. PreviousEquations1 has
// kNoModes, so no mode shows it.
std::vector<GraphCommand> ProblemModule::Commands() {
  constexpr auto M = RowKind::Menu;
  constexpr auto I = RowKind::Item;
  constexpr auto Waits = WhileDrawing::Waits;
  constexpr unsigned All = kAllModes;
  ProblemDialogs& d = dialogs_;
  // The File and Edit menus stand first; the other subsystems place their
  // rows in them by place.
  return {
      {nullptr, 10, "File1", "F&ile", M, nullptr, All, Waits},
      {"File1", 20, "PreviousEquations1", "Pre&vious Equations", I, PreviousEquations1Click, kNoModes,
       Waits},
      {"File1", 30, "OpenProblem1", "Open P&roblem...", I, OpenProblem1Click, All, Waits},
      {"File1", 40, "SaveProblem1", "Save &Problem...", I, SaveProblem1Click, All, Waits},
      {"File1", 90, "Exit1", "&Exit", I, Exit1Click, All, Waits},

      {nullptr, 20, "Edit1", "&Edit", M, nullptr, All, Waits},
      {"Edit1", 30, "Parameters1", "P&arameters", I, [&d](GraphServices& g) { Parameters1Click(g, d); },
       All, Waits},
      {"Edit1", 40, "Domain1", "&Domain", I, [&d](GraphServices& g) { Domain1Click(g, d); }, All,
       Waits},
      {"Edit1", 50, "Stepsize1", "&Stepsize", I, [&d](GraphServices& g) { Stepsize1Click(g, d); }, All,
       Waits},

      {nullptr, 30, "Equation1", "Equations", I, [&d](GraphServices& g) { Equation1Click(g, d); }, All,
       Waits},
      {nullptr, 40, "Initial1", "&Initial Conds.", I, [&d](GraphServices& g) { Initial1Click(g, d); },
       All, Waits},
  };
}
