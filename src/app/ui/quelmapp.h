#pragma once
// The program's windows and the one problem they share. Every window is
// created once, in a fixed order, and lives as long as this object.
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

  TMain* Main() const { return F.Main; }
  // The problem file named on the command line, opened once the main menu
  // shows, as Open Problem opens it.
  void OpenAtStart(const QString& name);
  TQuelmScrn1* QuelmScrn1() const { return F.QuelmScrn1; }

 private:
  template <typename T, typename... Args>
  T* Create(Args&&... args);

  std::vector<std::unique_ptr<QWidget>> windows_;  // destroyed in reverse order of creation
  std::unique_ptr<QPrinter> printer_;
};
