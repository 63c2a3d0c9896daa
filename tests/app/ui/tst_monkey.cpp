// A seeded random user fires a few hundred actions at the running program:
// menu commands, dialog answers (OK, Cancel, Escape, Return, the frame's
// close) with ordinary and hostile texts, Draw and Cancel Draw, the speed
// bar, mode choices, resizing and closing the graph window (also while a
// dialog is up) and Quit, many of them while a run is drawing (Calc and
// MathSite start fakes of the programs they launch). Nothing may
// crash or hang, after Quit no dialog may come up, and at the end the
// problem and the windows must be in a state a user could have reached.
//
// WQUELM_MONKEY_ACTIONS sets the number of actions per seed (default 300).
#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/ui/commandmodule.h"
#include "output/ui/helpcommands.h"
#include "solver/solverun.h"
#include "support/guitest.h"

namespace {

int ActionsPerSeed() {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("WQUELM_MONKEY_ACTIONS", &ok);
  return ok && n > 0 ? n : 300;
}

// Texts typed into dialog fields: valid, invalid, huge and out-of-range ones.
const char* const kTexts[] = {"X1",     "-X2",       "0",        "1000",   "SIN(T",  "",
                              "1/0",    "X1*X2-T",   "P/2",      "2*A",    "3",      "-1",
                              "0.001",  "1E300",     "abc",      "X2-X1^3", "EXP(T)", "LN(X1)",
                              "100000", "0.05",      "-5",       "5"};

// Equations a user tries: tame ones, ones that leave the range (a message
// box at the end of the run) and ones that fail on the way (the correction
// dialog).
const char* const kEquations[] = {"X2",       "-X1",        "SIN(T)",   "X1*(1-X1)", "1000",
                                  "1000*X1",  "EXP(X1)",    "X1^2+1",   "1E10",      "LN(X1)",
                                  "SQRT(1-T)", "1/(T-1)",   "TAN(T)",   "X3-X2",     "A*X1+B"};

// What a careless or hostile user types or pastes: control characters, a
// decimal comma, names of non-numbers, overflow, unbalanced parentheses,
// non-ASCII letters, and texts beyond the 250 characters a formula is cut
// to (some cut inside a name or a number literal).
QStringList HostileTexts() {
  QStringList t = {"X1\tX2", "X1\n+1", "\r\n", "X1\x01", "\x7f", "X1\x7f+1", "0,5", "1,5E2",
                   "nan", "NaN", "inf", "-inf", "INF*0", "-0", "-0.0", "0-0", "((X1)", "X1))",
                   "(", ")", "((((((((((", "SIN(COS(T)", "X1+(", ")(", "-", "--X1", "^2",
                   "1E308*10", "2^1024", "-1E400", "1E-400", "0*1E400", "FAC(200)", "EXP(1000)",
                   "0^0", "LN(0)", "SQRT(-1)", "(-8)^(1/3)", "1E", "1E+", ".", "..5", "5.",
                   "0.0001"};
  t << QString(QChar(0)) + "1" << QString::fromUtf8("X1\u00b72") << QString::fromUtf8("\u221e")
    << QString::fromUtf8("\u00e9") << QString::fromUtf8("X\u2081");
  t << "1" + QString(400, '0') << "0." + QString(300, '0') + "1" << QString(79, '9')
    << QString(81, '9') << QString(120, '9') + ".5E-100";
  t << QString("X1+").repeated(100) + "X2"         // cut inside a name
    << QString(248, '0') + "12345"                  // cut inside a literal
    << QString(260, ' ') + "X1"                     // nothing but blanks before the cut
    << QString(300, '-') + "1"                      // every minus becomes longer
    << QString(249, '(') + "1" + QString(249, ')')  // nesting to the cut, unbalanced after it
    << QString("1+").repeated(124) + "1"            // 249 characters, just below the cut
    << QString("X1*").repeated(3333) + "T";         // ten thousand characters
  return t;
}

// One evaluation of this takes seconds (an exact repeated product). Inside
// a run it is paced and cancellable; as a numeric field it is evaluated
// once without pacing, so it only goes into the equations.
const char kSlowPower[] = "(1.0000001+0*T)^2147483647";

// A user types only printable ASCII through the keyboard; the rest is pasted.
bool Typeable(const QString& text) {
  if (text.size() > 40) return false;
  return std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
}

class Monkey {
 public:
  // The monkey acts at least actions times, and goes on (up to twice as
  // many actions more) until minDuringRuns of them arrived during a run:
  // how many do depends on how fast runs go on this machine.
  Monkey(unsigned seed, int actions, int minDuringRuns)
      : rng_(seed), left_(actions), extra_(2 * actions), minDuringRuns_(minDuringRuns),
        hostile_(HostileTexts()) {}
  Monkey(const Monkey&) = delete;

