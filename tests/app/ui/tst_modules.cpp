// The graph window's menus as the subsystems' modules contribute them, and
// the modules' forms: made once, on first use, and reached through their
// module.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <string>
#include <vector>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"

#include "support/guitest.h"

namespace {

// One entry of the menu bar as the user meets it: how deep it sits, its
// object name (a menu's own, not its action's) and its caption.
struct MenuEntry {
  int Depth;
  std::string Name;
  std::string Caption;
  bool operator==(const MenuEntry&) const = default;
};

void Walk(const QList<QAction*>& actions, int depth, std::vector<MenuEntry>& out) {
  for (const QAction* a : actions) {
    if (QMenu* m = a->menu()) {
      out.push_back({depth, m->objectName().toStdString(), m->title().toStdString()});
      Walk(m->actions(), depth + 1, out);
    } else {
      out.push_back({depth, a->objectName().toStdString(), a->text().toStdString()});
    }
  }
}

std::vector<MenuEntry> MenuBarOf(QMainWindow& w) {
  std::vector<MenuEntry> out;
  Walk(w.menuBar()->actions(), 0, out);
  return out;
}

std::string Describe(const std::vector<MenuEntry>& entries) {
  std::string s;
  for (const MenuEntry& e : entries)
    s += std::string(2 * e.Depth, ' ') + e.Name + " \"" + e.Caption + "\"\n";
  return s;
}

}  // namespace

class TestModules : public QObject {
  Q_OBJECT

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The menus the user knows, in their order, whichever subsystem each
  // command comes from.
  void theMenuBarKeepsItsOrderAndCaptions() {
    const std::vector<MenuEntry> expected = {
        {0, "File1", "F&ile"},
        {1, "ListSolutionvalues1", "&List Solution values"},
        {1, "PreviousEquations1", "Pre&vious Equations"},
        {1, "OpenProblem1", "Open P&roblem..."},
        {1, "SaveProblem1", "Save &Problem..."},
        {1, "OpenGraph1", "&Open Graph"},
        {1, "SaveGraph1", "S&ave Graph"},
        {2, "IncludeAxisLabels1", "&Save Full Graph"},
        {2, "SaveInsideRectangle", "S&ave Only Inside Rectangle"},
        {1, "PrintGraph1", "P&rint Graph"},
        {1, "PrinterSetUp1", "&Printer Set Up"},
        {1, "Exit1", "&Exit"},
        {0, "Edit1", "&Edit"},
        {1, "CopyGraph1", "C&opy Graph"},
        {1, "PasteGraph1", "&Paste Graph"},
        {1, "Parameters1", "P&arameters"},
        {1, "Domain1", "&Domain"},
        {1, "Stepsize1", "&Stepsize"},
        {1, "Colors1", "Co&lors"},
        {1, "Backward1", "&Backward"},
        {1, "GraphTitle", "&Graph Title"},
        {1, "ClearScreen1", "&Clear Screen"},
        {0, "Equation1", "Equations"},
        {0, "Initial1", "&Initial Conds."},
        {0, "Axes1", "&Axes"},
        {1, "ChangeAxes1", "&Change Axes"},
        {1, "DrawAxes1", "&Draw Axes"},
        {1, "LabelAxes1", "&Label Axes"},
        {0, "DirectionField1", "Di&rection Field"},
        {0, "PhasePlane1", "P&hase Plane"},
        {1, "Nullclines1", "&Nullclines"},
        {1, "Equilibria1", "&Equilibria"},
        {1, "ParamSliders1", "Parameter &Sliders"},
        {0, "View3D1", "View3D"},
        {0, "Samples1", "&Samples"},
        {0, "Settings1", "Se&ttings"},
        {0, "Zt1", "Z(t)"},
        {1, "DrawZ", "Draw Z(t)"},
        {1, "EditZ", "Edit Z(t)"},
        {0, "Function1", "Y(t)"},
        {1, "DrawY", "&Draw"},
        {1, "Func1", "&Edit"},
        {1, "ListFunctionValues1", "List Function Values"},
        {1, "PreviousFunctions1", "&Previous Functions"},
        {0, "PSpeed", "S&peed Ratio"},
        {0, "Blink1", "Blink"},
        {1, "BlinkingOn1", "Blinkin On"},
        {0, "Calc1", "&Calc"},
        {0, "Vert1", "Vert"},
        {0, "MathSite1", "MathSite"},
        {0, "QuelmHelp1", "Quelm&Help"},
    };
    const std::vector<MenuEntry> built = MenuBarOf(*app_->QuelmScrn1());
    QVERIFY2(built == expected, Describe(built).c_str());
  }

 private:
  std::unique_ptr<QuelmApp> app_;
};

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
