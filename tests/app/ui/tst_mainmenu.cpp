// The main menu, the number dialog and the graph window as each mode shows it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "base/problemstate.h"
#include "app/ui/forms.h"
#include "app/ui/quelmapp.h"
#include "base/ui/formutil.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "app/ui/tnumdlg.h"
#include "graph/ui/commandmodule.h"
#include "graph/ui/tcolorform.h"

#include "support/guitest.h"

using guitest::Press;
using guitest::WithModal;

namespace {

// QAction::isVisible reports the action's own visible property, so the check holds whether or not
// the action's menu is open.
bool Visible(QAction* a) { return a->isVisible(); }

// What the X server shows of a window, not what a repaint would give.
QImage OnScreen(const QWidget* w) {
  // Lets pending paints and moves run, then gives the X server time to show them before the grab.
  QCoreApplication::processEvents();
  QTest::qWait(100);
  // A top-level widget's geometry is in screen coordinates, so grabbing the root window (id 0)
  // over that rectangle reads the pixels the screen really shows, including anything on top of the
  // window.
  const QRect r = w->geometry();
  return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

// The title the window system holds for a window.
QString TitleOnScreen(const QWidget* w) {
  QProcess xprop;
  // xprop prints the property as NAME(type) = "title", so the title is the text between the first
  // quote and the closing quote at the end.
  xprop.start("xprop", {"-id", QString::number(w->winId()), "_NET_WM_NAME"});
  // A marker string replaces a hung xprop, so the comparison fails with a readable value instead
  // of blocking.
  if (!xprop.waitForFinished(5000)) return "(xprop failed)";
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
  const qsizetype quote = out.indexOf('"');
  // Output without a quote comes back whole, so a failing comparison shows xprop's own message.
  return quote < 0 ? out : out.mid(quote + 1).chopped(1);
}

}  // namespace

// Each test gets a fresh application, made in init and destroyed in cleanup, so no window or state
// carries over from one test to the next.
class TestMainMenu : public QObject {
  Q_OBJECT

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The program starts with the main menu alone, so that it shows without
  // waiting for windows the user may never open or for the print system;
  // a window made at its first use is the one every later use finds.
  void otherWindowsWaitForTheirFirstUse() {
    const Forms& f = app_->F;
    // The main menu is the only top-level widget, so no other window has been created yet.
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{app_->Main()});
    QVERIFY(!f.QuelmScrn1.IfMade());
    QVERIFY(!app_->Modules.Graph.ColorForm.IfMade());
    QVERIFY(!f.NumDlg.IfMade());
    QVERIFY(!f.Printer.IfMade());

    // Choice 1 makes and shows the graph window, and later lookups return that same object.
    app_->Main()->btnChoice1Click();
    TQuelmScrn1* w = f.QuelmScrn1.IfMade();
    QVERIFY(w && w->isVisible());
    QCOMPARE(app_->QuelmScrn1(), w);
    QVERIFY(!app_->Modules.Graph.ColorForm.IfMade());
    // The first trigger of Colors1 makes the colour form as a child of the graph window.
    guitest::Trigger(w, "Colors1");
    QWidget* colours = w->findChild<QWidget*>("ColorForm");
    QVERIFY(colours && colours->isVisible());
    QCOMPARE(static_cast<QWidget*>(app_->Modules.Graph.ColorForm.IfMade()), colours);
    colours->hide();
    guitest::Trigger(w, "Colors1");
    // After hiding, a second trigger must reuse the form, because a newly made one would appear as
    // a second child named ColorForm.
    QCOMPARE(w->findChildren<QWidget*>("ColorForm").size(), 1);
    // Even after the graph window and the colours, the printer is still not made.
    QVERIFY(!f.Printer.IfMade());
  }

  void cancelledNumberDialogShowsNothingAndResetsNothing() {
    ProblemState& s = app_->State;
    s.EqnText[1] = "X1";
    s.EquationCount = 4;
    // The first lambda opens the number dialog and the second presses its buttons. Button3 stands
    // for 5 equations, just as Button2 stands for 4 in theLastNumberPressedWins.
    WithModal([&] { app_->Main()->btnChoice3Click(); },
              [](QWidget* d) {
                Press(d, "Button3");
                Press(d, "CancelBtn");
              });
    // Cancel leaves the graph window hidden and the equation text untouched.
    QVERIFY(!app_->QuelmScrn1()->isVisible());
    QCOMPARE(s.EqnText[1].str(), std::string("X1"));
    // A number pressed before Cancel still stands, as the buttons only record it.
    QCOMPARE(s.EquationCount, 5);
  }