  // Lives of the program until the actions are used up: a Quit ends a life,
  // and the remaining actions go to a fresh program. The last life ends
  // wound down (no run, no dialog) and is kept for the end-state checks.
  void Run() {
    for (char mode = '2';; mode = static_cast<char>('1' + Pick(4))) {
      StartLife(mode);
      if (QTest::currentTestFailed()) return;
      const int timeoutMs = 60000 + 1000 * std::max(left_, 0);
      // Only this outermost wait may end a life: an action nested in a
      // handler that is still running may be followed by more of it (a
      // dialog, say) once it returns.
      QTRY_VERIFY2_WITH_TIMEOUT(Quiet(), qPrintable(Describe("no end of the actions")), timeoutMs);
      life_.reset();  // drops the pending timers of the ended life
      if (!quit_) return;
      CheckQuitEnded();
      if (QTest::currentTestFailed()) return;
      app_.reset();
    }
  }

  QuelmApp& App() { return *app_; }
  int ActionsDuringRuns() const { return duringRuns_; }
  int Acted() const { return acted_; }
  int Quits() const { return quits_; }
  // Dialogs and message boxes answered, and how often the slow power was typed.
  int Answered() const { return answered_; }
  int MessageBoxes() const { return boxes_; }
  int SlowTyped() const { return slowTyped_; }
  int DialogsAfterQuit() const { return dialogsAfterQuit_; }
  qint64 LongestPauseMs() const { return longestPause_; }
  const QStringList& Findings() const { return findings_; }
  // What the main menu choices made of the problem, as the user saw them.
  char ExpectedMode() const { return expectedMode_; }
  int ExpectedCount() const { return expectedCount_; }
  char ShownMode() const { return shownMode_; }

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void StartLife(char mode) {
    app_ = std::make_unique<QuelmApp>();
    life_ = std::make_unique<QObject>();
    app_->Main()->show();
    const int counts[3] = {3, 4, 5};
    const int count = counts[Pick(3)];
    guitest::Choose(*app_, mode, count);
    expectedMode_ = shownMode_ = mode;
    expectedCount_ = mode == '1' ? 1 : mode == '2' ? 2 : mode == '3' ? count : 4;
    quit_ = false;
    sinceAction_.start();
    Next();
  }

  void Next() {
    if (left_ <= 0 && !quit_ && duringRuns_ < minDuringRuns_ && extra_ > 0) {
      --extra_;
      left_ = 1;
    }
    if (left_ <= 0) {
      // Wind down: cancel a run and close whatever dialog is still open.
      windingDown_.start();
      QTimer::singleShot(5, life_.get(), [this] { WindDown(); });
      return;
    }
    QTimer::singleShot(Pick(6), life_.get(), [this] {
      if (quit_) return;
      // Now and then the user watches a run rather than disturb it, so
      // that some runs end by themselves and show their messages.
      if (DialogClosing() || (app_->QuelmScrn1()->Running() && Pick(3) == 0)) {
        Next();
        return;
      }
      --left_;
      ++acted_;
      Next();
      Act();
    });
  }

