// The bitmap canvas: the pixel rules the graph relies on, on a real QImage.
#include <QPaintEvent>
#include <QtTest>

#include "graph/recordingcanvas.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"

namespace {

// Colour packs its channels as 0x00BBGGRR, so blue sits in the high byte.
constexpr Colour kBlue = 0xFF0000;  // 0x00BBGGRR
constexpr Colour kRed = 0x0000FF;

Colour At(const QImage& img, int x, int y) { return FromQColor(img.pixelColor(x, y)); }

// The area's bounds are inclusive and are not clipped to the image, so callers pass areas that lie
// inside it.
int CountColour(const QImage& img, Colour c, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += At(img, x, y) == c;
  return n;
}

// The canvas is attached in the body, after the image member is built and filled white.
struct Surface {
  explicit Surface(int w, int h) : image(w, h, QImage::Format_RGB32) {
    image.fill(Qt::white);
    canvas.Attach(&image);
  }
  QImage image;
  ImageCanvas canvas;
};

}  // namespace

class TestImageCanvas : public QObject {
  Q_OBJECT
 private slots:
  // A line from x 2 to x 8 inks x 2 to 7 and leaves the end pixel; the pen still moves to (8, 5).
  void lineLeavesOutItsEndPixel() {
    Surface s(20, 10);
    s.canvas.SetPenColor(kBlue);
    s.canvas.MoveTo(2, 5);
    s.canvas.LineTo(8, 5);
    for (int x = 2; x < 8; ++x) QCOMPARE(At(s.image, x, 5), kBlue);
    QCOMPARE(At(s.image, 8, 5), kWhite);
    QCOMPARE(At(s.image, 1, 5), kWhite);
    QCOMPARE(s.canvas.PenPos(), (PixelPoint{8, 5}));
    // A line to the current position draws nothing.
    s.canvas.MoveTo(15, 2);
    s.canvas.LineTo(15, 2);
    QCOMPARE(CountColour(s.image, kBlue, QRect(10, 0, 10, 10)), 0);
  }

