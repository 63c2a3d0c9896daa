// The Phase Plane menu in the real graph window: its items of mode 2, the
// nullclines with their legend, the rest points marked and listed, the
// axes rule, and the parameter sliders clearing the graph and drawing again
// what it showed, with the new parameter.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>
#include <numbers>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/scene.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "phaseplane/phasedrawing.h"
#include "phaseplane/ui/tsliderform.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;

namespace {

// Saves a picture of the widget when WQUELM_SCREENSHOT_DIR is set.
void Keep(QWidget* w, const QString& name) {
  const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Saves the whole screen, every window as the user sees them.
void KeepScreen(const QString& name) {
  const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
  QCoreApplication::processEvents();
  if (!dir.isEmpty())
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace

class TestPhasePlane : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode, int count = 3) {
    return guitest::OpenGraphWindow(*app_, mode, count);
  }
  const QImage& Graph() const { return app_->QuelmScrn1()->Graph().Image1->Picture(); }
  // The damped pendulum on -7 .. 7, as fast runs.
  TQuelmScrn1* Pendulum() {
    TQuelmScrn1* w = Open('2');
    if (!w) return nullptr;
    ProblemState& s = app_->State;
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-SIN(X1) - A*X2";
    s.HorzMin = s.VertMin = -7;
    s.HorzMax = s.VertMax = 7;
    s.TStart = 0;
    s.TEnd = 20;
    s.StepSize = 0.05;
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    w->ClearGraph();
    // The frame's numbers follow the new window, as after Change Axes.
    w->centralWidget()->update();
    QCoreApplication::processEvents();
    return w;
  }
  void RunFrom(TQuelmScrn1* w, double x1, double x2) {
    app_->State.InitX[1] = x1;
    app_->State.InitX[2] = x2;
    w->PressDraw();
  }
  // The pixels that have the colour in one picture and not in the other.
  static int MovedPixels(const QImage& a, const QImage& b, Colour c) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        n += (FromQColor(a.pixelColor(x, y)) == c) != (FromQColor(b.pixelColor(x, y)) == c);
    return n;
  }
  QTableWidget* List(TQuelmScrn1* w) {
    return guitest::Child<QTableWidget>(guitest::Child(w, "EquilibriaList"), "Table1");
  }
  QStringList Types(TQuelmScrn1* w) {
    QStringList types;
    QTableWidget* t = List(w);
    for (int row = 0; row < t->rowCount(); ++row) types << t->item(row, 4)->text();
    return types;
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The menu serves modes 1 to 3 (closed orbits and bifurcations are
  // its items too); nullclines, rest points and sliders only mode 2.
  void menuInModesOneToThreeItsPairItemsInTwo_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("menuShown");
    QTest::addColumn<bool>("pairItemsShown");
    QTest::newRow("one equation") << '1' << 1 << true << false;
    QTest::newRow("two equations") << '2' << 2 << true << true;
    QTest::newRow("three equations") << '3' << 3 << true << false;
    QTest::newRow("pursuit") << '4' << 4 << false << false;
  }
  void menuInModesOneToThreeItsPairItemsInTwo() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(bool, menuShown);
    QFETCH(bool, pairItemsShown);
    TQuelmScrn1* w = Open(mode, count);
    QVERIFY(w);
    auto* menu = guitest::Child<QMenu>(w, "PhasePlane1");
    QCOMPARE(menu->menuAction()->isVisible(), menuShown);
    QCOMPARE(menu->title(), QString("P&hase Plane"));
    for (const char* item : {"Nullclines1", "Equilibria1", "ParamSliders1"}) {
      QCOMPARE(guitest::Child<QAction>(w, item)->isVisible(), pairItemsShown);
      if (pairItemsShown) QVERIFY(guitest::Child<QAction>(w, item)->isEnabled());
    }
  }

