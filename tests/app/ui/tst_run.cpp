// The Draw button's run in the real graph window at 1920 x 1080: what it
// draws, what it lists, and how it ends.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QtTest>

#include "base/problemstate.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "solver/solverun.h"
#include "support/guitest.h"

using guitest::Press;
using guitest::WithModal;

namespace {

const QColor kBlue(0, 0, 255);  // the default curve colour

// The curve is what turned blue since `before` (the ticks are blue too).
bool Drawn(const QImage& before, const QImage& after, int x, int y) {
  return after.pixelColor(x, y) == kBlue && before.pixelColor(x, y) != kBlue;
}

// Columns of image row y (or the row above, the pen being 2 pixels wide)
// where the curve was drawn.
std::vector<int> CurveColumns(const QImage& before, const QImage& after, int y) {
  std::vector<int> cols;
  for (int x = 0; x < after.width(); ++x)
    if (Drawn(before, after, x, y) || (y > 0 && Drawn(before, after, x, y - 1))) cols.push_back(x);
  return cols;
}

int CountDrawn(const QImage& before, const QImage& after) {
  int n = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) n += Drawn(before, after, x, y);
  return n;
}

}  // namespace

class TestRun : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    app_->Main()->show();
  }
  void cleanup() { app_.reset(); }

  void defaultProblemDrawsFiftySegmentsAlongZero() {
    guitest::Choose(*app_, '1');
    TQuelmScrn1* w = Window();
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    const QImage before = Picture();
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();

    const ProblemState& s = app_->State;
    QCOMPARE(s.SolutionRows.Count(), 51);
    QVERIFY(qAbs(s.Soln(51, 1) - 5.0) < 1e-9);
    const PixelPoint start = w->Graph().Geometry.WorldToImage(0, 0);
    const PixelPoint end = w->Graph().Geometry.WorldToImage(5, 0);
    QCOMPARE(start.x, 518);
    QCOMPARE(start.y, 308);
    const std::vector<int> cols = CurveColumns(before, Picture(), start.y);
    QVERIFY(!cols.empty());
    // A 2-pixel pen covers the pixel and the one left of (and above) it; t = 5
    // lies just outside the image, so the curve reaches its last column.
    QCOMPARE(cols.front(), start.x - 1);
    QCOMPARE(end.x, Picture().width() + 1);
    QCOMPARE(cols.back(), Picture().width() - 1);
    for (int x = cols.front(); x <= cols.back(); ++x)  // no gap (ticks were blue already)
      QVERIFY(Picture().pixelColor(x, start.y) == kBlue || Picture().pixelColor(x, start.y - 1) == kBlue);
    // Nothing else was drawn: the curve is the one horizontal line (less the
    // tick pixels it crosses, which were blue already).
    QVERIFY(CountDrawn(before, Picture()) <= 2 * int(cols.size()));
    QVERIFY(CountDrawn(before, Picture()) >= 2 * int(cols.size()) - 2 * 11);

    QVERIFY(s.HasDrawn);
    QVERIFY(s.GraphDrawn);
    QVERIFY(!s.ContinueDrawing);
    QVERIFY(guitest::Child<QPushButton>(w, "DrawBtn")->isHidden());
    QCOMPARE(guitest::Child<QLabel>(w, "Label1")->text(), QString("X1' = 0"));
  }

  void backwardDrawsDownThenUpAndListsBothPasses() {
    guitest::Choose(*app_, '1');
    TQuelmScrn1* w = Window();
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    guitest::Trigger(w, "Backward1");
    QVERIFY(app_->State.Backward);
    const QImage before = Picture();
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();

    const std::vector<std::string>& rows = app_->State.SolutionRows.Lines();
    QCOMPARE(int(rows.size()), 102);
    QCOMPARE(QString::fromStdString(rows[0]), QString("   0.000     0.0000"));
    QCOMPARE(QString::fromStdString(rows[50]), QString("  -5.000     0.0000"));
    QCOMPARE(QString::fromStdString(rows[51]), QString("   0.000     0.0000"));
    QCOMPARE(QString::fromStdString(rows[101]), QString("   5.000     0.0000"));
    QCOMPARE(app_->State.StepSize, 0.1);
    // Both halves of the line are drawn: the whole width of the image.
    const std::vector<int> cols = CurveColumns(before, Picture(), 308);
    QCOMPARE(cols.front(), 0);
    QCOMPARE(cols.back(), Picture().width() - 1);
  }

  void cancelDuringTheBackwardPassDrawsNoForwardPass() {
    guitest::Choose(*app_, '1');
    TQuelmScrn1* w = Window();
    guitest::Trigger(w, "Backward1");
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(1);  // 40 ms a segment: 2 s a pass
    const QImage before = Picture();
    bool clicked = false;
    QTimer::singleShot(300, [&] {
      QVERIFY(w->Running());
      QVERIFY(guitest::Child<QPushButton>(w, "DrawBtn")->isVisible());
      QTest::mouseClick(guitest::Child<QPushButton>(w, "DrawBtn"), Qt::LeftButton);
      clicked = true;
    });
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(clicked);

    const ProblemState& s = app_->State;
    QCOMPARE(s.StepSize, 0.1);
    QVERIFY(!s.OutOfRange);
    QVERIFY(s.HasDrawn);
    // Only backward rows were listed, and nothing is drawn right of t = 0.
    QCOMPARE(s.SolutionRows.Count(), 51);
    const std::vector<int> cols = CurveColumns(before, Picture(), 308);
    QVERIFY(!cols.empty());
    QCOMPARE(cols.back(), 518);  // drawn leftwards from the start pixel
    QVERIFY(cols.front() > 0);  // cancelled before reaching t = -5
  }

  void aHugeDerivativeEndsTheRunWithTheMessage() {
    guitest::Choose(*app_, '1');
    app_->State.EqnText[1] = "1000";
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
    const QImage before = Picture();
    QString text;
    WithModal([&] { guitest::Child<QPushButton>(Window(), "Draw2Btn")->click(); },
              [&](QWidget* box) {
                auto* m = qobject_cast<QMessageBox*>(box);
                QVERIFY(m);
                text = m->text();
                m->accept();
              });
    QCOMPARE(text, QString("Values out of Range\nGraphing Terminated..\nDecrease StepSize or Domain"));
    QVERIFY(app_->State.OutOfRange);
    QCOMPARE(CountDrawn(before, Picture()), 0);  // only the start, which draws nothing
    QCOMPARE(app_->State.SolutionRows.Count(), 1);
  }

  void aFailingFormulaOpensTheCorrectionDialog() {
    guitest::Choose(*app_, '2');
    app_->State.EqnText[2] = "LN(X1)";  // x1 = 0 at the start
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
    QString caption, shown;
    WithModal([&] { guitest::Child<QPushButton>(Window(), "Draw2Btn")->click(); },
              [&](QWidget* d) {
                caption = d->findChild<QLabel*>("Label1")->text();
                shown = d->findChild<QLineEdit*>("Edit2")->text();
                d->findChild<QLineEdit*>("Edit2")->setText("X1");
                guitest::Press(d, "OKBtn");
              });
    QCOMPARE(caption, QString("ERROR...Check your Equations"));
    QCOMPARE(shown, QString("LN(X1)"));
    QCOMPARE(app_->State.EqnText[2].str(), std::string("X1"));
    QCOMPARE(guitest::Child<QLabel>(Window(), "Label3")->text(), QString("X2' = X1"));
    QCOMPARE(app_->State.SolutionRows.Count(), 1);
  }

  void twoEquationsPlotTheAxisVariables() {
    guitest::Choose(*app_, '2');
    ProblemState& s = app_->State;
    s.EqnText[1] = "1";
    s.EqnText[2] = "0";
    s.InitX[1] = -4;
    s.InitX[2] = 1;
    s.TEnd = 2;
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
    const QImage before = Picture();
    guitest::Child<QPushButton>(Window(), "Draw2Btn")->click();
    // x2 stays 1 while x1 runs from -4 to -2: a horizontal line at v = 1.
    const PixelPoint a = Window()->Graph().Geometry.WorldToImage(-4, 1);
    const PixelPoint b = Window()->Graph().Geometry.WorldToImage(-2, 1);
    const std::vector<int> cols = CurveColumns(before, Picture(), a.y);
    QCOMPARE(cols.front(), a.x - 1);
    QCOMPARE(cols.back(), b.x - 1);
    QCOMPARE(guitest::Child<QLabel>(Window(), "Label3")->text(), QString("X2' = 0"));
  }

  void aRunLongerThanTheStoreSaysSo() {
    guitest::Choose(*app_, '1');
    ProblemState& s = app_->State;
    s.EqnText[1] = "COS(T)";
    s.TEnd = 2000;  // 20000 steps of 0.1
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
    QString text;
    WithModal([&] { guitest::Child<QPushButton>(Window(), "Draw2Btn")->click(); },
              [&](QWidget* box) {
                text = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->accept();
              });
    QCOMPARE(text, QString(kStoreFullMessage).replace('\r', '\n'));
    QCOMPARE(s.SolutionRows.Count(), 10000);
    QVERIFY(!s.OutOfRange);
  }

  void commandsWaitWhileARunDraws() {
    guitest::Choose(*app_, '1');
    TQuelmScrn1* w = Window();
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(2);  // 5 ms a segment
    bool checked = false;
    QTimer::singleShot(50, [&] {
      QVERIFY(w->Running());
      QVERIFY(!guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled());
      QVERIFY(!guitest::Child<QPushButton>(app_->Main(), "btnChoice2")->isEnabled());
      // Commands that draw or change the problem wait, shown disabled ...
      for (const char* name : {"Equation1", "Parameters1", "Domain1", "ClearScreen1", "Exit1"})
        QVERIFY2(!guitest::Child<QAction>(w, name)->isEnabled(), name);
      // ... while the menu bar stays usable for the commands allowed meanwhile:
      // those that read and change nothing of the problem run at once.
      QVERIFY(w->menuBar()->isEnabled());
      for (const char* name : {"QuelmHelp1", "Calc1", "MathSite1"})
        QVERIFY2(guitest::Child<QAction>(w, name)->isEnabled(), name);
      guitest::Trigger(w, "QuelmHelp1");
      QWidget* help = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Help1Dlg") help = top;
      QVERIFY(help && help->isVisible());
      help->close();
      QVERIFY(w->Running());
      // A second Draw and a command triggered anyway change nothing.
      guitest::Child<QPushButton>(w, "Draw2Btn")->click();
      guitest::Trigger(w, "Equation1");
      QVERIFY(!QApplication::activeModalWidget());
      app_->Main()->btnChoice2Click();
      QCOMPARE(app_->State.ProblemMode, '2');  // the choice is stored ...
      checked = true;
    });
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(checked);
    QCOMPARE(app_->State.SolutionRows.Count(), 51);
    for (const char* name : {"Equation1", "Parameters1", "Domain1", "ClearScreen1", "Exit1"})
      QVERIFY2(guitest::Child<QAction>(w, name)->isEnabled(), name);
    QVERIFY(guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled());
    QVERIFY(guitest::Child<QPushButton>(app_->Main(), "btnChoice2")->isEnabled());
    QCOMPARE(w->windowTitle(), QString("One Equation"));  // ... but no reset took place mid-run
  }

  // A pursuit draws both paths step by step, reports the capture in the
  // status bar, and lets the blink check mark and the speed ratio change as
  // it goes while the problem's commands wait.
  void pursuitDrawsAndTakesBlinkAndSpeedRatioMidRun() {
    guitest::Choose(*app_, '4');
    TQuelmScrn1* w = Window();
    ProblemState& s = app_->State;
    s.EqnText[1] = "1";
    s.EqnText[2] = "0";
    s.InitX = {0, 0, 0, 0, 3, 0};
    s.SpeedRatio = 2;
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    auto* blink = guitest::Child<QAction>(w, "BlinkingOn1");
    QVERIFY(blink->isChecked());
    const QImage before = Picture().copy();
    bool checked = false;
    QTimer::singleShot(20, [&] {
      QVERIFY(w->Running());
      QVERIFY(!guitest::Child<QAction>(w, "Initial1")->isEnabled());
      QVERIFY(blink->isEnabled());
      blink->trigger();
      QVERIFY(!s.BlinkingOn);
      WithModal([&] { guitest::Trigger(w, "PSpeed"); },
                [&](QWidget* d) {
                  auto* edit = guitest::Child<QLineEdit>(d, "Edit1");
                  QCOMPARE(edit->text(), QString(" 2.00"));
                  edit->setText("2");
                  Press(d, "OKBtn");
                });
      checked = true;
    });
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(checked);
    QVERIFY(!w->Running());
    QCOMPARE(s.SolutionRows.Count(), 51);
    const QImage& after = Picture();
    const QColor fuchsia(255, 0, 255);
    int pursued = 0, pursuer = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x) {
        if (after.pixelColor(x, y) == before.pixelColor(x, y)) continue;
        pursued += after.pixelColor(x, y) == fuchsia;
        pursuer += after.pixelColor(x, y) == kBlue;
      }
    QVERIFY2(pursued > 100 && pursuer > 100, qPrintable(QString("%1 %2").arg(pursued).arg(pursuer)));
    // Caught at t = 2 in theory; the read-out tells when the pursuer came within a pixel.
    const QString status = guitest::Child<QStatusBar>(w, "StatusBar1")->currentMessage();
    QVERIFY2(status.startsWith("Caught at t = "), qPrintable(status));
    const double caught = status.mid(14).toDouble();
    QVERIFY2(caught > 1.95 && caught <= 2.0, qPrintable(status));
  }

  void speedRatioIsNeverNegative_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("ratio");
    QTest::newRow("negative") << "-1.5" << true << 1.5;
    QTest::newRow("formula") << "SQRT(4)" << true << 2.0;
    QTest::newRow("empty keeps") << "" << true << -3.0;
    QTest::newRow("invalid keeps") << "1+" << true << -3.0;
    QTest::newRow("cancel keeps") << "5" << false << -3.0;
  }

  // The ratio starts negative here to show that even a cancel leaves it positive.
  void speedRatioIsNeverNegative() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(double, ratio);
    guitest::Choose(*app_, '4');
    app_->State.SpeedRatio = -3;
    QString shown, caption, prompt;
    WithModal([&] { guitest::Trigger(Window(), "PSpeed"); },
              [&](QWidget* d) {
                caption = d->windowTitle();
                prompt = guitest::Child<QLabel>(d, "Label1")->text();
                auto* edit = guitest::Child<QLineEdit>(d, "Edit1");
                shown = edit->text();
                edit->setText(typed);
                Press(d, ok ? "OKBtn" : "CancelBtn");
              });
    QCOMPARE(shown, QString("-3.00"));
    QCOMPARE(caption, QString(" Speed Ratio"));
    QCOMPARE(prompt, QString("Ratio of Pursuer's speed to Pursued's speed"));
    QCOMPARE(app_->State.SpeedRatio, std::fabs(ratio));
  }

  void quittingDuringARunEndsItWithoutDialogs() {
    guitest::Choose(*app_, '1');
    app_->State.EqnText[1] = "SQRT(1-T)";  // fails past t = 1: would open the correction dialog
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(1);
    QTimer::singleShot(200, [&] { app_->Main()->btnChoice5Click(); });
    guitest::Child<QPushButton>(Window(), "Draw2Btn")->click();
    QVERIFY(!Window()->Running());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(app_->Main()->Quitting());
    QCOMPARE(app_->State.ProblemMode, '5');
  }

  // Each segment reads the delay anew: a bar moved mid-run speeds up the rest.
  void speedBarChangesTheDelayDuringARun() {
    guitest::Choose(*app_, '1');
    TQuelmScrn1* w = Window();
    auto* bar = guitest::Child<QSlider>(w, "TrackBar1");
    bar->setValue(0);
    QCOMPARE(app_->State.DrawDelayMs, 80);
    const int delays[4] = {80, 40, 5, 0};
    bool moved = false;
    QTimer::singleShot(100, [&] {
      QVERIFY(w->Running());
      for (int pos : {2, 1, 3}) {
        bar->setValue(pos);
        QCOMPARE(app_->State.DrawDelayMs, delays[pos]);
      }
      moved = true;
    });
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(moved);
    QCOMPARE(app_->State.SolutionRows.Count(), 51);
  }

 private:
  TQuelmScrn1* Window() { return app_->QuelmScrn1(); }
  const QImage& Picture() { return Window()->Graph().Image1->Picture(); }

  std::unique_ptr<QuelmApp> app_;
};

QTEST_MAIN(TestRun)
#include "tst_run.moc"
