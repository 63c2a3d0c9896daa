// Limit Cycle and the Bifurcation window in the real graph window: the
// menu rows of each mode, the van der Pol cycle found from a right-click
// and from the end of a run, the message where there is no orbit, the
// Brusselator's Hopf point with the pictures saved, the orbit diagram
// filling in and stopped by Cancel Draw, and quelm bifurcation --out.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <memory>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "bifurcation/bifurcationpicture.h"
#include "bifurcation/cycleitem.h"
#include "bifurcation/ui/tbifurcationform.h"
#include "bifurcation/ui/tcycleform.h"
#include "graph/scene.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::Child;
using guitest::CountColour;

namespace {

// The van der Pol oscillator's period (mu = 1).
constexpr double kVanDerPolPeriod = 6.6632868593;

// Saves the whole screen, every window as the user sees them, when
// WQUELM_SCREENSHOT_DIR is set.
void KeepScreen(const QString& name) {
  const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
  QCoreApplication::processEvents();
  if (!dir.isEmpty())
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name +
                                                          ".png");
}

void Keep(QWidget* w, const QString& name) {
  const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
  if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// The number after "label: " in text, NaN when there is none.
double NumberAfter(const QString& text, const QString& label) {
  const QRegularExpression re(QRegularExpression::escape(label) + ": ([-+0-9.eE]+)");
  const QRegularExpressionMatch m = re.match(text);
  return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

struct Finished {
  int Status = -1;
  QString Err;
};

Finished Quelm(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("QT_QPA_PLATFORM");
  env.remove("DISPLAY");
  p.setProcessEnvironment(env);
  p.start(WQUELM_QUELM_PATH, QStringList{"bifurcation"} + args);
  Finished f;
  if (!p.waitForFinished(300000)) return f;
  f.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  f.Err = QString::fromUtf8(p.readAllStandardError());
  return f;
}

}  // namespace

class TestBifurcation : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  std::unique_ptr<QTemporaryDir> dir_;

  QString Path(const QString& name) const { return dir_->filePath(name); }

  // The graph window of the mode with the equations and window, fast.
  TQuelmScrn1* Problem(char mode, int count, std::initializer_list<const char*> equations,
                       double h0, double h1, double v0, double v1) {
    TQuelmScrn1* w = guitest::OpenGraphWindow(*app_, mode, count, /*fast=*/true);
    if (!w) return nullptr;
    ProblemState& s = app_->State;
    int k = 1;
    for (const char* e : equations) s.EqnText[k++] = e;
    s.HorzMin = h0;
    s.HorzMax = h1;
    s.VertMin = v0;
    s.VertMax = v1;
    w->ClearGraph();
    w->centralWidget()->update();
    QCoreApplication::processEvents();
    return w;
  }
  TQuelmScrn1* VanDerPol() {
    return Problem('2', 2, {"X2", "(1 - X1^2)*X2 - X1"}, -3, 3, -3, 3);
  }
  // A right-click on the graph at the world point.
  void RightClick(TQuelmScrn1* w, double h, double v) {
    TImage* image = w->Graph().Image1;
    const PixelPoint p = w->Graph().Geometry.WorldToImage(h, v);
    QTest::mousePress(image, Qt::RightButton, {}, QPoint(p.x, p.y));
    QTest::mouseRelease(image, Qt::RightButton, {}, QPoint(p.x, p.y));
  }
  TCycleForm* CycleForm() { return app_->Modules.Bifurcation.CycleForm.IfMade(); }
  TBifurcationForm* OpenBifurcation(TQuelmScrn1* w, int param, const char* from, const char* to,
                                    int var) {
    guitest::Trigger(w, "Bifurcation1");
    TBifurcationForm* f = app_->Modules.Bifurcation.BifurcationForm.IfMade();
    if (!f) return nullptr;
    Child<QComboBox>(f, "Param1")->setCurrentIndex(param - 1);
    Child<QLineEdit>(f, "From1")->setText(from);
    Child<QLineEdit>(f, "To1")->setText(to);
    Child<QComboBox>(f, "Var1")->setCurrentIndex(var - 1);
    return f;
  }
  static QString Status(TBifurcationForm* f) { return Child<QLabel>(f, "Status1")->text(); }

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    dir_ = std::make_unique<QTemporaryDir>();
  }
  void cleanup() { app_.reset(); }

  void rowsOfEachMode_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("cycle");
    QTest::addColumn<bool>("bifurcation");
    QTest::newRow("one equation") << '1' << 1 << false << true;
    QTest::newRow("two equations") << '2' << 2 << true << true;
    QTest::newRow("four equations") << '3' << 4 << true << true;
    QTest::newRow("pursuit") << '4' << 4 << false << false;
  }
  void rowsOfEachMode() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(bool, cycle);
    QFETCH(bool, bifurcation);
    TQuelmScrn1* w = guitest::OpenGraphWindow(*app_, mode, count);
    QVERIFY(w);
    QCOMPARE(Child<QAction>(w, "LimitCycle1")->isVisible(), cycle);
    QCOMPARE(Child<QAction>(w, "Bifurcation1")->isVisible(), bifurcation);
    QCOMPARE(Child<QAction>(w, "LimitCycle1")->text(), QString("&Limit Cycle"));
    QCOMPARE(Child<QAction>(w, "Bifurcation1")->text(), QString("&Bifurcation..."));
    if (!bifurcation) return;
    guitest::Trigger(w, "Bifurcation1");
    TBifurcationForm* f = app_->Modules.Bifurcation.BifurcationForm.IfMade();
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->windowTitle(), QString("Bifurcation"));
    // The variables of the mode.
    QCOMPARE(Child<QComboBox>(f, "Var1")->count(), count);
  }

  // The command asks for a point; the right-click finds the orbit, draws
  // it thick and lists its period and multipliers; the click after that
  // shoots a run again, and the end of that run is a start too.
  void vanDerPolCycleFromARightClick() {
    TQuelmScrn1* w = VanDerPol();
    QVERIFY(w);
    ProblemState& s = app_->State;
    guitest::Trigger(w, "LimitCycle1");
    TCycleForm* form = CycleForm();
    QVERIFY(form && form->isVisible());
    QVERIFY(form->Text().contains("Right-click"));
    QVERIFY(!Child<QPushButton>(form, "FromLastRun1")->isEnabled());
    RightClick(w, 0.5, 0.5);
    const QString text = form->Text();
    QVERIFY2(std::fabs(NumberAfter(text, "Period") - kVanDerPolPeriod) < 1e-6, qPrintable(text));
    QVERIFY2(text.contains("Verdict: attracting"), qPrintable(text));
    QVERIFY2(text.contains("Multipliers: 1"), qPrintable(text));
    QVERIFY(w->GraphScene().Has(SceneKind::Cycle));
    QVERIFY(!w->GraphScene().Has(SceneKind::Run));
    QVERIFY(!w->Running());
    // Thick through the orbit's rightmost point (x1 = 2.0086, x2 = 0).
    const QImage& graph = w->Graph().Image1->Picture();
    const PixelPoint right = w->Graph().Geometry.WorldToImage(2.0086198609, 0);
    QVERIFY(CountColour(graph, s.CurveColor, QRect(right.x - 6, right.y, 13, 1)) >=
            CycleItem::kPenWidth);
    KeepScreen("vanderpol-cycle-from-right-click");

    // The pick was used: the next right-click draws a run from its point.
    RightClick(w, 1, 1);
    QVERIFY(w->GraphScene().Has(SceneKind::Run));
    guitest::Trigger(w, "LimitCycle1");
    auto* fromRun = Child<QPushButton>(form, "FromLastRun1");
    QVERIFY(fromRun->isEnabled());
    QTest::mouseClick(fromRun, Qt::LeftButton);
    QVERIFY2(std::fabs(NumberAfter(form->Text(), "Period") - kVanDerPolPeriod) < 1e-6,
             qPrintable(form->Text()));
    // The pick waits no more: a right-click is a run again.
    const std::size_t items = w->GraphScene().Items().size();
    RightClick(w, -1, 1);
    QCOMPARE(w->GraphScene().Items().size(), items + 1);
    QCOMPARE(w->GraphScene().Items().back()->Kind(), SceneKind::Run);
  }

  // With a = -0.5 every solution winds down to the origin: no orbit, and
  // the window says why; nothing is drawn.
  void noOrbitSaysWhy() {
    TQuelmScrn1* w = Problem('2', 2,
                             {"A*X1 - X2 - X1*(X1^2+X2^2)", "X1 + A*X2 - X2*(X1^2+X2^2)"}, -2, 2,
                             -2, 2);
    QVERIFY(w);
    app_->State.ParamVals[1] = -0.5;
    CopyParameters(app_->State);
    guitest::Trigger(w, "LimitCycle1");
    RightClick(w, 0.5, 0.5);
    const QString text = CycleForm()->Text();
    QVERIFY2(text.contains("No closed orbit found: the solution settles on a rest point"),
             qPrintable(text));
    QVERIFY(!w->GraphScene().Has(SceneKind::Cycle));
    // A start on the rest point itself says so.
    guitest::Trigger(w, "LimitCycle1");
    RightClick(w, 0, 0);
    QVERIFY2(CycleForm()->Text().contains("rest point"), qPrintable(CycleForm()->Text()));
  }

  // The Brusselator's rest point (1, b) loses its stability at b = 2; the
  // window marks and lists the Hopf point, and the orbit diagram shows the
  // orbits born there. Both pictures are saved in the three formats.
  void brusselatorHopfPointAndSavedPictures() {
    TQuelmScrn1* w = Problem('2', 2, {"1 - (B+1)*X1 + X1^2*X2", "B*X1 - X1^2*X2"}, 0, 5, 0, 6);
    QVERIFY(w);
    TBifurcationForm* f = OpenBifurcation(w, 2, "1", "3", 1);
    QVERIFY(f);
    QTest::mouseClick(Child<QPushButton>(f, "RestPoints1"), Qt::LeftButton);
    auto* table = Child<QTableWidget>(f, "Special1");
    QCOMPARE(table->rowCount(), 1);
    QVERIFY(table->item(0, 0)->text().startsWith("hopf"));
    QVERIFY(std::fabs(table->item(0, 1)->text().toDouble() - 2) < 1e-6);
    QVERIFY(std::fabs(table->item(0, 2)->text().toDouble() - 1) < 1e-6);
    QVERIFY(CountColour(f->Picture(), kHopfColour) > 20);
    QVERIFY(CountColour(f->Picture(), kBranchColour) > 200);
    // The orbit diagram over the curve: maxima only beyond b = 2.
    Child<QSpinBox>(f, "Values1")->setValue(81);
    QTest::mouseClick(Child<QPushButton>(f, "Orbits1"), Qt::LeftButton);
    const BifurcationDiagram& d = f->Diagram();
    QVERIFY(d.HasBranches && d.HasOrbits);
    QCOMPARE(d.Orbits.size(), std::size_t{81});
    // Before b = 2 whatever maxima a decaying spiral leaves are the rest
    // point's x1 = 1; past it the orbit's, well above it.
    for (const OrbitColumn& c : d.Orbits) {
      const QString at = QString::number(c.P);
      for (double m : c.Maxima) {
        if (c.P < 1.95) QVERIFY2(std::fabs(m - 1) < 1e-3, qPrintable(at));
      }
      if (c.P > 2.2) {
        QVERIFY2(!c.Maxima.empty(), qPrintable(at));
        QVERIFY2(c.Maxima.back() > 1.1, qPrintable(at));
      }
    }
    QVERIFY(CountColour(f->Picture(), kMaximaColour) > 30);
    Keep(f, "brusselator-bifurcation");
    KeepScreen("brusselator-bifurcation-screen");

    // Saved: the PNG is the window's picture, the SVG and the PDF are read back.
    QString answer;
    app_->F.Answers.SavePictureName = [&answer](QWidget*) { return answer; };
    auto* save = Child<QPushButton>(f, "Save1");
    for (const char* name : {"b.png", "b.svg", "b.pdf"}) {
      answer = Path(name);
      QTest::mouseClick(save, Qt::LeftButton);
      QVERIFY2(QFile::exists(answer), name);
    }
    const QImage png(Path("b.png"));
    QCOMPARE(png.size(), f->Picture().size());
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), f->Picture());
    QSvgRenderer svg(Path("b.svg"));
    QVERIFY(svg.isValid());
    QFile pdf(Path("b.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    // A folder that is not there: the error box, and no file.
    answer = Path("missing/b.png");
    guitest::WithModal([&] { QTest::mouseClick(save, Qt::LeftButton); },
                       [](QWidget* box) { QCOMPARE(box->objectName(), QString("ErrorBox")); });
    QVERIFY(!QFile::exists(answer));
  }

  // The Roessler orbit diagram fills in while it is computed, and Cancel
  // Draw of the graph window stops it with what was computed drawn.
  void orbitDiagramFillsInAndCancelDrawStopsIt() {
    TQuelmScrn1* w = Problem('3', 3, {"-X2 - X3", "X1 + 0.2*X2", "0.2 + X3*(X1 - C)"}, -12, 12,
                             -12, 12);
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.InitX[1] = 1;
    s.InitX[2] = 1;
    s.InitX[3] = 0;
    TBifurcationForm* f = OpenBifurcation(w, 3, "2", "6", 1);
    QVERIFY(f);
    Child<QSpinBox>(f, "Values1")->setValue(4000);
    std::size_t seen = 0;
    bool cancelShown = false;
    QTimer watch;
    watch.setInterval(50);
    connect(&watch, &QTimer::timeout, [&] {
      seen = f->Diagram().Orbits.size();
      if (seen < 8) return;
      cancelShown = Child<QPushButton>(w, "DrawBtn")->isVisible();
      watch.stop();
      QTest::mouseClick(Child<QPushButton>(w, "DrawBtn"), Qt::LeftButton);
    });
    watch.start();
    QTest::mouseClick(Child<QPushButton>(f, "Orbits1"), Qt::LeftButton);
    watch.stop();
    QVERIFY(cancelShown);
    QVERIFY2(Status(f).startsWith("Stopped"), qPrintable(Status(f)));
    const std::size_t drawn = f->Diagram().Orbits.size();
    QVERIFY(drawn >= seen);
    QVERIFY(drawn < 4000);
    QVERIFY(!w->Running());
    QVERIFY(!s.ContinueDrawing);
    QVERIFY(Child<QPushButton>(f, "Orbits1")->isEnabled());
    QVERIFY(!Child<QPushButton>(f, "Cancel1")->isEnabled());
  }

  // The whole Roessler diagram, for a look: one, two, four maxima, then bands.
  void roesslerOrbitDiagram() {
    TQuelmScrn1* w = Problem('3', 3, {"-X2 - X3", "X1 + 0.2*X2", "0.2 + X3*(X1 - C)"}, -12, 12,
                             -12, 12);
    QVERIFY(w);
    app_->State.InitX = {0, 1, 1, 0, 0, 0};
    TBifurcationForm* f = OpenBifurcation(w, 3, "2", "6", 1);
    QVERIFY(f);
    Child<QSpinBox>(f, "Values1")->setValue(200);
    QTest::mouseClick(Child<QPushButton>(f, "Orbits1"), Qt::LeftButton);
    QVERIFY2(Status(f).startsWith("Orbit diagram of 200"), qPrintable(Status(f)));
    QCOMPARE(f->Diagram().Orbits.size(), std::size_t{200});
    QVERIFY(CountColour(f->Picture(), kMaximaColour) > 2000);
    Keep(f, "roessler-orbit-diagram");
  }

  // quelm bifurcation --out draws the window's picture into a file.
  void quelmBifurcationOut() {
    const QStringList pitchfork{"--mode", "1", "--eq1", "A*X1 - X1^3", "--param", "a",
                                "--range", "-1,1", "--window", "0,10,-2,2"};
    Finished f = Quelm(pitchfork + QStringList{"--out", Path("p.png")});
    QVERIFY2(f.Status == 0, qPrintable(f.Err));
    QVERIFY(f.Err.isEmpty());
    const QImage png(Path("p.png"));
    QCOMPARE(png.size(), QSize(1000, 640));
    QVERIFY(CountColour(png, kBranchPointColour) > 20);
    QVERIFY(CountColour(png, kBranchColour) > 500);
    f = Quelm(pitchfork + QStringList{"--out", Path("p.svg")});
    QCOMPARE(f.Status, 0);
    QVERIFY(QSvgRenderer(Path("p.svg")).isValid());
    // The orbit diagram too, of the Brusselator.
    f = Quelm({"--mode", "2", "--eq1", "1 - (B+1)*X1 + X1^2*X2", "--eq2", "B*X1 - X1^2*X2",
               "--init", "1,1", "--window", "0,5,0,6", "--param", "b", "--range", "1,3",
               "--orbits", "--values", "41", "--out", Path("o.png")});
    QVERIFY2(f.Status == 0, qPrintable(f.Err));
    const QImage orbits(Path("o.png"));
    QVERIFY(CountColour(orbits, kHopfColour) > 20);
    QVERIFY(CountColour(orbits, kMaximaColour) > 20);
    // A file that cannot be written: status 1, one line, nothing there.
    f = Quelm(pitchfork + QStringList{"--out", Path("missing/p.png")});
    QCOMPARE(f.Status, 1);
    QVERIFY2(f.Err.startsWith("quelm bifurcation: cannot write"), qPrintable(f.Err));
    QCOMPARE(f.Err.count('\n'), qsizetype(1));
  }
};

QTEST_MAIN(TestBifurcation)
#include "tst_bifurcation.moc"
