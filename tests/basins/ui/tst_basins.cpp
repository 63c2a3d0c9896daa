// Basins of Attraction in the real graph window: the tints under a run and
// the rest points, the legend, the progress in the status bar, the window
// taking events while the starts run, Cancel Draw, and the basins drawn
// again after a parameter moved.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/problemstate.h"
#include "basins/basinitems.h"
#include "graph/scene.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "phaseplane/ui/tsliderform.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;

namespace {

// Saves the whole screen when WQUELM_SCREENSHOT_DIR is set.
void KeepScreen(const QString& name) {
  const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
  QCoreApplication::processEvents();
  if (!dir.isEmpty())
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace

class TestBasins : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  const QImage& Graph() const { return app_->QuelmScrn1()->Graph().Image1->Picture(); }
  QString Status(TQuelmScrn1* w) const {
    return guitest::Child<QStatusBar>(w, "StatusBar1")->currentMessage();
  }
  TQuelmScrn1* Problem(const char* x2, double h, double v, double tEnd) {
    TQuelmScrn1* w = guitest::OpenGraphWindow(*app_, '2', 3, /*fast=*/true);
    if (!w) return nullptr;
    ProblemState& s = app_->State;
    s.EqnText[1] = "X2";
    s.EqnText[2] = x2;
    s.HorzMin = -h;
    s.HorzMax = h;
    s.VertMin = -v;
    s.VertMax = v;
    s.TStart = 0;
    s.TEnd = tEnd;
    s.StepSize = 0.05;
    w->ClearGraph();
    w->centralWidget()->update();
    QCoreApplication::processEvents();
    return w;
  }
  // The basins item of the scene, or nullptr.
  static const BasinsItem* Basins(TQuelmScrn1* w) {
    for (const SceneItemPtr& item : w->GraphScene().Items())
      if (const auto* b = dynamic_cast<const BasinsItem*>(item.get())) return b;
    return nullptr;
  }
  // The pixels in any tint of the map's classes.
  static int Tinted(const QImage& img, const BasinMap& map, Colour paper) {
    int n = 0;
    for (int k = 0; k < static_cast<int>(map.Classes.size()); ++k)
      n += CountColour(img, BasinTint(map, k, paper));
    return n;
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The Duffing oscillator's two basins under a run and the rest points,
  // the progress shown while the window takes events, then the legend.
  void duffingBasinsUnderTheRunWithTheirLegend() {
    TQuelmScrn1* w = Problem("X1 - X1^3 - A*X2", 2, 2, 50);
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.ParamVals[1] = 0.25;
    CopyParameters(s);
    QAction* basins = guitest::Child<QAction>(w, "Basins1");
    QCOMPARE(basins->text(), QString("Basins of &Attraction"));
    QVERIFY(basins->isVisible());
    s.InitX[1] = 1.8;
    s.InitX[2] = 1.2;
    w->PressDraw();
    guitest::Trigger(w, "Equilibria1");
    const int runPixels = CountColour(Graph(), s.CurveColor);
    QVERIFY(runPixels > 100);
    // Events come in while the starts run: the progress shows.
    QStringList seen;
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] { seen << Status(w); });
    watch.start();
    guitest::Trigger(w, "Basins1");
    watch.stop();
    bool progress = false;
    for (const QString& text : seen) progress = progress || text.endsWith(" %");
    QVERIFY2(progress, qPrintable(seen.join(" | ")));
    const BasinsItem* item = Basins(w);
    QVERIFY(item && item->Map());
    QCOMPARE(w->GraphScene().Items().front().get(), static_cast<const SceneItem*>(item));
    const BasinMap& map = *item->Map();
    QVERIFY(Tinted(Graph(), map, s.PaperColor) > Graph().width() * Graph().height() / 2);
    // The run is drawn over the tints again (as a redraw draws it, which
    // may differ from the animation by a few pixels).
    QVERIFY(CountColour(Graph(), s.CurveColor) > runPixels * 9 / 10);
    QCOMPARE(Status(w), QString("Basins of attraction: %1 starts").arg(map.Grid.Cells()));
    auto* legend = guitest::Child<QLabel>(w, "Legend1");
    QVERIFY(legend->isVisible());
    QVERIFY(legend->text().contains("(-1, 0)"));
    QVERIFY(legend->text().contains("(1, 0)"));
    QVERIFY(guitest::Child<QPushButton>(w, "DrawBtn")->isHidden());
    KeepScreen("basins_duffing");

    // A parameter moved: the basins are computed again and stay under the run.
    const std::shared_ptr<const BasinMap> before = item->Map();
    guitest::Trigger(w, "ParamSliders1");
    auto* slider = guitest::Child<QSlider>(guitest::Child(w, "SliderForm"), "Slider1");
    slider->setValue(TSliderForm::kSteps);
    QCOMPARE(s.Point.A, 1.0);
    const BasinsItem* again = Basins(w);
    QVERIFY(again && again->Map());
    QVERIFY(again->Map() != before);
    QVERIFY(Tinted(Graph(), *again->Map(), s.PaperColor) > Graph().width() * Graph().height() / 2);
    QVERIFY(CountColour(Graph(), s.CurveColor) > 100);
    QVERIFY(legend->text().contains("(1, 0)"));
    KeepScreen("basins_duffing_after_slider");
  }

  // The damped pendulum: a basin for each low rest point in the window.
  void pendulumBasins() {
    TQuelmScrn1* w = Problem("-SIN(X1) - 0.2*X2", 10, 4, 50);
    QVERIFY(w);
    guitest::Trigger(w, "Basins1");
    const BasinsItem* item = Basins(w);
    QVERIFY(item && item->Map());
    const QString legend = guitest::Child<QLabel>(w, "Legend1")->text();
    for (const char* point : {"(-6.283, 0)", "(0, 0)", "(6.283, 0)"})
      QVERIFY2(legend.contains(point), qPrintable(legend));
    KeepScreen("basins_pendulum");
  }

  // Cancel Draw while the starts run: the work ends there, the scene
  // holds no basins, the window takes commands again.
  void cancelDrawStopsTheBasins() {
    TQuelmScrn1* w = Problem("-SIN(X1)", 10, 4, 2000);
    QVERIFY(w);
    auto* cancel = guitest::Child<QPushButton>(w, "DrawBtn");
    bool clicked = false;
    QTimer poll;
    poll.setInterval(30);
    connect(&poll, &QTimer::timeout, this, [&] {
      if (clicked || !cancel->isVisible() || !Status(w).endsWith(" %")) return;
      clicked = true;
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    poll.start();
    QElapsedTimer took;
    took.start();
    guitest::Trigger(w, "Basins1");
    poll.stop();
    QVERIFY2(clicked, "the window took no events while the basins ran");
    // Undamped for long: the whole map would take minutes.
    QVERIFY(took.elapsed() < 60000);
    QVERIFY(!Basins(w));
    QCOMPARE(Status(w), QString("Basins of attraction: cancelled"));
    QVERIFY(cancel->isHidden());
    QVERIFY(guitest::Child<QAction>(w, "Basins1")->isEnabled());
    QVERIFY(!app_->State.ContinueDrawing);
  }
};

QTEST_MAIN(TestBasins)
#include "tst_basins.moc"
