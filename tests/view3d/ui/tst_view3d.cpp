// The three-dimensional view in the real program under Mesa: what the
// drawing area shows after a run, with the zoom, turned by the pointer,
// before any run, and after the window was covered.
#include <dlfcn.h>
#include <link.h>

#include <QOpenGLWidget>
#include <QScreen>
#include <QSpinBox>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "solver/solverun.h"
#include "support/guitest.h"
#include "view3d/ui/tview3d.h"

namespace {

// Mesa unloads its driver when the last context goes; LeakSanitizer then
// cannot name the module of the driver's own leftovers, and the suppression
// of system libraries cannot match them. Kept loaded, they match.
void KeepGLDriverLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (std::strstr(info->dlpi_name, "_dri.so"))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &drivers);
  for (const std::string& d : drivers) dlopen(d.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

enum class Hue { Red, Green, Blue, Black };

bool Is(QRgb c, Hue h) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  switch (h) {
    case Hue::Red: return r > 200 && g < 80 && b < 80;
    case Hue::Green: return g > 100 && r < 80 && b < 80;
    case Hue::Blue: return b > 200 && r < 80 && g < 80;
    case Hue::Black: return r < 70 && g < 70 && b < 70;
  }
  return false;
}

// The pixels of a hue: how many, and the rectangle around them.
struct Found {
  int Count = 0;
  QRect Box;
};

Found Find(const QImage& img, Hue h, QRect area = {}) {
  area = area.isNull() ? img.rect() : (area & img.rect());
  Found f;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (Is(img.pixel(x, y), h)) {
        ++f.Count;
        f.Box |= QRect(x, y, 1, 1);
      }
  return f;
}

// Where the zoomed, unturned view puts a point: the camera 10 units away,
// 60 degrees of vertical field.
QPointF Project(QSize area, double zoom, double x, double y, double z) {
  const double f = 1 / std::tan(std::numbers::pi / 6);
  const double aspect = double(area.width()) / area.height();
  const double depth = 10 - zoom * z;
  const double nx = f / aspect * zoom * x / depth, ny = f * zoom * y / depth;
  return {(nx + 1) / 2 * area.width(), (1 - ny) / 2 * area.height()};
}

// Rows 1 .. points of the store from x(i) = (x1, x2, x3), listed as
// `rows` solution rows.
template <class Curve>
void Store(ProblemState& s, int points, int rows, Curve curve) {
  s.Soln.Clear();
  for (int i = 1; i <= points; ++i) {
    const auto [x1, x2, x3] = curve(i);
    s.Soln(i, 1) = i;
    s.Soln(i, 2) = x1;
    s.Soln(i, 3) = x2;
    s.Soln(i, 4) = x3;
  }
  s.SolutionRows.SetLines(std::vector<std::string>(rows, "row"));
}

// A unit circle in the x2-x3 plane (the screen's plane), x1 = 0.
void Circle(ProblemState& s, double radius = 1, double x3Shift = 0) {
  Store(s, 200, 201, [=](int i) {
    const double a = 2 * std::numbers::pi * i / 199;
    return std::array<double, 3>{0, radius * std::cos(a), radius * std::sin(a) + x3Shift};
  });
}

}  // namespace