  bool Quiet() const {
    return (left_ <= 0 || quit_) && !app_->QuelmScrn1()->Running() && !QApplication::activeModalWidget();
  }

  // Goes on until the life ends.
  void WindDown() {
    if (quit_) return;  // the last action quit: AfterQuit sees the life out
    if (QWidget* modal = QApplication::activeModalWidget()) Dismiss(modal);
    else DialogClosing();
    app_->QuelmScrn1()->CancelRun();
    // Nested inside a run or a dialog, the test's own wait cannot time out.
    if (windingDown_.elapsed() > 60000) qFatal("%s", qPrintable(Describe("no end after a minute of Cancel")));
    QTimer::singleShot(5, life_.get(), [this] { WindDown(); });
  }

  // Checks of every action: the run guard's pieces agree with each other.
  void CheckOnTheWay() {
    TQuelmScrn1* w = app_->QuelmScrn1();
    const bool running = w->Running();
    if (guitest::Child<QPushButton>(w, "DrawBtn")->isHidden() == running)
      Finding("Cancel Draw shown while not running, or hidden during a run");
    if (guitest::Child<QPushButton>(app_->Main(), "btnChoice1")->isEnabled() == running)
      Finding("main menu choices enabled during a run, or disabled after it");
    // Whether Draw is offered for the mode is checked at the end: a mode
    // change lets events in before it updates the button.
    if (running && guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled()) Finding("Draw enabled during a run");
    if (guitest::Child<QAction>(w, "Equation1")->isEnabled() == running)
      Finding("a command that waits for the run enabled during it, or disabled after it");
    if (!w->menuBar()->isEnabled()) Finding("menu bar disabled");
    // A backward pass runs with the step negated.
    const double step = app_->State.StepSize;
    if (!running && !(step > 0 && std::isfinite(step))) Finding(QString("step size %1").arg(step));
  }

  void Act() {
    const qint64 pause = sinceAction_.restart();
    if (pause > longestPause_) longestPause_ = pause;
    if (pause > 10000) Finding("the program stood still for over 10 s");
    CheckOnTheWay();
    TQuelmScrn1* w = app_->QuelmScrn1();
    if (w->Running()) ++duringRuns_;
    if (QWidget* modal = QApplication::activeModalWidget()) {
      AnswerModal(modal);
      return;
    }
    switch (Pick(17)) {
      case 0:
      case 1:
      case 2: TriggerMenuItem(); break;
      case 3:
      case 4:
      case 5: ClickIfVisible("Draw2Btn"); break;
      case 6: if (Pick(2)) ClickIfVisible("DrawBtn"); break;
      case 7: guitest::Child<QSlider>(w, "TrackBar1")->setValue(Pick(4)); break;
      case 8:
        guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
        ClickIfVisible("Draw2Btn");
        break;
      // A mode choice starts from the defaults: not too often, or the
      // equations typed would seldom reach a run.
      case 9:
        if (Pick(2)) {
          ChooseMode();
        } else {
          Note("close graph window");
          w->close();
        }
        break;
      case 10: if (!w->isVisible()) ChooseMode(); break;
      case 11:
      case 12: if (Enabled("Equation1")) guitest::Trigger(w, "Equation1"); break;
      case 13: Resize(); break;
      case 14: Quit(); break;
      case 15: if (Enabled("ClearScreen1")) guitest::Trigger(w, "ClearScreen1"); break;
      case 16: CarelessRun(); break;
    }
  }

  // An equation that leaves the range or fails, then Draw at some speed
  // but the slowest: runs that end soon, often by themselves with a
  // message box or the correction dialog, often disturbed on the way. The
  // equations dialog is answered by the next action.
  void CarelessRun() {
    if (!Enabled("Equation1")) return;
    Note("careless run");
    carelessRun_ = true;
    guitest::Trigger(app_->QuelmScrn1(), "Equation1");
    carelessRun_ = false;
  }

