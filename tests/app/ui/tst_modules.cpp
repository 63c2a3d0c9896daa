// The graph window's menus as the subsystems' modules contribute them, and
// the modules' forms: made once, on first use, and reached through their
// module.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "auxfuncs/ui/tzform.h"
#include "bifurcation/ui/tbifurcationform.h"
#include "bifurcation/ui/tcycleform.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/tcolorform.h"
#include "graph/ui/tsetting1.h"
#include "output/ui/thelp1dlg.h"
#include "output/ui/tvaluelist.h"
#include "phaseplane/ui/tequilibrialist.h"
#include "phaseplane/ui/tsliderform.h"

#include "support/graphwindowtest.h"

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

std::vector<std::string> Names(const std::vector<MenuEntry>& entries) {
  std::vector<std::string> names;
  for (const MenuEntry& e : entries) names.push_back(e.Name);
  return names;
}

// A subsystem added beside the others: a menu of its own on the bar, an
// item in another module's menu, and the hooks it is called with.
class ExtraModule : public CommandModule {
 public:
  std::vector<GraphCommand> Commands() override {
    const auto tool = [this](GraphServices& g) { handledBy.push_back(&g); };
    return {
        {"Extra1", 20, "ExtraRuns", "Extra &Runs", RowKind::Item, tool, kAllModes,
         WhileDrawing::Runs},
        {nullptr, 55, "Extra1", "E&xtra", RowKind::Menu, nullptr, kAllModes, WhileDrawing::Waits},
        {"Extra1", 10, "ExtraWaits", "Extra &Waits", RowKind::Item, tool, kAllModes,
         WhileDrawing::Waits},
        {"Edit1", 65, "ExtraCheck", "Extra &Check", RowKind::CheckItem, tool, kMode1 | kMode2,
         WhileDrawing::Waits, [](const ProblemState& s) { return s.Backward; }},
    };
  }
  void ModeShown() override { ++modesShown; }
  void DrawingChanged(bool drawing) override { drawingSeen.push_back(drawing); }

