#pragma once
// The graph window's commands come from the subsystems' modules. A module
// is made once at start-up; it contributes its rows of the menu, owns the
// forms its commands open (each made on first use) and answers the hooks
// of the window. The window builds its menus from every module's rows:
// each row names the menu it sits in and its place there.
#include <functional>
#include <span>
#include <vector>

#include "base/ui/madeonuse.h"

class Evaluator;
class GraphServices;
struct ProblemState;

using CommandHandler = std::function<void(GraphServices&)>;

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
  int Place;            // rows of one menu stand by ascending place
  const char* Name;     // object name of the action, or of the menu
  const char* Caption;
  RowKind Kind;
  CommandHandler Handler;  // empty on an item: not built yet, shown disabled
  unsigned ShownIn;
  WhileDrawing During;
  // A check item: the setting its check mark shows once a problem is set up.
  bool (*CheckedBy)(const ProblemState&) = nullptr;
};

// Whether the row shows for the problem's mode (and equation count).
bool ShownFor(const GraphCommand& command, const ProblemState& s);

class CommandModule {
 public:
  virtual ~CommandModule() = default;
  // The module's rows; a menu may take rows of other modules.
  virtual std::vector<GraphCommand> Commands() = 0;
  // The graph window shows for a mode just chosen: the forms of the
  // problem shown before may go.
  virtual void ModeShown() {}
  // A drawing starts (true) or has ended.
  virtual void DrawingChanged(bool /*drawing*/) {}
};

// Every module's rows in menu order: each menu's rows by place, a menu
// followed by its own rows. A row in a menu no module gives is a fault of
// the program, which ends it with the row's name.
std::vector<GraphCommand> MenuOrder(std::span<CommandModule* const> modules);

// What start-up gives every module.
struct ModuleSetup {
  ProblemState& State;
  Evaluator& Eval;
  // The graph window, made on first use: the owner of the forms beside it.
  std::function<GraphServices&()> Graph;
  // Keeps the forms a module makes.
  WindowKeeper& Windows;
};
