#pragma once
// Every command of the graph window in one table: where it sits in the
// menu, its caption, its handler, the modes in which it is shown and
// whether it may run while a drawing runs. The window builds its menu from
// the table; the mode change and the run guard read it.
#include <span>

class GraphServices;
struct ProblemState;

using CommandHandler = void (*)(GraphServices&);

// Modes in which a row is shown.
enum ModeMask : unsigned {
  kMode1 = 1,
  kMode2 = 2,
  kMode3 = 4,
  kMode4 = 8,
  kAllModes = kMode1 | kMode2 | kMode3 | kMode4,
  kNoModes = 0,
  // With kMode3: only when the problem has exactly three equations.
  kThreeEquationsOnly = 16,
};

enum class WhileDrawing {
  Waits,  // draws or changes the problem: held until the drawing ends
  Runs,   // works during a drawing: the pursuit's blink and speed ratio, and the
          // commands that touch nothing of the problem (help, calculator, web page)
};

enum class RowKind { Menu, Item, CheckItem };

struct GraphCommand {
  const char* Parent;   // object name of the menu it sits in; nullptr: the menu bar
  const char* Name;     // object name of the action, or of the menu
  const char* Caption;
  RowKind Kind;
  CommandHandler Handler;  // nullptr on an item: not built yet, shown disabled
  unsigned ShownIn;
  WhileDrawing During;
};

// The rows in menu order; a menu comes before its items.
std::span<const GraphCommand> GraphCommands();

// Whether the row shows for the problem's mode (and equation count).
bool ShownFor(const GraphCommand& command, const ProblemState& s);