  void AnswerCarelessly(QWidget* dlg) {
    const char* const ending[] = {"1000", "1000*X1", "EXP(X1)", "X1^2+1", "1E10",
                                  "LN(X1)", "SQRT(1-T)", "1/(T-1)", "0*1E400"};
    guitest::Child<QLineEdit>(dlg, "Edit1")->setText(ending[Pick(std::size(ending))]);
    Note("EqnDlg: OK, then Draw");
    Press(dlg, "OKBtn");
    QTimer::singleShot(0, life_.get(), [this] {
      if (quit_ || QApplication::activeModalWidget()) return;
      guitest::Child<QSlider>(app_->QuelmScrn1(), "TrackBar1")->setValue(1 + Pick(3));
      ClickIfVisible("Draw2Btn");
    });
  }

  bool Enabled(const char* action) {
    const auto* a = guitest::Child<QAction>(app_->QuelmScrn1(), action);
    return app_->QuelmScrn1()->isVisible() && a->isVisible() && a->isEnabled();
  }

  void ClickIfVisible(const char* button) {
    auto* b = guitest::Child<QPushButton>(app_->QuelmScrn1(), button);
    if (!b->isVisible()) return;
    Note(button);
    b->click();
  }

  // What a user reaches: items of enabled, visible menus that are themselves enabled and visible.
  void TriggerMenuItem() {
    TQuelmScrn1* w = app_->QuelmScrn1();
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
    if (items.empty()) return;
    QAction* a = items[Pick(static_cast<int>(items.size()))];
    Note(a->objectName());
    a->trigger();
  }

  void ChooseMode() {
    const int i = Pick(4);
    auto* b = guitest::Child<QPushButton>(app_->Main(), qPrintable(QString("btnChoice%1").arg(i + 1)));
    if (!b->isEnabled()) {
      b->click();  // a disabled button ignores the click, as for a user
      return;
    }
    const char mode = static_cast<char>('1' + i);
    Note(QString("mode ") + mode);
    expectedMode_ = mode;
    // A cancelled number dialog leaves the window as it was.
    if (mode != '3') shownMode_ = mode;
    if (mode != '3') expectedCount_ = mode == '1' ? 1 : mode == '2' ? 2 : 4;
    b->click();
  }

  // Dragging the frame: tiny, ordinary and larger than the screen.
  void Resize() {
    const QSize sizes[] = {{60, 40}, {320, 240}, {1024, 700}, {1920, 1080}, {2600, 1600}};
    const QSize size = sizes[Pick(5)];
    Note(QString("resize %1x%2").arg(size.width()).arg(size.height()));
    app_->QuelmScrn1()->resize(size);
  }

  // Quit from the main menu (a user reaches it only with no dialog up): its
  // button, or the main window's frame. It ends this life of the program.
  void Quit() {
    if (Pick(12) != 0) return;  // rare, or runs would seldom last
    TMain* m = app_->Main();
    quitByButton_ = Pick(2) == 0;
    Note(quitByButton_ ? "Quit" : "close main menu");
    quit_ = true;
    ++quits_;
    windingDown_.start();
    if (quitByButton_) guitest::Child<QPushButton>(m, "btnChoice5")->click();
    else m->close();
    QTimer::singleShot(5, life_.get(), [this] { AfterQuit(); });
  }

  // The run ends by itself, and what it would tell the user after it (the
  // correction dialog, its message boxes) never comes up. Goes on until the
  // life ends.
  //
  // A command that lets events in before its own dialog (taking the
  // snapshots, say) still opens it after a Quit that came in between. Here
  // the quit ends no event loop, so the dialog stays up; in the program
  // its exec() ends at once. Those are counted, not faulted.
  void AfterQuit() {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      if (RunsAfterDialog(modal))
        Finding("a run's dialog came up after Quit: " + modal->objectName() + " " + modal->windowTitle());
      else
        ++dialogsAfterQuit_;
      Dismiss(modal);
    }
    DialogClosing();
    if (windingDown_.elapsed() > 60000) qFatal("%s", qPrintable(Describe("a run went on for a minute after Quit")));
    QTimer::singleShot(5, life_.get(), [this] { AfterQuit(); });
  }

