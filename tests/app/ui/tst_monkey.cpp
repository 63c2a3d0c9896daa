// A seeded random user fires a few hundred actions at the running program:
// menu commands, dialog OK and Cancel with random texts, Draw and Cancel
// Draw, the speed bar, mode choices and closing the graph window, many of
// them while a run is drawing. Nothing may crash, and at the end the
// problem and the window must be in a state a user could have reached.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <random>

#include "base/problemstate.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "support/guitest.h"

namespace {

// Texts typed into dialog fields: valid, invalid, huge and out-of-range ones.
const char* const kTexts[] = {"X1",     "-X2",       "0",        "1000",   "SIN(T",  "",
                              "1/0",    "X1*X2-T",   "P/2",      "2*A",    "3",      "-1",
                              "0.001",  "1E300",     "abc",      "X2-X1^3", "EXP(T)", "LN(X1)",
                              "100000", "0.05",      "-5",       "5"};

class Monkey {
 public:
  Monkey(QuelmApp& app, unsigned seed, int actions) : app_(app), rng_(seed), left_(actions) {}
  Monkey(const Monkey&) = delete;

  // Fires the actions from timers, so they arrive inside runs and dialogs.
  void Run() {
    Next();
    QTRY_VERIFY_WITH_TIMEOUT(left_ <= 0 && !app_.QuelmScrn1()->Running() && !QApplication::activeModalWidget(),
                             600000);
  }

 int ActionsDuringRuns() const { return duringRuns_; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void Next() {
    if (left_ <= 0) {
      // Wind down: cancel a run and close whatever dialog is still open.
      QTimer::singleShot(5, &timers_, [this] { WindDown(); });
      return;
    }
    --left_;
    QTimer::singleShot(Pick(6), &timers_, [this] {
      Next();
      Act();
    });
  }

  void WindDown() {
    if (QWidget* modal = QApplication::activeModalWidget()) AnswerModal(modal, /*ok=*/false);
    app_.QuelmScrn1()->CancelRun();
    if (app_.QuelmScrn1()->Running() || QApplication::activeModalWidget())
      QTimer::singleShot(5, &timers_, [this] { WindDown(); });
  }

  void Act() {
    if (app_.QuelmScrn1()->Running()) ++duringRuns_;
    if (QWidget* modal = QApplication::activeModalWidget()) {
      AnswerModal(modal, Pick(3) != 0);
      return;
    }
    TQuelmScrn1* w = app_.QuelmScrn1();
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2: TriggerMenuItem(); break;
      case 3: if (guitest::Child<QPushButton>(w, "Draw2Btn")->isVisible()) guitest::Child<QPushButton>(w, "Draw2Btn")->click(); break;
      case 4: if (guitest::Child<QPushButton>(w, "DrawBtn")->isVisible()) guitest::Child<QPushButton>(w, "DrawBtn")->click(); break;
      case 5: guitest::Child<QSlider>(w, "TrackBar1")->setValue(Pick(4)); break;
      case 6: ChooseMode(); break;
      case 7: w->close(); break;
      case 8: guitest::Child<QSlider>(w, "TrackBar1")->setValue(3); if (guitest::Child<QPushButton>(w, "Draw2Btn")->isVisible()) guitest::Child<QPushButton>(w, "Draw2Btn")->click(); break;
      case 9: if (!w->isVisible()) ChooseMode(); break;
    }
  }

  // What a user reaches: items of enabled, visible menus that are themselves enabled and visible.
  void TriggerMenuItem() {
    TQuelmScrn1* w = app_.QuelmScrn1();
    if (!w->isVisible()) return;
    std::vector<QAction*> items;
    for (QAction* top : w->menuBar()->actions()) {
      if (!w->menuBar()->isEnabled() || !top->isVisible() || !top->isEnabled()) continue;
      if (QMenu* m = top->menu()) {
        for (QAction* a : m->actions()) {
          if (QMenu* sub = a->menu()) {
            for (QAction* b : sub->actions())
              if (b->isVisible() && b->isEnabled()) items.push_back(b);
          } else if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            items.push_back(a);
          }
        }
      } else {
        items.push_back(top);
      }
    }
    if (!items.empty()) items[Pick(static_cast<int>(items.size()))]->trigger();
  }

  void ChooseMode() {
    TMain* m = app_.Main();
    QPushButton* b[4] = {guitest::Child<QPushButton>(m, "btnChoice1"), guitest::Child<QPushButton>(m, "btnChoice2"),
                           guitest::Child<QPushButton>(m, "btnChoice3"), guitest::Child<QPushButton>(m, "btnChoice4")};
    b[Pick(4)]->click();  // a disabled button ignores the click, as for a user
  }

  void AnswerModal(QWidget* modal, bool ok) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      box->accept();
      return;
    }
    for (const char* number : {"Button1", "Button2", "Button3"})
      if (auto* b = modal->findChild<QPushButton*>(number); b && Pick(2)) b->click();
    for (QLineEdit* e : modal->findChildren<QLineEdit*>())
      if (e->isVisible() && Pick(2)) e->setText(kTexts[Pick(std::size(kTexts))]);
    auto* button = modal->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn");
    if (button) button->click();
    else if (auto* d = qobject_cast<QDialog*>(modal)) ok ? d->accept() : d->reject();
  }

  int duringRuns_ = 0;
  QuelmApp& app_;
  QObject timers_;  // pending actions die with the monkey
  std::mt19937 rng_;
  int left_;
};

}  // namespace

class TestMonkey : public QObject {
  Q_OBJECT

 private slots:
  void randomUserLeavesAConsistentProgram_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 7u, 2024u}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }

  void randomUserLeavesAConsistentProgram() {
    QFETCH(unsigned, seed);
    QuelmApp app;
    app.Main()->show();
    guitest::Choose(app, '2');
    Monkey monkey(app, seed, 300);
    monkey.Run();
    // The point is to disturb runs: many actions must have arrived during one.
    QVERIFY2(monkey.ActionsDuringRuns() >= 20, qPrintable(QString::number(monkey.ActionsDuringRuns())));

    const ProblemState& s = app.State;
    TQuelmScrn1* w = app.QuelmScrn1();
    QVERIFY(!w->Running());
    QVERIFY(!s.ContinueDrawing);
    QVERIFY(guitest::Child<QPushButton>(w, "DrawBtn")->isHidden());
    QVERIFY(guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled());
    QVERIFY(w->menuBar()->isEnabled());
    for (const char* b : {"btnChoice1", "btnChoice2", "btnChoice3", "btnChoice4"})
      QVERIFY(guitest::Child<QPushButton>(app.Main(), b)->isEnabled());
    QVERIFY(s.StepSize > 0);
    QVERIFY(std::isfinite(s.StepSize));
    switch (s.ProblemMode) {
      case '1': QCOMPARE(s.EquationCount, 1); break;
      case '2': QCOMPARE(s.EquationCount, 2); break;
      case '3': QVERIFY(s.EquationCount >= 3 && s.EquationCount <= 5); break;
      case '4': QCOMPARE(s.EquationCount, 4); break;
      default: QFAIL("no mode");
    }
    for (int k = 1; k <= 5; ++k) QVERIFY(!s.EqnText[k].str().empty());
    QVERIFY(s.SolutionRows.Count() <= 10000 * 2);
    const int delays[4] = {80, 40, 5, 0};
    QCOMPARE(s.DrawDelayMs, delays[guitest::Child<QSlider>(w, "TrackBar1")->value()]);
  }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