  // Each Colour must map to the QColor with red and blue swapped, and must convert back to itself.
  void coloursCrossInBgrOrder() {
    Surface s(4, 1);
    const Colour colours[] = {kBlue, kRed, 0x00FF00, 0x800080};
    const QColor expected[] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 0),
                               QColor(128, 0, 128)};
    for (int i = 0; i < 4; ++i) {
      s.canvas.SetPenColor(colours[i]);
      s.canvas.MoveTo(i, 0);
      s.canvas.LineTo(i + 1, 0);
      QCOMPARE(s.image.pixelColor(i, 0), expected[i]);
      QCOMPARE(FromQColor(ToQColor(colours[i])), colours[i]);
    }
  }

  void dashDotAndWidth() {
    Surface s(60, 10);
    s.canvas.SetPenColor(kRed);
    s.canvas.SetPenStyle(PenStyle::DashDot);
    s.canvas.MoveTo(0, 2);
    s.canvas.LineTo(60, 2);
    QString ink;
    for (int x = 0; x < 48; ++x) ink += At(s.image, x, 2) == kRed ? '#' : '.';
    // The pattern repeats every 24 pixels: 9 inked, 6 gaps, 3 inked, 6 gaps.
    QCOMPARE(ink, QString("#########......###......#########......###......"));
    s.canvas.SetPenStyle(PenStyle::Solid);
    s.canvas.SetPenWidth(2);
    s.canvas.MoveTo(10, 7);
    s.canvas.LineTo(20, 7);
    // A width-2 pen also inks one row above and one column left of the path: rows 6 and 7, columns
    // 9 to 19.
    QCOMPARE(CountColour(s.image, kRed, QRect(0, 5, 60, 5)), 2 * 11);  // rows 6, 7; columns 9..19
  }

  void rectangleFillsAndFrames() {
    Surface s(12, 8);
    s.canvas.SetBrushColor(0x00FFFF);
    // The right and bottom corners are exclusive. The frame is at columns 0 and 11 and rows 0 and
    // 7, with the brush inside.
    s.canvas.Rectangle(0, 0, 12, 8);
    QCOMPARE(At(s.image, 0, 0), kBlack);
    QCOMPARE(At(s.image, 11, 7), kBlack);
    QCOMPARE(At(s.image, 1, 1), Colour{0x00FFFF});
    QCOMPARE(At(s.image, 10, 6), Colour{0x00FFFF});
  }

  // Rectangles partly or wholly off the image, or with their corners
  // swapped, touch only the pixels the recording canvas's clamping gives:
  // the part on the image, nothing for a reversed one. A fill past the end
  // of a pixel row would show here or to the address sanitizer.
  void rectangleOffTheImageOrReversed_data() {
    for (const char* corner : {"x1", "y1", "x2", "y2"}) QTest::addColumn<int>(corner);
    QTest::addColumn<int>("penWidth");
    // The whole image is 12 x 8 = 96 pixels.
    QTest::addColumn<int>("covered");  // pixels of the 12 x 8 image the rectangle covers
    auto row = [](const char* name, int x1, int y1, int x2, int y2, int pen, int covered) {
      QTest::newRow(name) << x1 << y1 << x2 << y2 << pen << covered;
    };
    // Columns 2 to 5 by rows 2 to 4: 4 x 3 = 12 pixels.
    row("inside", 2, 2, 6, 5, 1, 12);
    row("partly off the left", -5, 2, 3, 6, 1, 12);
    row("wholly off the left", -10, 2, -4, 6, 1, 0);
    // Clamped to columns 9 to 11 by rows 2 to 5: 3 x 4 = 12 pixels.
    row("partly off the right", 9, 2, 20, 6, 3, 12);
    row("wholly off the right", 12, 2, 20, 6, 1, 0);
    row("far off the right", 100000, 1, 100010, 3, 3, 0);
    // Clamped to columns 3 to 7 by rows 0 and 1: 5 x 2 = 10 pixels.
    row("partly off the top", 3, -4, 8, 2, 1, 10);
    row("wholly off the bottom", 3, 8, 8, 12, 1, 0);
    row("over the whole image", -5, -5, 20, 20, 3, 96);
    row("reversed left and right", 8, 2, 3, 6, 1, 0);
    row("reversed and off the left", -2, 2, -9, 6, 3, 0);
    row("reversed and off the right", 30, 2, 10, 6, 1, 0);
    row("reversed top and bottom", 3, 6, 8, 2, 1, 0);
    row("reversed both ways", 8, 6, 3, 2, 3, 0);
    row("no width", 4, 2, 4, 6, 1, 0);
  }

  void rectangleOffTheImageOrReversed() {
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    QFETCH(int, penWidth);
    QFETCH(int, covered);
    Surface s(12, 8);
    RecordingCanvas expected(12, 8);
    // The same calls go to the bitmap canvas and to the recording canvas, whose pixels serve as
    // the expected result.
    for (Canvas* c : {static_cast<Canvas*>(&s.canvas), static_cast<Canvas*>(&expected)}) {
      c->SetBrushColor(kRed);
      c->SetPenColor(kBlue);
      c->SetPenWidth(penWidth);
      c->Rectangle(x1, y1, x2, y2);
    }
    int painted = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        // Any pixel that is not white counts as covered by the frame or the fill.
        painted += At(s.image, x, y) != kWhite;
        QCOMPARE(At(s.image, x, y), expected.Pixel(x, y));
      }
    QCOMPARE(painted, covered);
  }

  void textStandsOnABrushBoxThatBlanksErase() {
    Surface s(80, 40);
    s.image.fill(Qt::yellow);
    s.canvas.SetBrushColor(kWhite);
    s.canvas.SetFontSize(12);
    s.canvas.SetFontColor(kBlue);
    const QRect box(10, 10, s.canvas.TextWidth("t"), s.canvas.TextHeight("t"));
    s.canvas.TextOut(10, 10, "t");
    const int ink = CountColour(s.image, kBlue, box);
    QVERIFY(ink > 0);
    // Inside its box the text leaves only ink or brush, so the box is filled with the brush before
    // the glyphs are drawn.
    QCOMPARE(ink + CountColour(s.image, kWhite, box), box.width() * box.height());
    QCOMPARE(CountColour(s.image, kBlue, QRect(0, 0, 80, 40)), ink);  // nothing outside
    // Three blanks cover the "t" with the brush: the way names are erased.
    s.canvas.SetFontColor(0x00FFFF);
    // The blanks draw only the white brush box, which covers the blue "t".
    s.canvas.TextOut(10, 10, "   ");
    QCOMPARE(CountColour(s.image, kBlue, QRect(0, 0, 80, 40)), 0);
    // A clear brush leaves the background under the glyphs.
    s.canvas.SetBrushClear();
    s.canvas.SetFontColor(kBlue);
    s.canvas.TextOut(40, 10, "t");
    const QRect box2 = box.translated(30, 0);
    // With a clear brush the yellow fill stays between the glyphs, so the box holds no white.
    QCOMPARE(CountColour(s.image, kWhite, box2), 0);
    QVERIFY(CountColour(s.image, kBlue, box2) > 0);
  }

  void escapement900WritesUpwards() {
    Surface s(40, 200);
    s.canvas.SetBrushColor(kWhite);
    s.image.fill(Qt::yellow);
    s.canvas.SetFontSize(12);
    s.canvas.SetFontColor(kBlue);
    const std::string text = "Label";
    const int w = s.canvas.TextWidth(text), h = s.canvas.TextHeight(text);
    // The escapement is reset right after the call so that later text is horizontal again.
    s.canvas.SetFontEscapement(900);
    s.canvas.TextOut(8, 150, text);
    s.canvas.SetFontEscapement(0);
    // Ink and box lie right of x = 8 and above y = 150, w high and h wide.
    QRect inked;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 40; ++x)
        if (At(s.image, x, y) != 0x00FFFF) inked |= QRect(x, y, 1, 1);
    // Each bound is allowed one pixel of slack.
    QVERIFY(qAbs(inked.left() - 8) <= 1);
    QVERIFY(qAbs(inked.bottom() - 149) <= 1);
    QVERIFY(qAbs(inked.width() - h) <= 1);
    QVERIFY(qAbs(inked.height() - w) <= 1);
  }

  void copyRectStretchesNearest() {
    QImage src(2, 2, QImage::Format_RGB32);
    src.setPixelColor(0, 0, Qt::red);
    src.setPixelColor(1, 0, Qt::green);
    src.setPixelColor(0, 1, Qt::blue);
    src.setPixelColor(1, 1, Qt::black);
    Surface s(6, 6);
    // Each source pixel becomes a 2 x 2 block of the 4 x 4 target, with no blending; pixels
    // outside the target stay white.
    s.canvas.CopyRect(QRect(1, 1, 4, 4), src, QRect(0, 0, 2, 2));
    QCOMPARE(s.image.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(s.image.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(s.image.pixelColor(3, 1), QColor(Qt::green));
    QCOMPARE(s.image.pixelColor(4, 4), QColor(Qt::black));
    QCOMPARE(s.image.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(s.image.pixelColor(5, 5), QColor(Qt::white));
    s.canvas.CopyRect(QRect(0, 0, 2, 2), src, QRect(0, 0, 2, 2));
    QCOMPARE(s.image.pixelColor(1, 0), QColor(Qt::green));
  }

  void changesReportOnlyTheSegment() {
    Surface s(300, 300);
    QRect reported;
    s.canvas.OnChanged = [&](const QRect& r) { reported |= r; };
    s.canvas.SetPenWidth(2);
    s.canvas.MoveTo(100, 100);
    s.canvas.LineTo(110, 104);
    // A width-2 pen reaches one pixel up and left, and the end pixel is excluded: (99, 99) to
    // (109, 104).
    QCOMPARE(reported, QRect(QPoint(99, 99), QPoint(109, 104)));
    // A far-off end is clipped, not walked.
    reported = QRect();
    // The end at INT_MAX is clipped to the image's last column, 299, rather than walked pixel by
    // pixel.
    s.canvas.LineTo(2147483647, 104);
    QCOMPARE(reported, QRect(QPoint(109, 103), QPoint(299, 104)));
  }

  void pictureControlRepaintsOnlyTheDirtyRectangle() {
    TImage image;
    image.resize(400, 300);
    // The picture is created by the first call to Canvas(), at the widget's size.
    QVERIFY(!image.HasPicture());
    ImageCanvas& c = image.Canvas();
    QVERIFY(image.HasPicture());
    QCOMPARE(image.Picture().size(), QSize(400, 300));
    QCOMPARE(&c, &image.CanvasObject());
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    QCoreApplication::processEvents();

    struct PaintSpy : QObject {
      QRegion painted;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(e)->region();
        return false;
      }
    } spy;
    image.installEventFilter(&spy);
    c.SetPenColor(kRed);
    c.MoveTo(50, 50);
    c.LineTo(60, 55);
    QTRY_VERIFY(!spy.painted.isEmpty());
    // The repainted region stays near the 10 x 5 segment and does not cover the whole widget.
    QVERIFY(QRect(40, 40, 30, 30).contains(spy.painted.boundingRect()));
    QCOMPARE(At(image.grab().toImage(), 50, 50), kRed);

    // Segments drawn faster than the frame time are gathered, none is lost:
    // every one of them is painted within a frame or two.
    spy.painted = QRegion();
    QRegion drawn;
    for (int i = 0; i < 200; ++i) {
      c.MoveTo(100 + i, 200);
      c.LineTo(100 + i, 210 + i % 50);
      drawn |= QRect(100 + i, 200, 1, 10 + i % 50);
      // Events are handled only every tenth segment, so several segments pile up before each
      // paint.
      if (i % 10 == 0) QCoreApplication::processEvents();
    }
    QTRY_VERIFY((drawn - spy.painted).isEmpty());
    // No paint touched the area left of x 90, where nothing was drawn.
    QVERIFY(!spy.painted.intersects(QRect(0, 0, 90, 300)));

    image.DiscardPicture();
    QVERIFY(!image.HasPicture());
    QVERIFY(image.Picture().isNull());
    // A fresh picture comes with a fresh canvas: black pen of width 1.
    c.SetPenWidth(3);
    // After DiscardPicture, Canvas() gives a new picture and a canvas with its own default pen.
    // The width set on the old canvas does not carry over.
    QCOMPARE(image.Canvas().PenWidth(), 1);
    QCOMPARE(image.Canvas().PenColor(), kBlack);
    QCOMPARE(At(image.Picture(), 50, 50), kWhite);
  }
};

QTEST_MAIN(TestImageCanvas)
#include "tst_imagecanvas.moc"