  std::vector<GraphServices*> handledBy;
  int modesShown = 0;
  std::vector<bool> drawingSeen;
};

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
        {1, "OpenData1", "Open &Data..."},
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
        {1, "Method1", "&Method..."},
        {1, "FitParams1", "&Fit Parameters..."},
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
        {1, "Basins1", "Basins of &Attraction"},
        {1, "LimitCycle1", "&Limit Cycle"},
        {1, "Bifurcation1", "&Bifurcation..."},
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
    TQuelmScrn1* w = app_->QuelmScrn1();
    const std::vector<MenuEntry> built = MenuBarOf(*w);
    QVERIFY2(built == expected, Describe(built).c_str());
    // The window's rows are the modules' rows in the menus' order.
    std::vector<std::string> rows;
    for (const GraphCommand& row : w->Commands()) rows.push_back(row.Name);
    QCOMPARE(rows, Names(expected));
  }

  // A module's form is made by its first command and is the one object
  // every later command shows, reached through its module.
  void aModulesFormIsMadeOnceAndReachedThroughItsModule() {
    struct Case {
      const char* Command;
      std::function<QWidget*()> Made;  // the module's form if made, else null
    };
    QuelmApp& app = *app_;
    const std::vector<Case> cases = {
        {"Colors1", [&] { return app.Modules.Graph.ColorForm.IfMade(); }},
        {"Settings1", [&] { return app.Modules.Graph.Setting1.IfMade(); }},
        {"ParamSliders1", [&] { return app.Modules.PhasePlane.SliderForm.IfMade(); }},
        {"Equilibria1", [&] { return app.Modules.PhasePlane.EquilibriaList.IfMade(); }},
        {"LimitCycle1", [&] { return app.Modules.Bifurcation.CycleForm.IfMade(); }},
        {"Bifurcation1", [&] { return app.Modules.Bifurcation.BifurcationForm.IfMade(); }},
        {"EditZ", [&] { return app.Modules.Aux.ZForm.IfMade(); }},
        {"ListSolutionvalues1", [&] { return app.Modules.Output.SolnVals.IfMade(); }},
        {"ListFunctionValues1", [&] { return app.Modules.Output.FuncList.IfMade(); }},
        {"QuelmHelp1", [&] { return app.Modules.Output.Help1Dlg.IfMade(); }},
    };
    app.State.EqnText[1] = "X2";
    app.State.EqnText[2] = "-X1";
    TQuelmScrn1* w = guitest::OpenGraphWindow(app, '2', 2, /*fast=*/true);
    QVERIFY(w);
    for (const Case& c : cases) {
      QVERIFY2(!c.Made(), c.Command);
      guitest::Trigger(w, c.Command);
      QWidget* first = c.Made();
      QVERIFY2(first && first->isVisible(), c.Command);
      first->hide();
      guitest::Trigger(w, c.Command);
      QCOMPARE(c.Made(), first);
      QVERIFY2(first->isVisible(), c.Command);
      first->hide();
    }
  }

  // A further module needs no line of the window: its rows stand where
  // their places put them among the others', its handlers get the window's
  // services, and the window's hooks reach it.
  void anAddedModuleTakesItsPlacesAndHooks() {
    ExtraModule extra;
    Forms forms = app_->F;
    forms.Modules.push_back(&extra);
    TQuelmScrn1 w(forms);
    w.setAttribute(Qt::WA_DontShowOnScreen);

    std::vector<std::string> names = Names(MenuBarOf(w));
    const auto after = [&](const char* name) {
      const auto at = std::find(names.begin(), names.end(), name);
      return at == names.end() || at + 1 == names.end() ? std::string() : *(at + 1);
    };
    QCOMPARE(after("Colors1"), std::string("ExtraCheck"));
    QCOMPARE(after("ExtraCheck"), std::string("Backward1"));
    QCOMPARE(after("LabelAxes1"), std::string("Extra1"));
    QCOMPARE(after("Extra1"), std::string("ExtraWaits"));
    QCOMPARE(after("ExtraWaits"), std::string("ExtraRuns"));
    QCOMPARE(after("ExtraRuns"), std::string("DirectionField1"));

    // A mode chosen: the hook runs, and the check mark follows the setting
    // the problem was settled with.
    w.ChooseProblem('1', 1, [](ProblemState& s) { s.Backward = true; });
    QVERIFY(extra.modesShown >= 1);
    QVERIFY(guitest::Child<QAction>(&w, "ExtraCheck")->isChecked());
    QVERIFY(guitest::Child<QAction>(&w, "Backward1")->isChecked());
    const int shown = extra.modesShown;
    w.ChooseProblem('2', 2, [](ProblemState& s) { s.Backward = false; });
    QCOMPARE(extra.modesShown, shown + 1);
    QVERIFY(!guitest::Child<QAction>(&w, "ExtraCheck")->isChecked());

    guitest::Trigger(&w, "ExtraWaits");
    QCOMPARE(extra.handledBy, std::vector<GraphServices*>{&w});

    // While a drawing runs, its rows wait or run as they say.
    w.SetDrawing(true);
    QVERIFY(!guitest::Child<QAction>(&w, "ExtraWaits")->isEnabled());
    QVERIFY(guitest::Child<QAction>(&w, "ExtraRuns")->isEnabled());
    guitest::Trigger(&w, "ExtraWaits");
    guitest::Trigger(&w, "ExtraRuns");
    w.SetDrawing(false);
    QCOMPARE(extra.handledBy.size(), size_t{2});
    QCOMPARE(extra.drawingSeen, (std::vector<bool>{true, false}));
    QVERIFY(guitest::Child<QAction>(&w, "ExtraWaits")->isEnabled());
    w.hide();
  }

 private:
  std::unique_ptr<QuelmApp> app_;
};

QTEST_MAIN(TestModules)
#include "tst_modules.moc"
