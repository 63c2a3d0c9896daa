// The graph surfaces on a 1920 x 1080 screen's window: the graph image after
// clearing, the frame scale on the window canvas, the label strip and the
// snapshots, checked pixel by pixel.
#include <QtTest>

#include "base/problemstate.h"
#include "graph/axes.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"

namespace {

// Builds GraphSurfaces directly on a ProblemState set up as on a 1920 x 1080 screen, without the
// app, and checks geometry and pixels. Open resets the state, applies the mode's defaults and lets
// a test alter the state before the surfaces are built. It then sizes the graph area, clears the
// graph and prepares the window canvas, in that order. The client widget has a white palette, so
// window pixels the surfaces do not paint read white.
constexpr int kMenuBar = 25;

Colour At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }

// A null area means the whole image. Bounds are inclusive, since QRect::bottom and right name the
// last row and column.
int Count(const QImage& img, Colour c, QRect area = QRect()) {
  if (area.isNull()) area = img.rect();
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += At(img, x, y) == c;
  return n;
}


}  // namespace

class TestGraphSurfaces : public QObject {
  Q_OBJECT

  ProblemState s;
  std::unique_ptr<QWidget> client;
  std::unique_ptr<GraphSurfaces> g;

  void Open(char mode, const std::function<void()>& change = {}) {
    s = ProblemState();
    s.ProblemMode = mode;
    // Mode 4 uses four equations, mode 1 one, and every other mode two.
    s.EquationCount = mode == '4' ? 4 : (mode == '1' ? 1 : 2);
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    ApplyDefaults(s);
    if (change) change();
    // The surfaces are released before the client widget they were built on is replaced, the same
    // order cleanup uses.
    g.reset();
    client = std::make_unique<QWidget>();
    // The client is 950 - 25 = 925 pixels high, while SetUpGraphArea gets the full 950 and the
    // menu bar height.
    client->resize(1728, 950 - kMenuBar);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    g = std::make_unique<GraphSurfaces>(s, client.get());
    g->WindowCanvas().SetFontSize(s.FontSize);
    g->SetUpGraphArea(1728, 950, kMenuBar);
    g->ClearGraph({});
    g->PrepareWindowCanvas();
  }

  const QImage& Image() const { return g->Image1->Picture(); }

  void Save(const QString& name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) client->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

 private slots:
  void cleanup() {
    g.reset();
    client.reset();
  }

  void geometryOf1920x1080() {
    Open('1');
    // The origin lies at image (518, 308), so it appears at form point (208 + 518, 96 + 308) =
    // (726, 404).
    QCOMPARE(g->Image1->geometry(), QRect(208, 96, 1035, 616));
    QCOMPARE(Image().size(), QSize(1035, 616));
    QCOMPARE(g->ImageRect, QRect(0, 0, 1035, 616));
    QCOMPARE(g->Image2->geometry(), QRect(20, 115, 35, 608));
    QCOMPARE(g->GraphBitmap.Image().size(), QSize(1035, 616));
    QCOMPARE(g->Geometry.WorldToForm(0, 0), (PixelPoint{726, 404}));
    Open('4');
    // In mode 4 the graph area is square, with the width cut to the 616-pixel height.
    QCOMPARE(g->Image1->geometry(), QRect(208, 96, 616, 616));
  }

  void clearedImageHasBorderAxesAndTicks() {
    Open('1');
    const QImage& img = Image();
    const int w = img.width(), h = img.height();
    const PixelPoint o = g->Geometry.WorldToImage(0, 0);  // (518, 308)
    // Black border on the outermost rows and columns, away from the axes.
    for (int x = 0; x < w; x += 7) {
      if (qAbs(x - o.x) <= 3) continue;
      QCOMPARE(At(img, x, 0), kBlack);
      QCOMPARE(At(img, x, h - 1), kBlack);
    }
    for (int y = 0; y < h; y += 7) {
      if (qAbs(y - o.y) <= 3) continue;
      QCOMPARE(At(img, 0, y), kBlack);
      QCOMPARE(At(img, w - 1, y), kBlack);
    }
    // Fuchsia dash-dot zero lines, blue ticks, white paper.
    QCOMPARE(At(img, 3, o.y), s.AxesColor);
    QCOMPARE(At(img, 10, o.y), kWhite);
    QCOMPARE(At(img, o.x, h + 1 - 5), s.AxesColor);
    QCOMPARE(At(img, 300, 200), kWhite);
    // Tick 5 is skipped because it falls on the vertical zero line. Each tick spans rows o.y - 3
    // to o.y + 2.
    for (int k = 1; k <= 9; ++k) {
      if (k == 5) continue;
      const int px = g->Geometry.WorldToImage(HorzTick(s, k), s.VertMin).x;
      QCOMPARE(At(img, px, o.y - 3), s.TickColor);
      QCOMPARE(At(img, px, o.y + 2), s.TickColor);
      QCOMPARE(At(img, px, o.y + 3), kWhite);
    }
    // The names t and X1 are there, in FontColor, near the ends of the lines.
    QVERIFY(Count(img, s.FontColor, QRect(o.x, 0, 60, 40)) > 5);
    QVERIFY(Count(img, s.FontColor, QRect(w - 60, o.y + 4, 60, 30)) > 5);
    // The pen is left as the table says.
    ImageCanvas& c = g->Image1->CanvasObject();
    QCOMPARE(c.PenColor(), s.CurveColor);
    QCOMPARE(c.PenWidth(), 2);
    QCOMPARE(c.CurrentPenStyle(), PenStyle::Solid);
    Save("cleared_mode1");
  }