  static bool RunsAfterDialog(QWidget* modal) {
    if (modal->objectName() == "EqnDlg") return true;
    const auto* box = qobject_cast<QMessageBox*>(modal);
    if (!box) return false;
    for (const char* message : {kOutOfRangeMessage, kStoreFullMessage})
      if (box->text() == QString(message).replace('\r', '\n')) return true;
    return false;
  }

  void CheckQuitEnded() {
    TMain* m = app_->Main();
    QVERIFY(m->Quitting());
    QVERIFY(!m->isVisible());
    if (quitByButton_) QCOMPARE(app_->State.ProblemMode, '5');
    QVERIFY(!app_->QuelmScrn1()->Running());
    QVERIFY(!QApplication::activeModalWidget());
  }

  void AnswerModal(QWidget* modal) {
    ++answered_;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      ++boxes_;
      const int how = Pick(5);
      const char* const answers[] = {"OK", "Escape", "Return", "frame close", "close graph window"};
      Note(QString("message box: ") + answers[how]);
      switch (how) {
        case 0: box->buttons().value(0)->click(); break;
        case 1: QTest::keyClick(box, Qt::Key_Escape); break;
        case 2: QTest::keyClick(box, Qt::Key_Return); break;
        case 3: box->close(); break;  // the frame's close button
        case 4: app_->QuelmScrn1()->close(); break;  // the box stays for the next action
      }
      return;
    }
    // The file and printer dialogs only ever go away: accepting them would
    // write files or print from a test.
    if (modal->inherits("QFileDialog") || modal->inherits("QAbstractPrintDialog") ||
        modal->inherits("QPageSetupDialog")) {
      Note(QString(modal->metaObject()->className()) + ": Escape");
      QTest::keyClick(modal, Qt::Key_Escape);
      if (QApplication::activeModalWidget() == modal) qobject_cast<QDialog*>(modal)->reject();
      return;
    }
    if (carelessRun_ && modal->objectName() == "EqnDlg") {
      carelessRun_ = false;
      AnswerCarelessly(modal);
      return;
    }
    const bool numberDialog = modal->objectName() == "NumDlg";
    // The number buttons set the count at once, even if Cancel follows.
    if (numberDialog)
      for (int n = 1; n <= 3; ++n)
        if (Pick(2)) {
          guitest::Child<QPushButton>(modal, qPrintable(QString("Button%1").arg(n)))->click();
          expectedCount_ = n + 2;
        }
    for (QLineEdit* e : modal->findChildren<QLineEdit*>())
      if (e->isVisible() && Pick(4)) Type(e, PickText(modal->objectName() == "EqnDlg"));
    int how = Pick(9);
    // Return goes to the default button or to the button with focus: on the
    // number dialog that would leave open which mode gets shown.
    if (numberDialog && how == 5) how = 8;
    const char* const answers[] = {"OK", "OK", "OK", "Cancel", "Escape", "Return", "frame close",
                                   "close graph window", "typing"};
    Note(modal->objectName() + ": " + answers[how]);
    switch (how) {
      case 0:
      case 1:
      case 2:
        if (numberDialog) shownMode_ = '3';  // the window is shown for mode '3' once this returns
        Press(modal, "OKBtn");
        break;
      case 3: Press(modal, "CancelBtn"); break;
      case 4: QTest::keyClick(modal, Qt::Key_Escape); break;
      case 5: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == modal ? focus : modal, Qt::Key_Return);
        break;
      }
      case 6: modal->close(); break;  // the frame's close button
      case 7: app_->QuelmScrn1()->close(); break;  // the dialog stays for the next action
      case 8: break;  // typed, not answered yet
    }
  }

  // Ends a dialog the quickest way, for the wind-down.
  void Dismiss(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      QTest::keyClick(box, Qt::Key_Escape);
      // A box without an escape button stays up: its first button then.
      if (QApplication::activeModalWidget() == box) box->buttons().value(0)->click();
      return;
    }
    if (Pick(2)) QTest::keyClick(modal, Qt::Key_Escape);
    else Press(modal, "CancelBtn");
  }

  static void Press(QWidget* dialog, const char* button) {
    if (auto* b = dialog->findChild<QPushButton*>(button)) b->click();
    else if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
  }

  QString PickText(bool equations) {
    const int r = Pick(24);
    if (equations && r < 3) {
      ++slowTyped_;
      return kSlowPower;
    }
    if (r < 10) return hostile_[Pick(static_cast<int>(hostile_.size()))];
    if (equations && r < 18) return kEquations[Pick(std::size(kEquations))];
    return kTexts[Pick(std::size(kTexts))];
  }

  void Type(QLineEdit* e, const QString& text) {
    if (Typeable(text) && Pick(3) == 0) {
      e->setFocus();
      QTest::keyClicks(e, text);  // over the selection or after what is there
    } else {
      e->setText(text);  // pasted
    }
  }

  // A dialog's event loop runs below us although no dialog is up: the
  // dialog has just been closed and its exec() has not returned yet (no
  // user action fits in there), or it was hidden without ending its exec()
  // and the user can never get out of it. After two seconds it is the latter.
  bool DialogClosing() {
    if (QThread::currentThread()->loopLevel() == 0 || QApplication::activeModalWidget()) {
      closing_.invalidate();
      return false;
    }
    if (!closing_.isValid()) closing_.start();
    if (closing_.elapsed() > 2000) {
      QStringList hidden;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(t); d && !d->isVisible() && d->isModal()) {
          hidden << d->objectName() + ":" + d->metaObject()->className();
          d->reject();
        }
      Finding("a dialog's exec goes on with no dialog shown: " + hidden.join(" "));
      closing_.invalidate();
    }
    return true;
  }

  // The last actions, for the description of a fault.
  void Note(const QString& action) {
    trace_ << action;
    if (trace_.size() > 12) trace_.removeFirst();
  }

  // Each kind of fault once, with the state it was found in.
  void Finding(const QString& what) {
    if (findingKinds_.contains(what)) return;
    findingKinds_ << what;
    findings_ << what + " (" + Describe("") + ")";
  }

  QString Describe(const char* what) const {
    const QWidget* modal = QApplication::activeModalWidget();
    const ProblemState& s = app_->State;
    return QString("%1 mode %2, %3 equations, %4 actions left, running %5, dialog %6, step %7; after %8")
        .arg(what)
        .arg(s.ProblemMode)
        .arg(s.EquationCount)
        .arg(left_)
        .arg(app_->QuelmScrn1()->Running())
        .arg(modal ? modal->objectName() : QString("none"))
        .arg(s.StepSize)
        .arg(trace_.join(", "));
  }

  std::mt19937 rng_;
  int left_;
  int extra_;
  int minDuringRuns_;
  int acted_ = 0;
  const QStringList hostile_;
  std::unique_ptr<QuelmApp> app_;
  std::unique_ptr<QObject> life_;  // pending actions die with the life
  bool quit_ = false;
  bool quitByButton_ = false;
  bool carelessRun_ = false;
  char expectedMode_ = 0;
  char shownMode_ = 0;
  int expectedCount_ = 0;
  int duringRuns_ = 0;
  int quits_ = 0;
  int answered_ = 0;
  int boxes_ = 0;
  int slowTyped_ = 0;
  int dialogsAfterQuit_ = 0;
  qint64 longestPause_ = 0;
  QElapsedTimer sinceAction_;
  QElapsedTimer windingDown_;
  QElapsedTimer closing_;
  QStringList findings_;
  QSet<QString> findingKinds_;
  QStringList trace_;
};

}  // namespace

