// The Method command in the real graph window: where it shows, what it
// stores, and what a run of an adaptive method tells afterwards (the
// solver's work in the status bar, a solver that gave up in the message
// box, its rows kept and drawn).
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "solver/solverun.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::Child;
using guitest::CountColour;
using guitest::WithModal;

class TestMethodCommand : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode) { return guitest::OpenGraphWindow(*app_, mode, 3, /*fast=*/true); }
  const QImage& Graph() const { return app_->QuelmScrn1()->Graph().Image1->Picture(); }
  QString Status(TQuelmScrn1* w) { return Child<QStatusBar>(w, "StatusBar1")->currentMessage(); }

  // The run the Draw button makes, computed apart from the window on a copy
  // of the problem: what its status line must report.
  RunResult SameRunApart() {
    ProblemState copy = app_->State;
    Evaluator eval(copy);
    copy.ContinueDrawing = true;
    return DrawSolution(copy, eval);
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The pursuit is always stepped with the classical method.
  void shownInModesOneToThree() {
    for (char mode : {'1', '2', '3', '4'}) {
      TQuelmScrn1* w = Open(mode);
      QVERIFY(w);
      auto* item = Child<QAction>(w, "Method1");
      QCOMPARE(item->isVisible(), mode != '4');
      QCOMPARE(item->text(), QString("&Method..."));
      guitest::Trigger(w, "Exit1");
    }
  }

  void storesTheChoice() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    WithModal([&] { guitest::Trigger(w, "Method1"); }, [&](QWidget* d) {
      QCOMPARE(d->objectName(), QString("TMethodDlg"));
      auto* bdf = Child<QRadioButton>(d, "RadioButton3");
      QTest::mouseClick(bdf, Qt::LeftButton, {}, QPoint(8, bdf->height() / 2));  // its circle
      Child<QLineEdit>(d, "Edit1")->setText("1E-3/1000");
      Child<QLineEdit>(d, "Edit2")->setText("0");  // refused: the tolerance stays
      guitest::Press(d, "OKBtn");
    });
    QCOMPARE(s.Method, static_cast<int>(IntegrationMethod::Bdf));
    QCOMPARE(s.RelTol, 1E-3 / 1000);
    QCOMPARE(s.AbsTol, kDefaultAbsTol);
    // A new problem keeps the method: it is the user's tool, not the mode's.
    guitest::Trigger(w, "Exit1");
    QVERIFY(Open('1'));
    QCOMPARE(s.Method, static_cast<int>(IntegrationMethod::Bdf));
  }

  // The status line names the method and the run's own counts, both passes
  // summed; a run of the classical method leaves it alone.
  void statusBarReportsTheSolversWork_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QString>("name");
    QTest::newRow("dopri5") << 1 << false << "Dormand-Prince 5(4)";
    QTest::newRow("bdf, backward too") << 2 << true << "BDF";
  }

  void statusBarReportsTheSolversWork() {
    QFETCH(int, method);
    QFETCH(bool, backward);
    QFETCH(QString, name);
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[1] = "COS(T)-X1";
    s.InitX[1] = 1;
    s.Backward = backward;
    s.Method = method;
    const RunResult apart = SameRunApart();
    Child<QPushButton>(w, "Draw2Btn")->click();
    QCOMPARE(Status(w), QString("%1: %2 steps, %3 rejected, %4 evaluations")
                            .arg(name)
                            .arg(apart.Stats.Steps)
                            .arg(apart.Stats.Rejected)
                            .arg(apart.Stats.Evaluations));
    // The bar, laid out for the pointer's read-out, widens for the report.
    auto* bar = Child<QStatusBar>(w, "StatusBar1");
    QVERIFY(bar->fontMetrics().horizontalAdvance(Status(w)) < bar->width());
    QVERIFY(bar->geometry().right() <= bar->parentWidget()->width());
    QVERIFY(apart.Stats.Steps > 0);
    QVERIFY(apart.Stats.Evaluations > apart.Stats.Steps);

    // A fixed-step run leaves the bar to the pointer's read-out (a
    // right-click's run shows where it started).
    s.Method = static_cast<int>(IntegrationMethod::Rk4);
    Child<QStatusBar>(w, "StatusBar1")->showMessage("before");
    Child<QPushButton>(w, "Draw2Btn")->click();
    QCOMPARE(Status(w), QString("before"));
  }

  // Tolerances below the machine's precision: the solver gives up once x1
  // starts to move at t = 1. The rows up to there stay in the listing and
  // on the graph, and the message box says why.
  void aSolverThatGivesUpSaysWhy() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[1] = "U(T-1)";  // x1 stays 0, which meets any tolerance, until t = 1
    s.TEnd = 2;
    s.Method = static_cast<int>(IntegrationMethod::Bdf);
    s.RelTol = 1e-300;
    s.AbsTol = 1e-300;
    const int before = CountColour(Graph(), s.CurveColor);
    QString text;
    WithModal([&] { Child<QPushButton>(w, "Draw2Btn")->click(); }, [&](QWidget* box) {
      auto* m = qobject_cast<QMessageBox*>(box);
      QVERIFY(m);
      text = m->text();
      m->accept();
    });
    QVERIFY2(text.startsWith("BDF gave up\n"), qPrintable(text));
    QVERIFY2(text.endsWith("\nGraphing Terminated.."), qPrintable(text));
    QCOMPARE(text.count('\n'), 2);
    QVERIFY(!s.OutOfRange);
    QVERIFY(s.SolutionRows.Count() > 1);
    QVERIFY(s.SolutionRows.Count() < 21);
    QVERIFY(CountColour(Graph(), s.CurveColor) > before);
  }
};

QTEST_MAIN(TestMethodCommand)
#include "tst_methodcommand.moc"
