// The Direction Field and Samples commands in the real graph window: they
// draw in CurveColor, take the snapshots, flash the direction field's menu
// item, give the wrong-axes message, and hold the window's other commands
// with Cancel Draw shown while a long drawing runs.
#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;

class TestFieldCommands : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode) { return guitest::OpenGraphWindow(*app_, mode); }
  const QImage& Graph() const { return app_->QuelmScrn1()->Graph().Image1->Picture(); }

  // After a drawing command: the run guard released and the copies fresh.
  void ExpectFinished(TQuelmScrn1* w) {
    QVERIFY(app_->State.GraphDrawn);
    QVERIFY(!app_->State.ContinueDrawing);
    QVERIFY(!guitest::Child<QPushButton>(w, "DrawBtn")->isVisible());
    QVERIFY(guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled());
    QVERIFY(guitest::Child<QAction>(w, "Equation1")->isEnabled());
    QCOMPARE(w->Graph().GraphBitmap.Image(), Graph());
    QCOMPARE(w->Graph().FullBitmap->Width(), 1035 + 2 * w->Graph().Geometry.LabelMargin());
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  void directionFieldDrawsAndFlashesItsItem() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[1] = "X1*(1-X1)";
    auto* item = guitest::Child<QAction>(w, "DirectionField1");
    std::vector<bool> visibility;
    connect(item, &QAction::visibleChanged, this, [&] { visibility.push_back(item->isVisible()); });
    const int before = CountColour(Graph(), s.CurveColor);
    item->trigger();
    // 841 marks with arrowheads, each some twenty pixels long.
    QVERIFY(CountColour(Graph(), s.CurveColor) > before + 841 * 20);
    QCOMPARE(visibility, (std::vector<bool>{false, true}));
    QVERIFY(item->isVisible());
    ExpectFinished(w);
  }

  void samplesDraw() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[1] = "T-X1";
    const int before = CountColour(Graph(), s.CurveColor);
    guitest::Trigger(w, "Samples1");
    QVERIFY(CountColour(Graph(), s.CurveColor) > before + 1000);
    ExpectFinished(w);
  }

  void wrongAxesGiveTheMessageOnly() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.HorzVar = 2;
    s.VertVar = 1;
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-X1";
    auto* item = guitest::Child<QAction>(w, "DirectionField1");
    int flashes = 0;
    connect(item, &QAction::visibleChanged, this, [&] { ++flashes; });
    const QImage before = Graph();
    QString text;
    bool cancelShown = true;
    guitest::WithModal([&] { item->trigger(); },
                       [&](QWidget* box) {
                         auto* m = qobject_cast<QMessageBox*>(box);
                         QVERIFY(m);
                         text = m->text();
                         cancelShown = guitest::Child<QPushButton>(w, "DrawBtn")->isVisible();
                         m->accept();
                       });
    QCOMPARE(text, QString("Direction Fields only apply to\nAutonomous systems with\n"
                           "x1 as horizontal axis and\nx2 as vertical axis."));
    QVERIFY(!cancelShown);
    QCOMPARE(Graph(), before);
    QCOMPARE(flashes, 0);
    ExpectFinished(w);
  }

  // Samples over a window 1e7 wide take minutes: meanwhile Cancel Draw
  // shows, the other commands wait, and a click on Cancel Draw ends it.
  void cancelDrawEndsALongSampleDrawing() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.HorzMin = -5e6;
    s.HorzMax = 5e6;
    auto* cancel = guitest::Child<QPushButton>(w, "DrawBtn");
    bool sawDrawing = false, othersHeld = false;
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
      if (!cancel->isVisible()) return;
      sawDrawing = true;
      othersHeld = !guitest::Child<QAction>(w, "Samples1")->isEnabled() &&
                   !guitest::Child<QAction>(w, "DirectionField1")->isEnabled() &&
                   !guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled();
      poll.stop();
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    poll.start();
    guitest::Trigger(w, "Samples1");
    poll.stop();
    QVERIFY(sawDrawing);
    QVERIFY(othersHeld);
    ExpectFinished(w);
  }
};

QTEST_MAIN(TestFieldCommands)
#include "tst_fieldcommands.moc"
