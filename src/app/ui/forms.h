#pragma once
// What the program's own windows share: the problem, the printer, the
// answers tests give for the file and printer dialogs, the main menu, the
// graph window and the subsystems' modules with their commands. A window
// is made on first use; without a maker (quelm render's off-screen graph
// window) it stays null, and a window without modules has no commands.
#include <vector>

#include "base/ui/madeonuse.h"
#include "graph/ui/commandmodule.h"
#include "graph/ui/dialoganswers.h"

class TMain;
class TQuelmScrn1;
class TNumDlg;
class Evaluator;
class QPrinter;
struct ProblemState;

struct Forms {
  ProblemState* State = nullptr;
  Evaluator* Eval = nullptr;
  // The program's one printer: the listings and the graph print on it.
  MadeOnUse<QPrinter> Printer;
  // Tests answer the file and printer dialogs here; empty entries show them.
  DialogAnswers Answers;

  MadeOnUse<TMain> Main;
  MadeOnUse<TQuelmScrn1> QuelmScrn1;
  MadeOnUse<TNumDlg> NumDlg;

  // Every subsystem's module: the graph window's menus and hooks.
  std::vector<CommandModule*> Modules;
  // The Draw button's run; empty, the button does nothing.
  CommandHandler Draw;
};
