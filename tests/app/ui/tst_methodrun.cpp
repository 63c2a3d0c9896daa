// Runs of the adaptive methods in the real graph window: a stiff problem the
// fixed step cannot do and BDF can, and Cancel Draw during a long run.
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "support/guitest.h"

class TestMethodRun : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Window() { return app_->QuelmScrn1(); }
  void Draw() { guitest::Child<QPushButton>(Window(), "Draw2Btn")->click(); }

  // Robertson's kinetics, the classic stiff problem, to t = 40: t across, x1 up.
  void Robertson(IntegrationMethod method) {
    guitest::Choose(*app_, '3', 3);
    ProblemState& s = app_->State;
    s.EqnText[1] = "-0.04*X1 + 1E4*X2*X3";
    s.EqnText[2] = "0.04*X1 - 1E4*X2*X3 - 3E7*X2^2";
    s.EqnText[3] = "3E7*X2^2";
    s.InitX = {0, 1, 0, 0, 0, 0};
    s.TStart = 0;
    s.TEnd = 40;
    s.StepSize = 0.01;
    s.HorzVar = 0;
    s.VertVar = 1;
    s.HorzMin = 0;
    s.HorzMax = 40;
    s.VertMin = 0;
    s.VertMax = 1;
    s.Method = static_cast<int>(method);
    s.RelTol = 1e-8;
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
  }

  // With WQUELM_SCREENSHOT_DIR set, a picture of the window for review.
  void Keep(const char* name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) Window()->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

  // The Arenstorf orbit over one period, x1 across and x2 up.
  void Arenstorf(IntegrationMethod method, double step) {
    guitest::Choose(*app_, '3', 4);
    ProblemState& s = app_->State;
    s.EqnText[1] = "X3";
    s.EqnText[2] = "X4";
    s.EqnText[3] = "X1 + 2*X4 - (1-A)*(X1+A)/((X1+A)^2+X2^2)^1.5 - A*(X1-1+A)/((X1-1+A)^2+X2^2)^1.5";
    s.EqnText[4] = "X2 - 2*X3 - (1-A)*X2/((X1+A)^2+X2^2)^1.5 - A*X2/((X1-1+A)^2+X2^2)^1.5";
    s.ParamVals[1] = 0.012277471;
    CopyParameters(s);
    s.InitX = {0, 0.994, 0, 0, -2.00158510637908252240537862224, 0};
    s.TStart = 0;
    s.TEnd = 17.0652165601579625588917206249;
    s.StepSize = step;
    s.HorzVar = 1;
    s.VertVar = 2;
    s.HorzMin = s.VertMin = -1.5;
    s.HorzMax = s.VertMax = 1.5;
    s.Method = static_cast<int>(method);
    s.RelTol = 1e-10;
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
  }

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    app_->Main()->show();
  }
  void cleanup() { app_.reset(); }

  void robertsonDefeatsTheFixedStepAndBdfSolvesIt() {
    Robertson(IntegrationMethod::Rk4);
    QString said;
    guitest::WithModal([&] { Draw(); },
                       [&](QWidget* box) {
                         // WithModal closes it afterwards.
                         if (auto* m = qobject_cast<QMessageBox*>(box)) said = m->text();
                       });
    QVERIFY2(said.contains("out of Range"), qPrintable(said));
    QVERIFY(app_->State.SolutionRows.Count() < 4001);
    Keep("robertson_rk4");

    // The explicit pair gets there too, with many more steps.
    Robertson(IntegrationMethod::DormandPrince);
    Draw();
    QCOMPARE(app_->State.SolutionRows.Count(), 4001);
    Keep("robertson_dopri5");

    Robertson(IntegrationMethod::Bdf);
    Draw();
    const ProblemState& s = app_->State;
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(s.SolutionRows.Count(), 4001);
    QVERIFY(!s.OutOfRange);
    // The reference values at t = 40, to five digits.
    QVERIFY(qAbs(s.Soln(4001, 2) / 0.7158271 - 1) < 5e-6);
    QVERIFY(qAbs(s.Soln(4001, 3) / 9.185535e-6 - 1) < 5e-6);
    QVERIFY(qAbs(s.Soln(4001, 4) / 0.2841637 - 1) < 5e-6);
    Keep("robertson_bdf");
  }

  void arenstorfOrbitClosesWithDormandPrince() {
    Arenstorf(IntegrationMethod::DormandPrince, 17.0652165601579625588917206249 / 1000);
    Draw();
    const ProblemState& s = app_->State;
    QCOMPARE(s.SolutionRows.Count(), 1001);
    QVERIFY(qAbs(s.Soln(1001, 2) - 0.994) < 1e-4);
    QVERIFY(qAbs(s.Soln(1001, 3)) < 1e-4);
    Keep("arenstorf_dopri5");
    Arenstorf(IntegrationMethod::Rk4, 0.01);
    Draw();
    QVERIFY(qAbs(s.Soln(s.SolutionRows.Count(), 2) - 0.994) > 1e-2);
    Keep("arenstorf_rk4");
  }

  // Dormand-Prince on a stiff equation takes some 300,000 steps: Cancel
  // Draw, clicked while it computes, ends it there with the rows so far.
  void cancelDrawStopsALongAdaptiveRunWhileItComputes() {
    guitest::Choose(*app_, '1');
    ProblemState& s = app_->State;
    s.EqnText[1] = "-1E4*(X1 - COS(T))";
    s.TStart = 0;
    s.TEnd = 99.99;
    s.StepSize = 0.01;
    s.Method = static_cast<int>(IntegrationMethod::DormandPrince);
    guitest::Child<QSlider>(Window(), "TrackBar1")->setValue(3);
    auto* cancel = guitest::Child<QPushButton>(Window(), "DrawBtn");
    int rowsWhenClicked = -1;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
      if (!cancel->isVisible() || s.SolutionRows.Count() < 10) return;
      poll.stop();
      rowsWhenClicked = s.SolutionRows.Count();
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    poll.start();
    Draw();
    poll.stop();
    QVERIFY2(rowsWhenClicked > 0, "the window did not take events during the run");
    QVERIFY(rowsWhenClicked < 10000);
    QVERIFY(s.SolutionRows.Count() < 10000);
    QVERIFY(cancel->isHidden());
    QVERIFY(!QApplication::activeModalWidget());
  }
};

QTEST_MAIN(TestMethodRun)
#include "tst_methodrun.moc"