class TestMonkey : public QObject {
  Q_OBJECT

  QByteArray path_;
  QTemporaryDir fakes_;

 public slots:
  void IgnoreUrl(const QUrl&) {}

 private slots:
  // Calc, MathSite and Help may be pressed: the programs they would start
  // are fakes that do nothing, and no page reaches a browser.
  void initTestCase() {
    QVERIFY(fakes_.isValid());
    for (const QString& name : CalculatorPrograms() + QStringList{"xdg-open"}) {
      QFile fake(fakes_.filePath(name));
      QVERIFY(fake.open(QIODevice::WriteOnly));
      fake.write("#!/bin/sh\nexit 0\n");
      fake.close();
      fake.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    path_ = qgetenv("PATH");
    qputenv("PATH", fakes_.path().toUtf8());
    for (const char* scheme : {"http", "https", "file"})
      QDesktopServices::setUrlHandler(scheme, this, "IgnoreUrl");
  }

  void cleanupTestCase() {
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    qputenv("PATH", path_);
  }

  void randomUserLeavesAConsistentProgram_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 7u, 2024u}) QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }

  void randomUserLeavesAConsistentProgram() {
    QFETCH(unsigned, seed);
    const int actions = ActionsPerSeed();
    // The point is to disturb runs: many actions must arrive during one.
    const int minDuringRuns = std::min(20, actions / 15);
    Monkey monkey(seed, actions, minDuringRuns);
    QElapsedTimer took;
    took.start();
    monkey.Run();
    if (QTest::currentTestFailed()) return;
    qInfo("%d actions in %lld ms: %d during runs, %d dialogs answered (%d message boxes), "
          "%d quits (%d dialogs of commands after them), slow power typed %d times, "
          "longest pause %lld ms",
          monkey.Acted(), took.elapsed(), monkey.ActionsDuringRuns(), monkey.Answered(),
          monkey.MessageBoxes(), monkey.Quits(), monkey.DialogsAfterQuit(), monkey.SlowTyped(),
          monkey.LongestPauseMs());
    QVERIFY2(monkey.Findings().isEmpty(), qPrintable(monkey.Findings().join("\n")));
    QVERIFY2(monkey.ActionsDuringRuns() >= minDuringRuns,
             qPrintable(QString::number(monkey.ActionsDuringRuns())));

    QuelmApp& app = monkey.App();
    const ProblemState& s = app.State;
    TQuelmScrn1* w = app.QuelmScrn1();
    QVERIFY(!w->Running());
    QVERIFY(!s.ContinueDrawing);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(QThread::currentThread()->loopLevel(), 0);
    // No modal dialog is left up (a tool window the user opened may stay).
    for (QWidget* t : QApplication::topLevelWidgets())
      QVERIFY2(!t->isVisible() || t->windowModality() == Qt::NonModal, qPrintable(t->objectName()));
    QVERIFY(guitest::Child<QPushButton>(w, "DrawBtn")->isHidden());
    // Pursuit may not offer Draw yet; the other modes do.
    if (monkey.ShownMode() != '4') QVERIFY(guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled());
    QVERIFY(w->menuBar()->isEnabled());
    // Every shown command that is built is enabled again (Qt reports hidden actions disabled).
    for (const GraphCommand& row : w->Commands()) {
      if (row.Kind == RowKind::Menu) continue;
      const auto* a = guitest::Child<QAction>(w, row.Name);
      QVERIFY2(a->isEnabled() == (row.Handler && a->isVisible()), row.Name);
    }
    QCOMPARE(guitest::Child<QAction>(w, "Backward1")->isChecked(), s.Backward);
    QCOMPARE(guitest::Child<QAction>(w, "BlinkingOn1")->isChecked(), s.BlinkingOn);
    for (const char* b : {"btnChoice1", "btnChoice2", "btnChoice3", "btnChoice4", "btnChoice5"})
      QVERIFY(guitest::Child<QPushButton>(app.Main(), b)->isEnabled());
    QVERIFY(!app.Main()->Quitting());
    QVERIFY2(s.StepSize > 0 && std::isfinite(s.StepSize), qPrintable(QString::number(s.StepSize)));
    // The mode and count are those the main menu choices made (a cancelled
    // number dialog still sets mode '3' and keeps a number pressed in it).
    QCOMPARE(s.ProblemMode, monkey.ExpectedMode());
    QCOMPARE(s.EquationCount, monkey.ExpectedCount());
    switch (s.ProblemMode) {
      case '1': QCOMPARE(s.EquationCount, 1); break;
      case '2': QCOMPARE(s.EquationCount, 2); break;
      case '3': QVERIFY(s.EquationCount >= 1 && s.EquationCount <= 5); break;
      case '4': QCOMPARE(s.EquationCount, 4); break;
      default: QFAIL("no mode");
    }
    for (int k = 1; k <= 5; ++k) QVERIFY(!s.EqnText[k].str().empty());
    QVERIFY(s.SolutionRows.Count() <= 10000 * 2);
    const int delays[4] = {80, 40, 5, 0};
    QCOMPARE(s.DrawDelayMs, delays[guitest::Child<QSlider>(w, "TrackBar1")->value()]);
  }

  // A double click on Draw, the second click landing while the first Draw
  // is still finishing (its snapshots let events in, Draw enabled again):
  // no second drawing may run inside the first, which would then repeat
  // the inner drawing's out-of-range message.
  void doubleClickOnDrawShowsTheMessageOnce() {
    QuelmApp app;
    app.Main()->show();
    guitest::Choose(app, '1');
    TQuelmScrn1* w = app.QuelmScrn1();
    app.State.EqnText[1] = "X1^2+1";  // leaves the range near t = pi/2
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    auto* draw = guitest::Child<QPushButton>(w, "Draw2Btn");
    bool inFirstClick = false;
    bool clickedAgain = false;
    int boxes = 0;
    // Two timers: a timer's slot is not entered again while it runs, and the
    // second click may open a box while still inside that slot.
    QTimer answer;
    QTimer clicker;
    for (QTimer* t : {&answer, &clicker}) t->setInterval(0);
    connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++boxes;
        box->accept();
      }
    });
    connect(&clicker, &QTimer::timeout, [&] {
      if (inFirstClick && !clickedAgain && draw->isEnabled() && !QApplication::activeModalWidget()) {
        clickedAgain = true;
        draw->click();
      }
    });
    answer.start();
    clicker.start();
    inFirstClick = true;
    draw->click();
    inFirstClick = false;
    answer.stop();
    clicker.stop();
    QVERIFY2(clickedAgain, "the second click did not come while the first Draw finished");
    QCOMPARE(boxes, 1);
    QVERIFY(app.State.OutOfRange);
    QVERIFY(!w->Running());
  }

  // What holds a second Draw off while one finishes belongs to its window:
  // another program's graph window in the same process draws meanwhile.
  void aFinishingDrawHoldsOffOnlyItsOwnWindow() {
    QuelmApp first;
    QuelmApp second;
    for (QuelmApp* app : {&first, &second}) {
      app->Main()->show();
      guitest::Choose(*app, '1');
      guitest::Child<QSlider>(app->QuelmScrn1(), "TrackBar1")->setValue(3);
    }
    first.State.EqnText[1] = "X1^2+1";  // leaves the range near t = pi/2
    second.State.EqnText[1] = "1";
    bool secondDrewMeanwhile = false;
    int boxes = 0;
    QTimer answer;
    answer.setInterval(0);
    connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      ++boxes;
      guitest::Child<QPushButton>(second.QuelmScrn1(), "Draw2Btn")->click();
      secondDrewMeanwhile = second.State.HasDrawn;
      box->accept();
    });
    answer.start();
    guitest::Child<QPushButton>(first.QuelmScrn1(), "Draw2Btn")->click();
    answer.stop();
    QCOMPARE(boxes, 1);
    QVERIFY(first.State.OutOfRange);
    QVERIFY(secondDrewMeanwhile);
    QVERIFY(!second.State.OutOfRange);
  }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