  void vertMinZeroShowsOnlyTheTopsOfTheTicks() {
    Open('1', [&] { s.VertMin = 0; });
    const QImage& img = Image();
    const int h = img.height();
    const PixelPoint o = g->Geometry.WorldToImage(0, 0);
    // With VertMin 0, v = 0 maps to row h + 1, just below the image, so there is no horizontal
    // zero line.
    QCOMPARE(o.y, h + 1);
    // No horizontal zero line: fuchsia only in the vertical line's column.
    QCOMPARE(Count(img, s.AxesColor), Count(img, s.AxesColor, QRect(o.x, 0, 1, h)));
    QVERIFY(Count(img, s.AxesColor) > 0);
    for (int k = 1; k <= 9; ++k) {
      if (k == 5) continue;
      const int px = g->Geometry.WorldToImage(HorzTick(s, k), s.VertMin).x;
      // Ticks span o.y - 3 to o.y + 2, so only their top rows h - 2 and h - 1 fall inside the
      // image, and row h - 3 stays white.
      QCOMPARE(At(img, px, h - 1), s.TickColor);
      QCOMPARE(At(img, px, h - 2), s.TickColor);
      QCOMPARE(At(img, px, h - 3), kWhite);
    }
    Save("cleared_vertmin0");
  }

  void noZeroInsideMeansNoLines() {
    Open('2', [&] {
      s.HorzMin = s.VertMin = 1;
      s.HorzMax = s.VertMax = 11;
    });
    QCOMPARE(Count(Image(), s.AxesColor), 0);
    // Zero is outside both ranges, so there are no axes or ticks. Trimming one pixel on each side
    // leaves out the black border.
    QCOMPARE(Count(Image(), s.TickColor, Image().rect().adjusted(1, 1, -1, -1)), 0);
  }

  void frameScaleIsPaintedOnTheWindow() {
    Open('1');
    client->show();
    QVERIFY(QTest::qWaitForWindowExposed(client.get()));
    const QImage shot = client->grab().toImage();
    // Eleven ticks per edge, k = 0..10. Bottom ticks cover rows b.y + 1 to b.y + 3, and right
    // ticks end at r.x + 3.
    for (int k = 0; k <= 10; ++k) {
      const PixelPoint b = g->Geometry.WorldToForm(HorzTick(s, k), s.VertMin);
      QCOMPARE(At(shot, b.x, b.y + 1), s.TickColor);
      QCOMPARE(At(shot, b.x, b.y + 3), s.TickColor);
      QCOMPARE(At(shot, b.x, b.y + 4), kWhite);
      const PixelPoint l = g->Geometry.WorldToForm(s.HorzMin, VertTick(s, k));
      QCOMPARE(At(shot, s.GraphLeft - 4, l.y), s.TickColor);
      const PixelPoint r = g->Geometry.WorldToForm(s.HorzMax, VertTick(s, k));
      QCOMPARE(At(shot, r.x + 3, r.y), s.TickColor);
      QCOMPARE(At(shot, r.x + 4, r.y), kWhite);
    }
    // Numbers: ink under the even bottom ticks and left of the even left ones.
    for (int k = 0; k <= 10; k += 2) {
      const PixelPoint b = g->Geometry.WorldToForm(HorzTick(s, k), s.VertMin);
      QVERIFY(Count(shot, s.FontColor, QRect(b.x - 25, b.y + 7, 50, 20)) > 10);
      const PixelPoint l = g->Geometry.WorldToForm(s.HorzMin, VertTick(s, k));
      QVERIFY(Count(shot, s.FontColor, QRect(s.GraphLeft - 60, l.y - 10, 50, 20)) > 10);
    }
    // No ticks on the top edge.
    const PixelPoint t = g->Geometry.WorldToForm(HorzTick(s, 3), s.VertMax);
    QCOMPARE(At(shot, t.x, t.y - 2), kWhite);
    Save("window_mode1");
  }

  void labelStripAndSnapshots() {
    Open('2', [&] { s.VertLabel = "Population"; });
    const QImage& strip = g->Image2->Picture();
    QCOMPARE(strip.size(), QSize(35, 608));
    const int ink = Count(strip, s.FontColor);
    QVERIFY(ink > 30);
    // Written upwards around the strip's middle, right of x = 8.
    QCOMPARE(Count(strip, s.FontColor, QRect(0, 0, 8, 608)), 0);
    QCOMPARE(Count(strip, s.FontColor, QRect(0, 200, 35, 208)), ink);

    client->show();
    QVERIFY(QTest::qWaitForWindowExposed(client.get()));
    g->TakeSnapshots(950);
    const int margin = g->Geometry.LabelMargin();
    // The full copy is the image width plus a label margin on each side, at the client's 925-pixel
    // height.
    QCOMPARE(g->FullBitmap->Image().size(), QSize(1035 + 2 * margin, 950 - kMenuBar));
    QCOMPARE(g->GraphBitmap.Image(), Image());
    // The full copy shows the graph image where it lies in the window.
    const QImage& full = g->FullBitmap->Image();
    // The full copy uses window coordinates, so image pixel (300, 200) appears at (508, 296) and
    // column 208 is the image's left border.
    QCOMPARE(At(full, 208 + 300, 96 + 200), kWhite);
    QCOMPARE(At(full, 208, 96 + 100), kBlack);
    QVERIFY(Count(full, s.FontColor, QRect(20, 115 + 200, 35, 208)) > 30);
  }
};

QTEST_MAIN(TestGraphSurfaces)
#include "tst_graphsurfaces.moc"