  void okWithoutANumberKeepsTheOldCount() {
    // Pressing OK at once keeps the fresh state's count of 0, and the window opens with that count
    // in its caption.
    WithModal([&] { app_->Main()->btnChoice3Click(); },
              [](QWidget* d) { Press(d, "OKBtn"); });
    QCOMPARE(app_->State.EquationCount, 0);
    QVERIFY(app_->QuelmScrn1()->isVisible());
    // The caption has eight spaces before the count and two after it.
    QCOMPARE(app_->QuelmScrn1()->windowTitle(), QString("        0  Equations"));

    guitest::Trigger(app_->QuelmScrn1(), "Exit1");
    // Choice 2 sets the count to 2, so the next OK without a number must keep 2. The kept count is
    // whichever choice set it last.
    app_->Main()->btnChoice2Click();  // two equations
    guitest::Trigger(app_->QuelmScrn1(), "Exit1");
    WithModal([&] { app_->Main()->btnChoice3Click(); },
              [](QWidget* d) { Press(d, "OKBtn"); });
    QCOMPARE(app_->State.EquationCount, 2);
  }

  void theLastNumberPressedWins() {
    WithModal([&] { app_->Main()->btnChoice3Click(); },
              [](QWidget* d) {
                Press(d, "Button1");
                Press(d, "Button3");
                Press(d, "Button2");
                // The number buttons do not close the dialog.
                QVERIFY(d->isVisible());
                Press(d, "OKBtn");
              });
    // Button2, pressed last, gives 4, and the earlier 3 and 5 are overwritten.
    QCOMPARE(app_->State.EquationCount, 4);
    QCOMPARE(app_->QuelmScrn1()->windowTitle(), QString("        4  Equations"));
  }