  void nullclinesWithTheirLegend() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    ProblemState& s = app_->State;
    auto* legend = guitest::Child<QLabel>(w, "Legend1");
    QVERIFY(!legend->isVisible());
    const int barWidth = guitest::Child<QStatusBar>(w, "StatusBar1")->width();
    guitest::Trigger(w, "Nullclines1");
    const PhaseColours c = PhaseColoursFor(s);
    // x2 = 0 across the window and x1 = k pi down it, 2 pixels wide.
    QVERIFY(CountColour(Graph(), c.X1) > 2 * 900);
    QVERIFY(CountColour(Graph(), c.X2) > 5 * 2 * 500);
    QVERIFY(legend->isVisible());
    QVERIFY(legend->text().contains("X1' = 0 (orange)"));
    QVERIFY(legend->text().contains("X2' = 0 (teal)"));
    QVERIFY(guitest::Child<QStatusBar>(w, "StatusBar1")->width() > barWidth);
    QVERIFY(s.GraphDrawn);
    QCOMPARE(w->Graph().GraphBitmap.Image(), Graph());
    QVERIFY(w->GraphScene().Has(SceneKind::Nullclines));
    Keep(w, "phaseplane_nullclines");
    // Clear Screen takes the legend and the record away.
    guitest::Trigger(w, "ClearScreen1");
    QVERIFY(!legend->isVisible());
    QCOMPARE(guitest::Child<QStatusBar>(w, "StatusBar1")->width(), barWidth);
    QVERIFY(w->GraphScene().Items().empty());
  }

  void equilibriaMarkedAndListed() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    guitest::Trigger(w, "Equilibria1");
    QWidget* list = guitest::Child(w, "EquilibriaList");
    QVERIFY(list->isVisible());
    QTableWidget* t = List(w);
    QCOMPARE(t->rowCount(), 5);
    QCOMPARE(Types(w), (QStringList{"centre", "saddle", "centre", "saddle", "centre"}));
    QCOMPARE(t->item(2, 0)->text(), QString("0"));
    QCOMPARE(t->item(1, 0)->text(), QString("-3.14159"));
    QCOMPARE(t->item(1, 2)->text(), QString("1"));
    QCOMPARE(t->item(1, 3)->text(), QString("-1"));
    QCOMPARE(t->item(2, 2)->text(), QString("0 + 1i"));
    QCOMPARE(t->item(2, 3)->text(), QString("0 - 1i"));
    QVERIFY(CountColour(Graph(), PhaseColoursFor(app_->State).RestPoint) > 5 * 10);
    Keep(list, "phaseplane_equilibrialist");
    // Its rows belong to this problem: a mode chosen anew takes the list away.
    guitest::Choose(*app_, '2');
    QVERIFY(!list->isVisible());
  }

  void wrongAxesGiveTheCommandsMessage() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    app_->State.HorzVar = 0;
    const QImage before = Graph();
    for (const char* item : {"Nullclines1", "Equilibria1"}) {
      QString text;
      guitest::WithModal([&] { guitest::Trigger(w, item); },
                         [&](QWidget* box) {
                           auto* m = qobject_cast<QMessageBox*>(box);
                           QVERIFY(m);
                           text = m->text();
                           m->accept();
                         });
      // Each command names itself, not the direction field.
      const QString command = QString(item).chopped(1);
      QCOMPARE(text, command + " only apply to\nAutonomous systems with\nx1 as horizontal axis "
                               "and\nx2 as vertical axis.");
      QCOMPARE(Graph(), before);
      QVERIFY(w->GraphScene().Items().empty());
    }
  }

  // A formula that does not parse brings the correction dialog, as at Draw,
  // rather than an empty plane; what is confirmed there is the new formula.
  void aFormulaThatDoesNotParseIsCorrected() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    ProblemState& s = app_->State;
    const QImage before = Graph();
    for (const char* item : {"Nullclines1", "Equilibria1"}) {
      s.EqnText[2] = "-SIN(X1";
      QString label;
      guitest::WithModal([&] { guitest::Trigger(w, item); },
                         [&](QWidget* d) {
                           label = guitest::Child<QLabel>(d, "Label1")->text();
                           auto* edit = guitest::Child<QLineEdit>(d, "Edit2");
                           QCOMPARE(edit->text(), QString("-SIN(X1"));
                           edit->setText("-SIN(X1)");
                           guitest::Press(d, "OKBtn");
                         });
      QCOMPARE(label, QString("ERROR...Check your Equations"));
      QCOMPARE(s.EqnText[2].str(), std::string("-SIN(X1)"));
      QCOMPARE(Graph(), before);
      QVERIFY(w->GraphScene().Items().empty());
      QVERIFY(!guitest::Child<QLabel>(w, "Legend1")->isVisible());
    }
    QVERIFY(!w->findChild<QWidget*>("EquilibriaList") ||
            !guitest::Child(w, "EquilibriaList")->isVisible());
  }

  // The rest points of a forced pair are those of the system frozen at
  // the t the last run left, and the list says so.
  void aForcedPairIsFrozenAtTheCurrentT() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[2] = "-X1 + SIN(T)";
    s.Point.T = std::numbers::pi / 2;
    guitest::Trigger(w, "Equilibria1");
    const QString label = guitest::Child<QLabel>(guitest::Child(w, "EquilibriaList"), "Label1")->text();
    QCOMPARE(label, QString("1 rest point in the window\nThe formulas read t: these are rest points "
                            "of the system frozen at t = 1.5708"));
    // x1 = sin(pi/2) = 1.
    QCOMPARE(List(w)->item(0, 0)->text(), QString("1"));
    s.EqnText[2] = "-X1";
    guitest::Trigger(w, "Equilibria1");
    QCOMPARE(guitest::Child<QLabel>(guitest::Child(w, "EquilibriaList"), "Label1")->text(),
             QString("1 rest point in the window"));
  }

  // The list and the slider form side by side, whichever opens first, and
  // whatever height the slider form takes: a larger font, like a window
  // system's title bar, makes it taller than any fixed allowance.
  void equilibriaAndSlidersDoNotOverlap_data() {
    QTest::addColumn<bool>("slidersFirst");
    QTest::addColumn<int>("points");  // the font's size; 0: as it is
    QTest::newRow("sliders first") << true << 0;
    QTest::newRow("equilibria first") << false << 0;
    QTest::newRow("sliders first, large font") << true << 16;
    QTest::newRow("equilibria first, large font") << false << 16;
  }
  void equilibriaAndSlidersDoNotOverlap() {
    QFETCH(bool, slidersFirst);
    QFETCH(int, points);
    const QFont font = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(font); });
    if (points > 0) {
      QFont large = font;
      large.setPointSize(points);
      QApplication::setFont(large);
    }
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    const char* order[2] = {"ParamSliders1", "Equilibria1"};
    if (!slidersFirst) std::swap(order[0], order[1]);
    for (const char* item : order) guitest::Trigger(w, item);
    QWidget* list = guitest::Child(w, "EquilibriaList");
    QWidget* sliders = guitest::Child(w, "SliderForm");
    QVERIFY(QTest::qWaitForWindowExposed(list));
    QVERIFY(QTest::qWaitForWindowExposed(sliders));
    QVERIFY2(!list->frameGeometry().intersects(sliders->frameGeometry()),
             qPrintable(QString("list %1,%2 %3x%4, sliders %5,%6 %7x%8")
                            .arg(list->frameGeometry().x()).arg(list->frameGeometry().y())
                            .arg(list->frameGeometry().width()).arg(list->frameGeometry().height())
                            .arg(sliders->frameGeometry().x()).arg(sliders->frameGeometry().y())
                            .arg(sliders->frameGeometry().width())
                            .arg(sliders->frameGeometry().height())));
    // Both beside the graph, and on the screen.
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY(screen.contains(list->frameGeometry()));
    QVERIFY(screen.contains(sliders->frameGeometry()));
    KeepScreen(QString("phaseplane_forms_") + (slidersFirst ? "sliders_first" : "equilibria_first") +
               (points > 0 ? "_large" : ""));
  }

  // A run, Y(t), Z(t) and a vertical line with t across, each in a colour
  // of its own. The damping slider moves the run; the others stand where
  // they stood, drawn again in their colours.
  void sliderRedrawKeepsYZAndTheVerticalLine() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-X1 - A*X2";
    s.HorzVar = 0;
    s.VertVar = 1;
    s.HorzMin = 0;
    s.HorzMax = 10;
    s.VertMin = -3;
    s.VertMax = 3;
    s.TStart = 0;
    s.TEnd = 10;
    s.StepSize = 0.05;
    s.YText = "2*SIN(T)";
    s.ZText1 = "T/4";
    s.ZText2 = "-1";
    s.ZPeriod = 4;
    s.ZSwitch = 3;
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    w->ClearGraph();
    constexpr Colour kRun = 0x800000, kY = 0x008000, kZ = 0x0080FF, kLine = 0x800080;
    s.CurveColor = kRun;
    RunFrom(w, 2, 0);
    s.CurveColor = kY;
    guitest::Trigger(w, "DrawY");
    s.CurveColor = kZ;
    guitest::Trigger(w, "DrawZ");
    s.CurveColor = kLine;
    guitest::WithModal([&] { guitest::Trigger(w, "Vert1"); },
                       [](QWidget* d) {
                         guitest::Child<QLineEdit>(d, "Edit1")->setText("7.5");
                         guitest::Press(d, "OKBtn");
                       });
    QCOMPARE(w->GraphScene().Items().size(), size_t(4));
    const QImage before = Graph();
    for (Colour c : {kRun, kY, kZ, kLine}) QVERIFY(CountColour(before, c) > 0);

    guitest::Trigger(w, "ParamSliders1");
    auto* slider = guitest::Child<QSlider>(guitest::Child(w, "SliderForm"), "Slider1");
    slider->setValue(TSliderForm::kSteps);
    QCOMPARE(s.Point.A, 1.0);
    const QImage after = Graph();
    QCOMPARE(w->GraphScene().Items().size(), size_t(4));
    for (Colour c : {kY, kZ, kLine}) {
      QVERIFY(CountColour(after, c) > 0);
      QCOMPARE(MovedPixels(before, after, c), 0);
    }
    // The damped run decays: it has moved.
    QVERIFY(CountColour(after, kRun) > 0);
    QVERIFY(MovedPixels(before, after, kRun) > 0);
    QCOMPARE(s.CurveColor, kLine);
    QCOMPARE(s.VertLineX, 7.5);
    Keep(w, "phaseplane_slider_keeps_y_z_vertical_line");
  }

  // The pendulum's field, nullclines, rest points and three runs; the
  // damping slider from 0 to 1 turns the centres into stable foci, and
  // everything drawn is drawn again.
  void sliderRedrawKeepsTheDrawnItems() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    ProblemState& s = app_->State;
    guitest::Trigger(w, "DirectionField1");
    guitest::Trigger(w, "Nullclines1");
    guitest::Trigger(w, "Equilibria1");
    RunFrom(w, 1, 0);
    RunFrom(w, 2.5, 0);
    RunFrom(w, -6, 2.5);
    QCOMPARE(w->GraphScene().Items().size(), size_t(6));
    QCOMPARE(Types(w), (QStringList{"centre", "saddle", "centre", "saddle", "centre"}));
    Keep(w, "phaseplane_undamped");

    guitest::Trigger(w, "ParamSliders1");
    QWidget* form = guitest::Child(w, "SliderForm");
    QVERIFY(form->isVisible());
    auto* slider = guitest::Child<QSlider>(form, "Slider1");
    auto* value = guitest::Child<QLineEdit>(form, "ValueEdit1");
    QCOMPARE(value->text(), QString("0"));
    QCOMPARE(slider->value(), TSliderForm::kSteps / 2);
    // The range 0 .. 1 typed in, the slider then at 0.
    auto* minEdit = guitest::Child<QLineEdit>(form, "MinEdit1");
    minEdit->setText("0");
    emit minEdit->editingFinished();
    QCOMPARE(slider->value(), 0);
    QCOMPARE(s.Point.A, 0.0);

    const QImage undamped = Graph();
    QElapsedTimer clock;
    clock.start();
    slider->setValue(TSliderForm::kSteps);
    const qint64 ms = clock.elapsed();
    qInfo("slider redraw of field, nullclines, rest points and three runs: %lld ms", ms);
    QCOMPARE(s.Point.A, 1.0);
    QCOMPARE(s.ParamVals[1], 1.0);
    QCOMPARE(value->text(), QString("1"));
    QCOMPARE(guitest::Child<QLabel>(w, "Label12")->text(), QString("a=   1.000"));
    QCOMPARE(Types(w), (QStringList{"stable focus", "saddle", "stable focus", "saddle",
                                    "stable focus"}));
    QCOMPARE(List(w)->item(2, 2)->text(), QString("-0.5 + 0.866025i"));
    // Everything is there again, and the record with it.
    QCOMPARE(w->GraphScene().Items().size(), size_t(6));
    const PhaseColours c = PhaseColoursFor(s);
    QVERIFY(CountColour(Graph(), c.X1) > 2 * 900);
    QVERIFY(CountColour(Graph(), c.X2) > 1000);
    QVERIFY(CountColour(Graph(), c.RestPoint) > 5 * 10);
    QVERIFY(CountColour(Graph(), s.CurveColor) > 841 * 15);
    QVERIFY(guitest::Child<QLabel>(w, "Legend1")->isVisible());
    QVERIFY(Graph() != undamped);
    // The snapshots follow once the slider rests.
    QTRY_COMPARE(w->Graph().GraphBitmap.Image(), Graph());
    // The settings of the last run are as they were.
    QCOMPARE(s.InitX[1], -6.0);
    QCOMPARE(s.InitX[2], 2.5);
    QVERIFY(!w->Running());
    QVERIFY(guitest::Child<QPushButton>(w, "Draw2Btn")->isEnabled());
    Keep(w, "phaseplane_damped");
    Keep(form, "phaseplane_sliderform");
    Keep(guitest::Child(w, "EquilibriaList"), "phaseplane_equilibrialist_damped");
    KeepScreen("phaseplane_screen");
  }

  void sliderRangesAndTypedValues() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    ProblemState& s = app_->State;
    guitest::Trigger(w, "ParamSliders1");
    QWidget* form = guitest::Child(w, "SliderForm");
    auto* slider = guitest::Child<QSlider>(form, "Slider2");
    auto* value = guitest::Child<QLineEdit>(form, "ValueEdit2");
    auto* minEdit = guitest::Child<QLineEdit>(form, "MinEdit2");
    auto* maxEdit = guitest::Child<QLineEdit>(form, "MaxEdit2");
    const auto enter = [](QLineEdit* e, const char* text) {
      e->setText(text);
      emit e->editingFinished();
    };
    // A typed value (a formula, as every numeric field takes) sets b and
    // moves the slider to it.
    enter(value, "P/10");
    QCOMPARE(s.Point.B, std::numbers::pi / 10);
    QCOMPARE(slider->value(), 657);
    // Beyond the range: the range grows to hold it.
    enter(value, "3");
    QCOMPARE(s.Point.B, 3.0);
    QCOMPARE(maxEdit->text(), QString("3"));
    QCOMPARE(slider->value(), TSliderForm::kSteps);
    // A value without one, or a range without room, keeps what was there.
    enter(value, "SQRT(-1)");
    QCOMPARE(s.Point.B, 3.0);
    QCOMPARE(value->text(), QString("3"));
    enter(minEdit, "5");
    QCOMPARE(minEdit->text(), QString("-1"));
    enter(minEdit, "1");
    enter(maxEdit, "2");
    // The value stays where it is; its slider stands at the nearer end.
    QCOMPARE(s.Point.B, 3.0);
    QCOMPARE(slider->value(), TSliderForm::kSteps);
    slider->setValue(0);
    QCOMPARE(s.Point.B, 1.0);
    QCOMPARE(s.ParamVals[2], 1.0);
    QCOMPARE(guitest::Child<QLabel>(w, "Label13")->text(), QString("b=   1.000"));
    // The parameters dialog's values show when the form comes back.
    s.ParamVals[2] = 1.5;
    form->hide();
    guitest::Trigger(w, "ParamSliders1");
    QCOMPARE(value->text(), QString("1.5"));
    QCOMPARE(slider->value(), 500);
    // A mode chosen anew starts another problem: the form goes, and a
    // slider moved all the same changes nothing.
    guitest::Choose(*app_, '1');
    QVERIFY(!form->isVisible());
    slider->setValue(TSliderForm::kSteps);
    QVERIFY(!form->isVisible());
    QCOMPARE(s.ParamVals[2], 0.0);
  }

  void sliderWaitsForARunningDrawing() {
    TQuelmScrn1* w = Pendulum();
    QVERIFY(w);
    guitest::Trigger(w, "Nullclines1");
    guitest::Trigger(w, "ParamSliders1");
    auto* slider = guitest::Child<QSlider>(guitest::Child(w, "SliderForm"), "Slider1");
    // While another drawing holds the window the parameter changes but
    // the graph waits; the redraw follows once the drawing ends.
    w->SetDrawing(true);
    slider->setValue(TSliderForm::kSteps);
    QCOMPARE(app_->State.Point.A, 1.0);
    QVERIFY(!guitest::Child<QLabel>(w, "Legend1")->isHidden());
    const QImage waiting = Graph();
    QTest::qWait(120);
    QCOMPARE(Graph(), waiting);
    w->SetDrawing(false);
    // X2' = 0 is now x2 = -sin(x1) as well as x1 = k pi.
    QTRY_VERIFY(Graph() != waiting);
    QVERIFY(w->GraphScene().Has(SceneKind::Nullclines));
    QTRY_COMPARE(w->Graph().GraphBitmap.Image(), Graph());
  }
};

QTEST_MAIN(TestPhasePlane)
#include "tst_phaseplane.moc"
