#pragma once
// The program's windows and the one problem they share. The main menu is
// made with this object, and so is every subsystem's module; every other
// window once, on its first use, and each lives as long as this object.
#include <QObject>
#include <memory>

#include "app/ui/forms.h"
#include "app/ui/subsystems.h"
#include "base/problemstate.h"
#include "formula/evaluator.h"

class QPrinter;
class QString;

// The application's title, "WQuelm", which message boxes carry. It is not
// a display name: Qt would append a display name to every window caption.

class QuelmApp {
 public:
  QuelmApp();
  ~QuelmApp();

  ProblemState State;
  Evaluator Eval{State};
  Forms F;

 private:
  // Emptied first when the program ends, in reverse order of making.
  WindowKeeper windows_;
  GraphServices& GraphWindow();

 public:
  // Every subsystem's module with the forms it owns; the graph window they
  // reach is made on first use.
  SubsystemModules Modules{State, Eval, [this]() -> GraphServices& { return GraphWindow(); },
                           windows_};

  TMain* Main() const;
  // The problem file named on the command line, opened once the main menu
  // shows, as Open Problem opens it.
  void OpenAtStart(const QString& name);
  // The graph window, made now if it was not yet.
  TQuelmScrn1* QuelmScrn1() const;

 private:
  std::unique_ptr<QPrinter> printer_;
};
