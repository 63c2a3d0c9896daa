// The pointer over the graph in the real graph window at 1920 x 1080: the
// read-out in the status bar, trajectories shot by right-clicking, and the
// vertical line.
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>
#include <cmath>
#include <locale.h>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "formula/mathrules.h"
#include "graph/plot.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;
using guitest::Press;
using guitest::WithModal;

namespace {

constexpr Colour kGreen = 0x008000;

bool HasLocale(const char* name) {
  const locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (l == static_cast<locale_t>(nullptr)) return false;
  freelocale(l);
  return true;
}

// Environment variables set for one test and put back afterwards.
class ScopedEnv {
 public:
  void Set(const char* name, const QByteArray& value) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv(name, value);
  }
  void Unset(const char* name) {
    saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qunsetenv(name);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet) qputenv(it->name, it->value);
      else qunsetenv(it->name);
    }
  }

 private:
  struct Saved {
    const char* name;
    QByteArray value;
    bool wasSet;
  };
  std::vector<Saved> saved_;
};

// QTest takes the point (0, 0) for "the middle of the widget": mouse events
// go to the graph image directly instead, at exactly the pixel given.
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                  : Qt::MouseButtons();
  QMouseEvent event(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

}  // namespace

class TestPointer : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode) { return guitest::OpenGraphWindow(*app_, mode, 3, /*fast=*/true); }
  TImage* Image1() { return app_->QuelmScrn1()->Graph().Image1; }
  const QImage& Picture() { return Image1()->Picture(); }
  QString Status() {
    return guitest::Child<QStatusBar>(app_->QuelmScrn1(), "StatusBar1")->currentMessage();
  }
  void RightClick(QPoint at) {
    SendMouse(Image1(), QEvent::MouseButtonPress, Qt::RightButton, at);
    SendMouse(Image1(), QEvent::MouseButtonRelease, Qt::RightButton, at);
  }
  void MoveTo(QPoint at) { SendMouse(Image1(), QEvent::MouseMove, Qt::NoButton, at); }
  // "Vert" with the given text typed into its box; the dialog's texts come back.
  QStringList Vert(const QString& text, bool ok = true) {
    QStringList seen;
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Vert1"); },
              [&](QWidget* d) {
                seen << d->windowTitle() << guitest::Child<QLabel>(d, "Label1")->text()
                     << guitest::Child<QLabel>(d, "Label2")->text()
                     << guitest::Child<QLineEdit>(d, "Edit1")->text();
                guitest::Child<QLineEdit>(d, "Edit1")->setText(text);
                Press(d, ok ? "OKBtn" : "CancelBtn");
              });
    return seen;
  }
  void Save(const QString& name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) app_->QuelmScrn1()->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  void readoutFollowsThePointerInEachForm_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("horzVar");
    QTest::addColumn<QString>("text");
    // Image pixel (0, 0) is (HorzMin, VertMax).
    QTest::newRow("mode1") << '1' << 0 << "t=-5.00 , X1= 5.00";
    QTest::newRow("t_across") << '2' << 0 << "t=-5.00 , X2= 5.00";
    QTest::newRow("phase_plane") << '2' << 1 << "X1=-5.00 , X2= 5.00";
  }
  void readoutFollowsThePointerInEachForm() {
    QFETCH(char, mode);
    QFETCH(int, horzVar);
    QFETCH(QString, text);
    ScopedEnv env;
    env.Unset("LC_ALL");
    env.Set("LC_NUMERIC", "C");
    QVERIFY(Open(mode));
    app_->State.HorzVar = horzVar;
    MoveTo(QPoint(0, 0));
    QCOMPARE(Status(), text);
    // Without a run the pen follows the pointer.
    MoveTo(QPoint(40, 30));
    QCOMPARE(Image1()->CanvasObject().PenPos(), (PixelPoint{40, 30}));
  }

  void readoutInAGermanLocaleHasADecimalComma() {
    ScopedEnv env;
    QTemporaryDir generated;
    if (!HasLocale("de_DE.UTF-8")) {
      QProcess localedef;
      localedef.start("localedef", {"-i", "de_DE", "-f", "UTF-8", generated.path() + "/de_DE.UTF-8"});
      localedef.waitForFinished(60000);
      env.Set("LOCPATH", generated.path().toLocal8Bit());
      if (!HasLocale("de_DE.UTF-8"))
        QSKIP("de_DE.UTF-8 is not installed and localedef could not generate it");
    }
    env.Unset("LC_ALL");
    env.Set("LC_NUMERIC", "de_DE.UTF-8");
    QVERIFY(Open('2'));
    MoveTo(QPoint(0, 0));
    QCOMPARE(Status(), QString("X1=-5,00 , X2= 5,00"));
    // The read-out alone: the numbers of the frame keep their point.
    QVERIFY(!Status().contains('.'));
  }

  void rightClickAtTheTopLeftShootsFromThereInMode1() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    s.EqnText[1] = "-1";
    s.TStart = 0.5;
    const PixelPoint on = app_->QuelmScrn1()->Graph().Geometry.WorldToImage(-2.5, 2.5);
    QCOMPARE(FromQColor(Picture().pixelColor(on.x, on.y)), s.PaperColor);
    RightClick(QPoint(0, 0));
    // The run started at (t, x1) = (-5, 5) and fell with slope -1.
    QCOMPARE(s.Soln(1, 1), -5.0);
    QCOMPARE(s.Soln(1, 2), 5.0);
    QVERIFY(s.HasDrawn);
    QCOMPARE(FromQColor(Picture().pixelColor(on.x, on.y)), s.CurveColor);
    // The start time served the run only; the initial value stays.
    QCOMPARE(s.TStart, 0.5);
    QCOMPARE(s.InitX[1], 5.0);
    QVERIFY(!s.PointerDown);
    QVERIFY(!s.ContinueDrawing);
    QCOMPARE(Status(), QString("t=-5.00 , X1= 5.00"));
  }

  void rightClickInMode2SetsBothInitialValues() {
    QVERIFY(Open('2'));
    ProblemState& s = app_->State;
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-X1";
    s.TStart = 0.25;
    const QPoint at(700, 150);
    const WorldPoint w = app_->QuelmScrn1()->Graph().Geometry.ImageToWorld(at.x(), at.y());
    RightClick(at);
    QCOMPARE(s.InitX[1], w.h);
    QCOMPARE(s.InitX[2], w.v);
    QCOMPARE(s.Soln(1, 1), 0.25);  // t is not on an axis: TStart stays as it is
    QCOMPARE(s.Soln(1, 2), w.h);
    QCOMPARE(s.Soln(1, 3), w.v);
    QCOMPARE(s.TStart, 0.25);
    // The next Draw starts from the same point.
    guitest::Child<QPushButton>(app_->QuelmScrn1(), "Draw2Btn")->click();
    QCOMPARE(s.Soln(1, 2), w.h);
  }

  void aPressDuringARunStartsNothing() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    TQuelmScrn1* w = app_->QuelmScrn1();
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(2);
    bool pressed = false;
    // Runs at the run's first chance for events, while it draws.
    QTimer::singleShot(0, w, [&] {
      QVERIFY(w->Running());
      RightClick(QPoint(10, 10));
      MoveTo(QPoint(200, 200));
      pressed = true;
    });
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(pressed);
    QVERIFY(!s.PointerDown);
    QCOMPARE(s.InitX[1], 0.0);
    QCOMPARE(s.Soln(1, 1), 0.0);
    QCOMPARE(s.SolutionRows.Count(), 51);
    QVERIFY(Status().isEmpty());  // no read-out during the run
    // Releasing afterwards does nothing either.
    SendMouse(Image1(), QEvent::MouseButtonRelease, Qt::RightButton, QPoint(10, 10));
    QCOMPARE(s.InitX[1], 0.0);
  }

  void aLeftPressCancelsAPendingRightClick() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    SendMouse(Image1(), QEvent::MouseButtonPress, Qt::RightButton, QPoint(10, 10));
    QVERIFY(s.PointerDown);
    SendMouse(Image1(), QEvent::MouseButtonPress, Qt::LeftButton, QPoint(20, 20));
    QVERIFY(!s.PointerDown);
    SendMouse(Image1(), QEvent::MouseButtonRelease, Qt::RightButton, QPoint(10, 10));
    QVERIFY(!s.HasDrawn);
    QCOMPARE(s.InitX[1], 0.0);
  }

  void vertDrawsAtThePreviousValueOrAFormula() {
    QVERIFY(Open('2'));
    ProblemState& s = app_->State;
    // A window wide enough for 2 pi.
    s.HorzMin = -10;
    s.HorzMax = 10;
    guitest::Trigger(app_->QuelmScrn1(), "ClearScreen1");
    s.CurveColor = kGreen;
    const QStringList texts = Vert("");
    QCOMPARE(texts, (QStringList{"Vertical Line", "Draw a Vertical Line at", "X=", ""}));
    QVERIFY(s.GraphDrawn);
    // 0 the first time: the line covers the dash-dot vertical axis.
    const auto& geometry = app_->QuelmScrn1()->Graph().Geometry;
    const int zero = geometry.WorldToImage(0, 0).x;
    QVERIFY(CountColour(Picture(), kGreen, QRect(zero, 0, 1, Picture().height())) >=
            Picture().height() - 2);
    QCOMPARE(CountColour(Picture(), s.AxesColor, QRect(zero, 0, 1, Picture().height())), 0);

    Vert("2*p");
    QCOMPARE(s.VertLineX, 2 * kPi);
    const int twoPi = geometry.WorldToImage(2 * kPi, 0).x;
    QVERIFY(twoPi > 0 && twoPi < Picture().width());
    QVERIFY(CountColour(Picture(), kGreen, QRect(twoPi, 0, 1, Picture().height())) >=
            Picture().height() - 2);
    QCOMPARE(app_->QuelmScrn1()->Graph().GraphBitmap.Image(), Picture());
    Save("vert_lines");

    // The value is kept across a mode choice: an empty box draws there again.
    QVERIFY(Open('1'));
    s.HorzMax = 10;
    guitest::Trigger(app_->QuelmScrn1(), "ClearScreen1");
    s.CurveColor = kGreen;
    Vert("");
    QCOMPARE(s.VertLineX, 2 * kPi);
    QVERIFY(CountColour(Picture(), kGreen) > Picture().height() / 2);
  }

  void cancelledVertDrawsNothingButTakesSnapshots() {
    QVERIFY(Open('2'));
    TQuelmScrn1* w = app_->QuelmScrn1();
    app_->State.CurveColor = kGreen;
    PlotMoveTo(w->Context(), -4, -4);
    PlotLineTo(w->Context(), 4, 3);
    const QImage drawn = Picture();
    QVERIFY(w->Graph().GraphBitmap.Image() != drawn);
    Vert("1", false);
    QCOMPARE(Picture(), drawn);
    QCOMPARE(app_->State.VertLineX, 0.0);
    QCOMPARE(w->Graph().GraphBitmap.Image(), drawn);
  }
};

QTEST_MAIN(TestPointer)
#include "tst_pointer.moc"