  // Each row gives the mode key, the count passed to Choose, the expected caption and an
  // eight-letter mask in which any letter other than '.' means visible.
  void graphWindowPerMode_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    // Visibility of Samples, DirectionField, Z(t), Y(t), Settings, View3D, Blink, SpeedRatio.
    QTest::addColumn<QString>("shown");
    QTest::newRow("one equation") << '1' << 1 << "One Equation" << "SDZY....";
    QTest::newRow("two equations") << '2' << 2 << "        2  Equations" << ".DZYT...";
    // Mode '3' offers View3D only with three equations; with four or five it is hidden.
    QTest::newRow("three equations") << '3' << 3 << "        3  Equations" << "..ZYTV..";
    QTest::newRow("four equations") << '3' << 4 << "        4  Equations" << "..ZYT...";
    QTest::newRow("five equations") << '3' << 5 << "        5  Equations" << "..ZYT...";
    // Pursuit shows only the Blink menu and the speed ratio.
    QTest::newRow("pursuit") << '4' << 4 << "        Pursuit Curves" << "......BP";
  }

  void graphWindowPerMode() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    Choose(mode, count);
    TQuelmScrn1* w = app_->QuelmScrn1();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(app_->State.EquationCount, count);
    // Reads the mask by position, in the order given in the column's comment.
    const bool expected[8] = {shown[0] != '.', shown[1] != '.', shown[2] != '.', shown[3] != '.',
                              shown[4] != '.', shown[5] != '.', shown[6] != '.', shown[7] != '.'};
    QCOMPARE(Visible(guitest::Child<QAction>(w, "Samples1")), expected[0]);
    QCOMPARE(Visible(guitest::Child<QAction>(w, "DirectionField1")), expected[1]);
    // Submenus are checked through their menu action, which is what shows or hides them within the
    // menu bar.
    QCOMPARE(Visible(guitest::Child<QMenu>(w, "Zt1")->menuAction()), expected[2]);
    QCOMPARE(Visible(guitest::Child<QMenu>(w, "Function1")->menuAction()), expected[3]);
    QCOMPARE(Visible(guitest::Child<QAction>(w, "Settings1")), expected[4]);
    QCOMPARE(Visible(guitest::Child<QAction>(w, "View3D1")), expected[5]);
    QCOMPARE(Visible(guitest::Child<QMenu>(w, "Blink1")->menuAction()), expected[6]);
    // BlinkingOn1 follows the visibility of the Blink menu.
    QCOMPARE(Visible(guitest::Child<QAction>(w, "BlinkingOn1")), expected[6]);
    QCOMPARE(Visible(guitest::Child<QAction>(w, "PSpeed")), expected[7]);
    // PreviousEquations1 is hidden in every mode.
    QVERIFY(!Visible(guitest::Child<QAction>(w, "PreviousEquations1")));
    // Commands every mode offers.
    for (QAction* a : {guitest::Child<QAction>(w, "Equation1"), guitest::Child<QAction>(w, "Initial1"), guitest::Child<QAction>(w, "Exit1"), guitest::Child<QAction>(w, "Calc1"), guitest::Child<QAction>(w, "Vert1"), guitest::Child<QAction>(w, "QuelmHelp1")})
      QVERIFY(Visible(a));

    // Every mode starts with the slider at 1, a 40 ms delay, forward drawing, blinking on and the
    // Draw button hidden.
    QCOMPARE(guitest::Child<QSlider>(w, "TrackBar1")->value(), 1);
    QCOMPARE(app_->State.DrawDelayMs, 40);
    QVERIFY(!guitest::Child<QAction>(w, "Backward1")->isChecked());
    QCOMPARE(guitest::Child<QAction>(w, "BlinkingOn1")->isChecked(), true);
    QVERIFY(guitest::Child<QPushButton>(w, "DrawBtn")->isHidden());
  }

  void windowIsPlacedOnTheScreen() {
    Choose('1', 1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TQuelmScrn1* w = app_->QuelmScrn1();
    // The window takes 90% of the screen width and 88% of its height, rounded. For example, 1920 x
    // 1080 gives 1728 x 950 (0.88 * 1080 = 950.4).
    QCOMPARE(w->width(), qRound(0.9 * screen.width()));
    QCOMPARE(w->height(), qRound(0.88 * screen.height()));
    // The state records the screen width the window was sized from.
    QCOMPARE(app_->State.ScreenWidth, screen.width());
  }

  void exitThenTheSameModeShowsTheWindowAfresh() {
    Choose('2', 2);
    TQuelmScrn1* w = app_->QuelmScrn1();
    ProblemState& s = app_->State;
    // Changes every setting the next showing must reset: both drawn flags, the two labels, the
    // slider, the direction and an equation text.
    s.HasDrawn = s.GraphDrawn = true;
    guitest::Child<QLabel>(w, "Label1")->setText("X1' = X2");
    guitest::Child<QLabel>(w, "Label3")->setText("X2' = -X1");
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    // Slider position 3 gives no delay.
    QCOMPARE(s.DrawDelayMs, 0);
    guitest::Trigger(w, "Backward1");
    QVERIFY(s.Backward);
    s.EqnText[1] = "X2";

    guitest::Trigger(w, "Exit1");
    QVERIFY(!w->isVisible());
    // Exit1 clears both drawn flags at once.
    QVERIFY(!s.HasDrawn);
    QVERIFY(!s.GraphDrawn);
    QCOMPARE(s.EqnText[1].str(), std::string("X2"));  // kept until the next choice

    // Choosing the same mode again resets the labels, slider, delay, direction and equation text,
    // and EqnText[1] reads "0".
    Choose('2', 2);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString("        2  Equations"));
    QVERIFY(guitest::Child<QLabel>(w, "Label1")->text().isEmpty());
    QVERIFY(guitest::Child<QLabel>(w, "Label3")->text().isEmpty());
    QCOMPARE(guitest::Child<QSlider>(w, "TrackBar1")->value(), 1);
    QCOMPARE(s.DrawDelayMs, 40);
    QVERIFY(!guitest::Child<QAction>(w, "Backward1")->isChecked());
    QVERIFY(!s.Backward);
    QCOMPARE(s.EqnText[1].str(), std::string("0"));
  }

  void captionsReadExactlyAsGivenOnTheScreen() {
    SetApplicationTitle();
    app_->Main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(app_->Main()));
    // Reads the title from the window system, so any trimming or rewriting on the way to the
    // screen would show.
    QCOMPARE(TitleOnScreen(app_->Main()), QString("Quelm Main Menu"));
    TQuelmScrn1* w = app_->QuelmScrn1();
    // The graph window's captions must keep their leading spaces on screen as well.
    const std::pair<char, QString> cases[] = {
        {'1', "One Equation"}, {'2', "        2  Equations"}, {'4', "        Pursuit Curves"}};
    for (const auto& [mode, caption] : cases) {
      // Count 2 is passed for every mode, and only mode '2' puts the count into its caption.
      Choose(mode, 2);
      QVERIFY(QTest::qWaitForWindowExposed(w));
      QCOMPARE(TitleOnScreen(w), caption);
    }
  }

  // Switching from pursuit (a square graph) to one equation with the window
  // shown must leave nothing of the old frame scale, even where the main
  // menu did not cover the window.
  void anotherModeWhileShownLooksLikeAFreshShowing() {
    app_->Main()->show();
    Choose('4', 4);
    TQuelmScrn1* w = app_->QuelmScrn1();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // This first grab only waits for the pursuit picture to reach the screen, and its image is not
    // kept.
    OnScreen(w);
    // With the main menu on top, the part of the graph window it leaves uncovered keeps whatever
    // the pursuit frame painted there.
    app_->Main()->raise();
    Choose('1', 1);
    // The image after switching modes while the window stays shown.
    const QImage switched = OnScreen(w);
    guitest::Trigger(w, "Exit1");
    // Exit and the same choice give the reference image of a fresh showing.
    Choose('1', 1);
    const QImage fresh = OnScreen(w);
    QCOMPARE(switched.size(), fresh.size());
    // The pixels must match exactly, not just the size.
    QVERIFY(switched == fresh);
  }

  void commandsStillToComeAreShownDisabled() {
    Choose('1', 1);
    TQuelmScrn1* w = app_->QuelmScrn1();
    // Every item the mode shows is enabled exactly when it has a handler;
    // one without does nothing when triggered.
    for (const GraphCommand& row : w->Commands()) {
      // Submenus and rows the current mode hides are skipped.
      if (row.Kind == RowKind::Menu || !ShownFor(row, app_->State)) continue;
      auto* a = guitest::Child<QAction>(w, row.Name);
      QVERIFY2(a->isVisible(), row.Name);
      QVERIFY2(a->isEnabled() == (row.Handler != nullptr), row.Name);
      if (row.Handler) continue;
      a->trigger();
      // A row without a handler must not open any modal dialog.
      QVERIFY2(!QApplication::activeModalWidget(), row.Name);
    }
    // These commands must be enabled in mode '1', so none of them may lose its handler.
    for (const char* name : {"Parameters1", "Domain1", "DrawAxes1", "Exit1", "Equation1",
                             "Colors1", "ChangeAxes1", "Vert1", "DrawY", "DrawZ",
                             "ListSolutionvalues1", "OpenGraph1", "IncludeAxisLabels1",
                             "SaveInsideRectangle", "PrintGraph1", "PrinterSetUp1", "CopyGraph1",
                             "PasteGraph1", "Calc1", "MathSite1", "QuelmHelp1"})
      QVERIFY2(guitest::Child<QAction>(w, name)->isEnabled(), name);
  }

  void frameCloseOnlyHides() {
    Choose('1', 1);
    app_->State.HasDrawn = true;
    // Closing the window hides it but keeps the drawn flag, unlike Exit1, which clears it.
    app_->QuelmScrn1()->close();
    QVERIFY(!app_->QuelmScrn1()->isVisible());
    QVERIFY(app_->State.HasDrawn);
  }

  void choosingAnotherModeWhileOpenAdaptsTheWindow() {
    Choose('1', 1);
    // Choosing pursuit while one equation is shown must update the caption and the menu items in
    // place.
    Choose('4', 4);
    QCOMPARE(app_->QuelmScrn1()->windowTitle(), QString("        Pursuit Curves"));
    QVERIFY(!guitest::Child<QAction>(app_->QuelmScrn1(), "Samples1")->isVisible());
    QVERIFY(guitest::Child<QAction>(app_->QuelmScrn1(), "PSpeed")->isVisible());
  }

 private:
  void Choose(char mode, int count) { guitest::Choose(*app_, mode, count); }

  // Made again for every test by init.
  std::unique_ptr<QuelmApp> app_;
};

// QTEST_MAIN creates the application object that the widgets need before the tests run.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