class TestView3D : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  ProblemState& State() { return app_->State; }
  TView3D* View() { return app_->Modules.View3D.View.Get(); }
  QOpenGLWidget* Area() { return guitest::Child<QOpenGLWidget>(View(), "OpenGLControl1"); }
  QImage Grab() { return Area()->grabFramebuffer(); }
  QPoint Centre() { return {Area()->width() / 2, Area()->height() / 2}; }

  void Open() {
    app_->Main()->show();
    guitest::Choose(*app_, '3', 3);
    QVERIFY(QTest::qWaitForWindowExposed(app_->QuelmScrn1()));
    guitest::Trigger(app_->QuelmScrn1(), "View3D1");
    QVERIFY(View()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(View()));
    Grab();
    KeepGLDriverLoaded();
  }
  void Zoom(int v) {
    auto* spin = guitest::Child<QSpinBox>(View(), "SpinEdit1");
    if (spin->value() == v) View()->SpinEdit1Change(v);
    else spin->setValue(v);
  }
  // The pointer at (x, y) in the drawing area with the right button held.
  void Turn(int x, int y) {
    QTest::mousePress(Area(), Qt::RightButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Area()->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Area(), &move);
  }
  void Lorenz() {
    ProblemState& s = State();
    s.EqnText[1] = "10*(X2-X1)";
    s.EqnText[2] = "X1*(28-X3)-X2";
    s.EqnText[3] = "X1*X2-8/3*X3";
    s.InitX = {0, 1, 1, 1, 0, 0};
    s.TStart = 0;
    s.TEnd = 30;
    s.StepSize = 0.01;
    DrawSolution(s, app_->Eval);
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  void lorenzRunShowsTheCurveTheAxesAndTheLabels() {
    Open();
    Lorenz();
    QCOMPARE(State().SolutionRows.Count(), 3001);
    // The first paint: the raw coordinates, without labels.
    QImage raw = Grab();
    QVERIFY(Find(raw, Hue::Red).Count > 0);
    QCOMPARE(Find(raw, Hue::Black).Count, 0);

    Zoom(-10);
    const QImage img = Grab();
    QVERIFY(Find(img, Hue::Red).Count > 1000);
    QVERIFY(Find(img, Hue::Green).Count > 100);
    QVERIFY(Find(img, Hue::Blue).Count > 0);
    double maxX3 = -1e9;
    for (int i = 1; i <= 3000; ++i) maxX3 = std::max(maxX3, State().Soln(i, 4));
    // The green axis stands up from the origin to 1.1 times the largest x3.
    const Found green = Find(img, Hue::Green);
    const QPointF top = Project(Area()->size(), 0.1, 0, 1.1 * maxX3, 0);
    QVERIFY2(std::abs(green.Box.top() - top.y()) <= 6, qPrintable(QString::number(green.Box.top())));
    QVERIFY(std::abs(green.Box.bottom() - Centre().y()) <= 6);
  }

  // The labels stand at 1.1 times the maxima of the curve drawn with them,
  // also in the first picture after a run; every black pixel belongs to one.
  void labelsStandWhereTheAnchorsPutThem() {
    Open();
    Store(State(), 200, 201, [](int i) {
      const double a = 2 * std::numbers::pi * i / 199;
      return std::array<double, 3>{0.5, std::cos(a), 0.5 * std::sin(a)};
    });
    Zoom(3);
    const QImage img = Grab();
    const QSize area = Area()->size();
    QRect labels;
    for (QPointF p : {Project(area, 3, 1.1, 0.1, 0), Project(area, 3, 0.1, 0.55, 0),
                      Project(area, 3, 0.1, 0.1, 0.55)}) {
      const QRect around(p.toPoint() - QPoint(40, 25), QSize(81, 51));
      QVERIFY2(Find(img, Hue::Black, around).Count > 30, qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
      labels |= around;
    }
    const Found black = Find(img, Hue::Black);
    QVERIFY(labels.contains(black.Box));
  }

  void zoomScalesThePicture() {
    Open();
    Circle(State());
    QMap<int, int> height;  // the circle's height in pixels, without its line width
    for (int v : {1, 4, -4, 0, -1}) {
      Zoom(v);
      height[v] = Find(Grab(), Hue::Red).Box.height();
    }
    const double unit = Project(Area()->size(), 1, 0, -1, 0).y() - Project(Area()->size(), 1, 0, 1, 0).y();
    const int line = height[1] - qRound(unit);
    QVERIFY2(line >= 5 && line <= 11, qPrintable(QString::number(line)));
    QVERIFY(std::abs(height[4] - line - 4 * unit) <= 3);
    QVERIFY(std::abs(height[-4] - line - unit / 4) <= 3);
    // -1, 0 and 1 are the same zoom.
    Zoom(1);
    const QImage one = Grab();
    for (int v : {0, -1}) {
      Zoom(v);
      QCOMPARE(Grab(), one);
    }
  }

  // The blue x1 axis points at the viewer, so it shows as a dot; a quarter
  // turn about the vertical lays it to the right, a full turn back.
  void pointerTurnsByItsPosition_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("blueAcross");
    QTest::newRow("60 is a quarter turn") << 60 << true;
    QTest::newRow("330 is a full turn") << 330 << false;
  }
  void pointerTurnsByItsPosition() {
    QFETCH(int, x);
    QFETCH(bool, blueAcross);
    Open();
    Store(State(), 200, 201, [](int i) {
      const double a = 2 * std::numbers::pi * i / 199;
      return std::array<double, 3>{2.0 * i / 200, std::cos(a), std::sin(a)};
    });
    Zoom(1);
    QVERIFY(Find(Grab(), Hue::Blue).Box.width() <= 14);
    // y = 360 turns a whole turn about the viewing axis: only x matters.
    Turn(x, 360);
    const Found blue = Find(Grab(), Hue::Blue);
    if (blueAcross) {
      const double end = Project(Area()->size(), 1, 1.1 * 2, 0, 0).x();
      QVERIFY(std::abs(blue.Box.left() - Centre().x()) <= 6);
      QVERIFY2(std::abs(blue.Box.right() - end) <= 8, qPrintable(QString::number(blue.Box.right())));
    } else {
      QVERIFY(blue.Box.width() <= 14);
      QVERIFY(std::abs(blue.Box.center().x() - Centre().x()) <= 6);
    }
    // Without the right button held the pointer turns nothing; a zoom change
    // shows the picture unturned again.
    QTest::mouseRelease(Area(), Qt::RightButton, {}, QPoint(5, 5));
    const QImage held = Grab();
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 200), Area()->mapToGlobal(QPointF(200, 200)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Area(), &move);
    QCOMPARE(Grab(), held);
    Zoom(1);
    QVERIFY(Find(Grab(), Hue::Blue).Box.width() <= 14);
  }

  void beforeAnyRunOnlyTheLabelsShow() {
    Open();
    const QImage first = Grab();
    QCOMPARE(Find(first, Hue::Black).Count + Find(first, Hue::Red).Count, 0);
    QCOMPARE(first.pixel(Centre()), qRgb(255, 255, 255));
    Zoom(2);
    const QImage img = Grab();
    QCOMPARE(Find(img, Hue::Red).Count + Find(img, Hue::Green).Count + Find(img, Hue::Blue).Count, 0);
    const Found black = Find(img, Hue::Black);
    QVERIFY(black.Count > 20);
    // The anchors lie at the origin's side: within 0.3 units of it.
    const int reach = qRound(Project(Area()->size(), 2, 0.3, 0, 0).x() - Centre().x());
    QVERIFY(QRect(Centre() - QPoint(reach, reach), Centre() + QPoint(reach, reach)).contains(black.Box));
  }

  // 100 solution rows join the first 99 points: the 100th, far to the lower
  // left, stays undrawn; with one row more it is drawn.
  void theLastRowIsNotDrawn_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("farPointDrawn");
    QTest::newRow("100 rows") << 100 << false;
    QTest::newRow("101 rows") << 101 << true;
  }
  void theLastRowIsNotDrawn() {
    QFETCH(int, rows);
    QFETCH(bool, farPointDrawn);
    Open();
    Store(State(), 100, rows, [](int i) {
      const double a = 2 * std::numbers::pi * i / 98;
      return i == 100 ? std::array<double, 3>{0, -4, -4}
                      : std::array<double, 3>{0, std::cos(a), std::sin(a)};
    });
    Zoom(1);
    const QPointF far = Project(Area()->size(), 1, -3, -3, 0);
    const QRect lowerLeft(QPoint(0, qRound(far.y())), QPoint(qRound(far.x()), Area()->height()));
    QCOMPARE(Find(Grab(), Hue::Red, lowerLeft).Count > 0, farPointDrawn);
  }

  void aNegativeX3MaximumPointsTheGreenAxisDown() {
    Open();
    Circle(State(), 1, -3);  // x3 from -4 to -2
    Zoom(1);
    const Found green = Find(Grab(), Hue::Green);
    QVERIFY(green.Count > 0);
    QVERIFY(std::abs(green.Box.top() - Centre().y()) <= 6);
    const double end = Project(Area()->size(), 1, 0, 1.1 * -2, 0).y();
    QVERIFY2(std::abs(green.Box.bottom() - end) <= 6, qPrintable(QString::number(green.Box.bottom())));
  }

  // The window as the screen shows it after another window covered it: the
  // view draws its picture again, from the solution as it is now.
  void coveredAndUncoveredDrawsAgain() {
    Open();
    Circle(State());
    Zoom(1);
    Grab();
    Circle(State(), 0.5);  // a new run while the view is open
    QWidget cover(nullptr, Qt::Window | Qt::FramelessWindowHint);
    cover.setAutoFillBackground(true);
    cover.setGeometry(View()->geometry().adjusted(-20, -20, 20, 20));
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    cover.hide();
    const QRect onScreen(Area()->mapToGlobal(QPoint(0, 0)), Area()->size());
    const double half = Project(Area()->size(), 1, 0, -0.5, 0).y() - Project(Area()->size(), 1, 0, 0.5, 0).y();
    auto shownHeight = [&] {
      const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, onScreen.x(), onScreen.y(),
                                                                        onScreen.width(), onScreen.height()).toImage();
      return Find(screen, Hue::Red).Box.height();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(std::abs(shownHeight() - half - 8) <= 4, qPrintable(QString::number(shownHeight())), 5000);
  }

  void closeHidesAndReopeningKeepsTheState() {
    Open();
    Circle(State());
    Zoom(4);
    const QImage before = Grab();
    QTest::mouseClick(guitest::Child<QPushButton>(View(), "BitBtn1"), Qt::LeftButton);
    QVERIFY(!View()->isVisible());
    guitest::Trigger(app_->QuelmScrn1(), "View3D1");
    QVERIFY(View()->isVisible());
    QCOMPARE(guitest::Child<QSpinBox>(View(), "SpinEdit1")->value(), 4);
    QCOMPARE(Grab(), before);
  }
};

QTEST_MAIN(TestView3D)
#include "tst_view3d.moc"
