// The graph in the real graph window on a 1920 x 1080 screen: its place,
// the pixels after the window is shown and cleared, the frame scale, the
// commands for axes, title, labels, parameters, domain, step and clearing,
// and the scene of what the drawing commands drew.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QtTest>
#include <functional>

#include "base/problemstate.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "graph/axes.h"
#include "graph/plot.h"
#include "graph/scene.h"
#include "graph/ui/background.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::Press;
using guitest::WithModal;

namespace {

Colour At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }

// A null area means the whole image. Any other area is intersected with the image first, so an
// area reaching past an edge counts only its inside part.
int Count(const QImage& img, Colour c, QRect area = QRect()) {
  area = area.isNull() ? img.rect() : (area & img.rect());
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += At(img, x, y) == c;
  return n;
}

void Type(QWidget* dialog, const char* field, const QString& text) {
  auto* edit = dialog->findChild<QLineEdit*>(field);
  // The field name is the failure message, so a missing edit is named in the test log.
  QVERIFY2(edit, field);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

}  // namespace

// init creates a new application for every test slot and cleanup destroys it, so no window or
// state carries over between tests.
class TestGraphWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode) { return guitest::OpenGraphWindow(*app_, mode); }
  const QImage& Graph() const { return app_->QuelmScrn1()->Graph().Image1->Picture(); }

  // Writes a grab of the window only when WQUELM_SCREENSHOT_DIR is set; otherwise it does nothing.
  void Save(const QString& name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) app_->QuelmScrn1()->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  void layoutFollowsTheWindowSize() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    const ProblemState& s = app_->State;
    QCOMPARE(w->size(), QSize(1728, 950));
    QCOMPARE(s.GraphLeft, 207);
    QCOMPARE(s.GraphTop, 95);
    QCOMPARE(s.GraphRight, 1244);
    QCOMPARE(s.GraphBottom, 713);
    // The image sits one pixel inside the graph rectangle: x 207 + 1 = 208, width 1244 - 207 - 2 =
    // 1035, height 713 - 95 - 2 = 616.
    QCOMPARE(w->Graph().Image1->geometry(), QRect(208, 96, 1035, 616));
    QCOMPARE(Graph().size(), QSize(1035, 616));
    // The label strip starts 20 below GraphTop (95 + 20 = 115) and is 713 - 95 - 10 = 608 high.
    QCOMPARE(w->Graph().Image2->geometry(), QRect(20, 115, 35, 608));
    QCOMPARE(guitest::Child<QLabel>(w, "Panel2")->x(), 208);
    QCOMPARE(guitest::Child<QLabel>(w, "Panel2")->y(), 66);
    QCOMPARE(guitest::Child<QLabel>(w, "Panel2")->width(), 1035);
    // The horizontal label panel starts 30 below GraphBottom: 713 + 30 = 743.
    QCOMPARE(guitest::Child<QLabel>(w, "Panel9")->geometry(), QRect(208, 743, 1035, 25));
    QCOMPARE(guitest::Child<QFrame>(w, "Panel1")->y(), 753);
    QCOMPARE(guitest::Child<QFrame>(w, "Panel3")->y(), 783);
    QCOMPARE(guitest::Child<QLabel>(w, "Label1")->height(), 30);
    QCOMPARE(guitest::Child<QPushButton>(w, "DrawBtn")->pos(), QPoint(1269, 683));
    // The status bar is 10 to the right of the Draw button's x (1269) and 10 below its bottom
    // edge.
    QCOMPARE(guitest::Child<QStatusBar>(w, "StatusBar1")->pos(), QPoint(1279, 683 + guitest::Child<QPushButton>(w, "DrawBtn")->height() + 10));
    // The status bar is exactly as wide as a sample coordinate readout with its trailing blanks.
    QCOMPARE(guitest::Child<QStatusBar>(w, "StatusBar1")->width(),
             w->Graph().WindowCanvas().TextWidth("x=-1.2345, y=-1.2345         "));
    QCOMPARE(guitest::Child<QFrame>(w, "Panel8")->pos(), QPoint(1279, 563));
    // Panel10 starts three text heights above the bottom of the 950-high window.
    QCOMPARE(guitest::Child<QFrame>(w, "Panel10")->y(), 950 - 3 * w->Graph().WindowCanvas().TextHeight("M"));
    QCOMPARE(guitest::Child<QFrame>(w, "Panel10")->height(), 30);
    // The controls stay inside the client area, below the menu bar.
    QVERIFY(guitest::Child<QWidget>(w, "Client")->rect().contains(guitest::Child<QFrame>(w, "Panel10")->geometry()));
    // Before any snapshot, the full bitmap is the graph width plus one label margin. After
    // TakeSnapshots it has two margins.
    QCOMPARE(w->Graph().FullBitmap->Width(), 0 + 1035 + w->Graph().Geometry.LabelMargin());
    QCOMPARE(w->Graph().Geometry.FullRect().Height, guitest::Child<QWidget>(w, "Client")->height());
  }

  void pursuitIsSquareWithoutAxisNames() {
    TQuelmScrn1* w = Open('4');
    QVERIFY(w);
    // GraphRight 825 = 207 + 618, so the image is 616 wide and as tall as it is wide.
    QCOMPARE(app_->State.GraphRight, 825);
    QCOMPARE(w->Graph().Image1->geometry(), QRect(208, 96, 616, 616));
    // Only paper, border, fuchsia axes and blue ticks: no text.
    const QImage& img = Graph();
    // Under the 0x00BBGGRR order, 0xFF0000 is blue and 0xFF00FF is fuchsia. If these four colours
    // cover every pixel, no text was drawn.
    const int known = Count(img, kWhite) + Count(img, kBlack) + Count(img, 0xFF00FF) +
                      Count(img, 0xFF0000);
    QCOMPARE(known, img.width() * img.height());
    QCOMPARE(Count(img, 0xFF0000, QRect(300, 0, 60, 40)), 0);
  }

  void shownGraphHasBorderAxesTicksAndNames() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    const ProblemState& s = app_->State;
    const QImage& img = Graph();
    const PixelPoint o = w->Graph().Geometry.WorldToImage(0, 0);
    // The world origin falls at about the middle of the 1035 x 616 image.
    QCOMPARE(o, (PixelPoint{518, 308}));
    QCOMPARE(At(img, 100, 0), kBlack);
    QCOMPARE(At(img, 0, 100), kBlack);
    QCOMPARE(At(img, img.width() - 1, 100), kBlack);
    QCOMPARE(At(img, 100, img.height() - 1), kBlack);
    // Both axes run to 3 pixels from the image edges.
    QCOMPARE(At(img, 3, o.y), s.AxesColor);
    QCOMPARE(At(img, o.x, img.height() - 4), s.AxesColor);
    const int px = w->Graph().Geometry.WorldToImage(HorzTick(s, 2), s.VertMin).x;
    QCOMPARE(At(img, px, o.y - 3), s.TickColor);
    // A tick stands 3 pixels above the horizontal axis, but nothing is drawn 3 pixels below it.
    QCOMPARE(At(img, px, o.y + 3), kWhite);
    // "X2" at the top of the vertical line, "X1" under the right end of the other.
    QVERIFY(Count(img, s.FontColor, QRect(o.x + 2, 0, 40, 30)) > 10);
    QVERIFY(Count(img, s.FontColor, QRect(img.width() - 50, o.y + 4, 50, 30)) > 10);
    // The frame scale stands on the window canvas around the rectangle.
    const QImage client = guitest::Child<QWidget>(w, "Client")->grab().toImage();
    // WorldToForm gives window coordinates, not image coordinates; the frame scale is checked on a
    // grab of the client widget.
    const PixelPoint b = w->Graph().Geometry.WorldToForm(HorzTick(s, 4), s.VertMin);
    QCOMPARE(At(client, b.x, b.y + 3), s.TickColor);
    QVERIFY(Count(client, s.FontColor, QRect(b.x - 25, b.y + 7, 50, 22)) > 10);
    // Ticks of the frame scale also stand 4 pixels left of the rectangle and 3 pixels right of it,
    // at the top row.
    QCOMPARE(At(client, s.GraphLeft - 4, s.GraphTop), s.TickColor);
    QCOMPARE(At(client, s.GraphRight + 3, s.GraphTop), s.TickColor);
  }

  void clearScreenWipesCurvesAndKeepsTexts() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.CurveColor = 0x008000;
    s.TitleText = "kept";
    guitest::Child<QLabel>(w, "Panel2")->setText("kept");
    PlotMoveTo(w->Context(), -4, -4);
    PlotLineTo(w->Context(), 4, 3);
    // GraphDrawn is set by hand, as after a real drawing, so that clearing has a flag to reset.
    s.GraphDrawn = true;
    QVERIFY(Count(Graph(), 0x008000) > 100);
    guitest::Trigger(w, "ClearScreen1");
    QVERIFY(!s.GraphDrawn);
    QCOMPARE(Count(Graph(), 0x008000), 0);
    // Row 308 is where the horizontal axis runs; clearing redraws it.
    QCOMPARE(At(Graph(), 3, 308), s.AxesColor);
    QCOMPARE(guitest::Child<QLabel>(w, "Panel2")->text(), QString("kept"));
    // The pen is ready for the next curve.
    QCOMPARE(w->Graph().Image1->CanvasObject().PenColor(), Colour{0x008000});
  }

  void drawAxesPutsThemBackOverACurve() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.CurveColor = kWhite;  // "White (Erase)"
    PlotMoveTo(w->Context(), -5, 0);
    PlotLineTo(w->Context(), 5, 0);
    // The white curve along y = 0 has covered the axis pixel at (3, 308), and DrawAxes puts it
    // back.
    QCOMPARE(At(Graph(), 3, 308), kWhite);
    guitest::Trigger(w, "DrawAxes1");
    QCOMPARE(At(Graph(), 3, 308), s.AxesColor);
  }

  void titleLabelsAndParametersReachThePanels() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    WithModal([&] { guitest::Trigger(w, "GraphTitle"); },
              [](QWidget* d) {
                Type(d, "Edit1", "Logistic growth with harvesting, a long title cut at fifty");
                Press(d, "OKBtn");
              });
    // Only the first 50 characters of the typed title are kept, trailing blank included.
    QCOMPARE(s.TitleText, std::string("Logistic growth with harvesting, a long title cut "));
    QCOMPARE(guitest::Child<QLabel>(w, "Panel2")->text(), QString::fromStdString(s.TitleText));
    QCOMPARE(guitest::Child<QLabel>(w, "Panel2")->font().pointSize(), 12);

    WithModal([&] { guitest::Trigger(w, "LabelAxes1"); },
              [](QWidget* d) {
                Type(d, "Edit1", "time t");
                Type(d, "Edit2", "population x1");
                Press(d, "OKBtn");
              });
    QCOMPARE(guitest::Child<QLabel>(w, "Panel9")->text(), QString("time t"));
    // Entering axis labels widens the strip from 35 to 40; clearing returns it to 35 (checked
    // below).
    QCOMPARE(w->Graph().Image2->width(), 40);
    QVERIFY(Count(w->Graph().Image2->Picture(), s.FontColor) > 40);

    WithModal([&] { guitest::Trigger(w, "Parameters1"); },
              [](QWidget* d) {
                Type(d, "Edit1", "2");
                Type(d, "Edit3", "12345678");
                Type(d, "Edit6", "0.0005");
                Press(d, "OKBtn");
              });
    QVERIFY(guitest::Child<QFrame>(w, "Panel10")->isVisible());
    // Values show three decimals in a fixed field, and 12345678 shows as 1.235E+07. The f label
    // has its own extra blank.
    QCOMPARE(guitest::Child<QLabel>(w, "Label12")->text(), QString("a=   2.000"));
    QCOMPARE(guitest::Child<QLabel>(w, "Label14")->text(), QString("c=1.235E+07"));
    QCOMPARE(guitest::Child<QLabel>(w, "Label17")->text(), QString("f =5.000E-04"));
    QCOMPARE(s.Point.A, 2.0);

    // The full snapshot shows the title and the vertical label.
    w->TakeSnapshots();
    const QImage& full = w->Graph().FullBitmap->Image();
    // After TakeSnapshots the full bitmap has a label margin on both sides of the 1035 graph.
    QCOMPARE(full.width(), 1035 + 2 * w->Graph().Geometry.LabelMargin());
    // These areas match the title panel (208, 66) and the label strip (20, 115, 40 wide) in window
    // coordinates.
    QVERIFY(Count(full, s.FontColor, QRect(208, 66, 1035, 30)) > 50);
    QVERIFY(Count(full, s.FontColor, QRect(20, 115, 40, 608)) > 40);
    // The stored graph bitmap equals the picture on screen.
    QCOMPARE(w->Graph().GraphBitmap.Image(), Graph());
    Save("window_mode1_finished");

    // ClearGraph keeps title and labels and writes VertLabel into the new strip.
    guitest::Trigger(w, "ClearScreen1");
    QCOMPARE(guitest::Child<QLabel>(w, "Panel9")->text(), QString("time t"));
    QCOMPARE(w->Graph().Image2->width(), 35);
    QVERIFY(Count(w->Graph().Image2->Picture(), s.FontColor) > 40);
  }

  void pursuitWindowWithTexts() {
    TQuelmScrn1* w = Open('4');
    QVERIFY(w);
    WithModal([&] { guitest::Trigger(w, "GraphTitle"); },
              [](QWidget* d) {
                Type(d, "Edit1", "Dog chasing a rabbit");
                Press(d, "OKBtn");
              });
    WithModal([&] { guitest::Trigger(w, "LabelAxes1"); },
              [](QWidget* d) {
                Type(d, "Edit1", "x");
                Type(d, "Edit2", "y");
                Press(d, "OKBtn");
              });
    WithModal([&] { guitest::Trigger(w, "Parameters1"); },
              [](QWidget* d) {
                Type(d, "Edit2", "1.5");
                Press(d, "OKBtn");
              });
    // Only Edit2 was typed, so a keeps its zero and b shows 1.5.
    QCOMPARE(guitest::Child<QLabel>(w, "Label12")->text(), QString("a=   0.000"));
    QCOMPARE(guitest::Child<QLabel>(w, "Label13")->text(), QString("b=   1.500"));
    PlotMoveTo(w->Context(), -4, 4);
    PlotLineTo(w->Context(), 0, 0);
    PlotLineTo(w->Context(), 4, -2);
    Save("window_mode4_finished");
  }

  void domainAndStepCommands() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    WithModal([&] { guitest::Trigger(w, "Domain1"); },
              [](QWidget* d) {
                Type(d, "Edit1", "0");
                Type(d, "Edit2", "2000");
                Press(d, "OKBtn");
              });
    // An end of 2000 is entered but 990 is stored, so the dialog limits the domain.
    QCOMPARE(s.TEnd, 990.0);
    WithModal([&] { guitest::Trigger(w, "Stepsize1"); },
              [](QWidget* d) {
                Type(d, "Edit1", "-0.05");
                Press(d, "OKBtn");
              });
    // A negative step is stored as its absolute value.
    QCOMPARE(s.StepSize, 0.05);
  }

  // The window's paint draws the frame scale, which would leave the image
  // pen 2 pixels wide; a paint may come during a drawing or between two.
  void aPaintLeavesTheImagePenAsItFound() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ImageCanvas& c = w->Graph().Image1->CanvasObject();
    // Widths 1 and 3 both differ from the scale's 2, so a width left behind by the paint would
    // show either way.
    for (int width : {1, 3}) {
      c.SetPenWidth(width);
      w->centralWidget()->repaint();
      QCOMPARE(c.PenWidth(), width);
      w->TakeSnapshots();  // grabbing the window paints it
      QCOMPARE(c.PenWidth(), width);
    }
  }

  // The drawing commands, each in a colour of its own, with the window
  // painting between and during them: their scene drawn on the cleared
  // graph gives the picture they gave.
  void theSceneDrawsWhatTheCommandsDrew() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.EqnText[1] = "X1*(1-X1/3) + SIN(T)";
    s.YText = "2*SIN(T)";
    s.ZText1 = "T/4";
    s.ZText2 = "-1";
    s.ZPeriod = 3;
    s.ZSwitch = 2;
    s.InitX[1] = 0.5;
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(3);
    w->ClearGraph();
    const QImage cleared = Graph();
    // Each command adds 0x003020, so the eight commands draw in eight distinct colours from
    // 0x800000 to 0x8150E0.
    Colour colour = 0x800000;
    auto inNextColour = [&](const std::function<void()>& command) {
      s.CurveColor = colour;
      colour += 0x003020;
      command();
    };
    inNextColour([&] { guitest::Trigger(w, "DirectionField1"); });
    inNextColour([&] { w->PressDraw(); });
    inNextColour([&] { guitest::Trigger(w, "Samples1"); });
    inNextColour([&] { guitest::Trigger(w, "DrawY"); });
    inNextColour([&] { guitest::Trigger(w, "DrawZ"); });
    inNextColour([&] {
      WithModal([&] { guitest::Trigger(w, "Vert1"); },
                [](QWidget* d) {
                  guitest::Child<QLineEdit>(d, "Edit1")->setText("2.5");
                  Press(d, "OKBtn");
                });
    });
    inNextColour([&] {
      s.InitX[1] = 2.5;
      w->PressDraw();
    });
    inNextColour([&] { guitest::Trigger(w, "Samples1"); });
    // One scene item is recorded for each of the eight commands.
    QCOMPARE(w->GraphScene().Items().size(), size_t(8));
    QVERIFY(Graph() != cleared);

    // The scene is replayed onto a copy of the cleared graph through its own canvas. The result
    // must equal the window's graph pixel for pixel.
    QImage again = cleared;
    ImageCanvas canvas(&again);
    GraphContext g{s, w->Graph().Geometry, canvas, w->Graph().WindowCanvas(), w->Context().Host};
    QVERIFY(DrawScene(w->GraphScene(), g, w->Eval()));
    QCOMPARE(again, Graph());
    Save("graph_scene_of_every_command");
  }

  void theSceneStartsAgainWithTheGraph_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Clear Screen") << "clear";
    QTest::newRow("mode choice") << "mode";
    QTest::newRow("new background") << "background";
  }
  // Each row first records one item, then starts over in its own way: Clear Screen, a mode choice
  // or a new background. The scene must then be empty.
  void theSceneStartsAgainWithTheGraph() {
    QFETCH(QString, how);
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    guitest::Trigger(w, "Samples1");
    QCOMPARE(w->GraphScene().Items().size(), size_t(1));
    if (how == "clear") {
      guitest::Trigger(w, "ClearScreen1");
    } else if (how == "mode") {
      guitest::Choose(*app_, '2');
      QCOMPARE(app_->State.ProblemMode, '2');
    } else {
      app_->State.BackColor = 0xC0FFC0;
      ShowBackground(*w);
    }
    QVERIFY(w->GraphScene().Empty());
  }
};

QTEST_MAIN(TestGraphWindow)
#include "tst_graphwindow.moc"
