#pragma once
// The program's windows and the one problem they share. The main menu is
// made with this object; every other window once, on its first use, and
// each lives as long as this object.
#include <QObject>
#include <memory>
#include <vector>

#include "base/problemstate.h"
#include "app/ui/forms.h"
#include "formula/evaluator.h"

class QPrinter;
class QString;
class QWidget;

// The application's title, "WQuelm", which message boxes carry. It is not
// a display name: Qt would append a display name to every window caption.
void SetApplicationTitle();

class QuelmApp {
 public:
  QuelmApp();
  ~QuelmApp();

  ProblemState State;
  Evaluator Eval{State};
  Forms F;

  TMain* Main() const;
  // The problem file named on the command line, opened once the main menu
  // shows, as Open Problem opens it.
  void OpenAtStart(const QString& name);
  // The graph window, made now if it was not yet.
  TQuelmScrn1* QuelmScrn1() const;

 private:
  template <typename T, typename... Args>
  T* Create(Args&&... args);

  // Destroyed in reverse order of creation; a window made inside another
  // (the colour form in the graph window) is always made after it.
  std::vector<std::unique_ptr<QWidget>> windows_;
  std::unique_ptr<QPrinter> printer_;
};
