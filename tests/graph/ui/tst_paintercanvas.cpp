// The canvas over a QPainter that vector files are drawn with, read back
// from the SVG it makes (always well-formed XML): curves as paths, cuts at
// the clip, text as text, dash-dot as the bitmap draws it.
#include <QBuffer>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>

#include "graph/raster.h"
#include "graph/ui/paintercanvas.h"

namespace {

// What drawing on a 200 x 100 canvas clipped to 100 x 100 writes as SVG;
// the test fails unless it is well-formed XML.
QString Svg(const std::function<void(PainterCanvas&)>& draw) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(200, 100));
  svg.setViewBox(QRect(0, 0, 200, 100));
  svg.setResolution(96);
  QPainter p(&svg);
  {
    PainterCanvas c(p, QPoint(0, 0), QRect(0, 0, 100, 100));
    draw(c);
  }
  p.end();
  QXmlStreamReader xml(buffer.data());
  while (!xml.atEnd()) xml.readNext();
  if (xml.hasError())
    QTest::qFail(qPrintable("the SVG is no XML: " + xml.errorString()), __FILE__, __LINE__);
  return QString::fromUtf8(buffer.data());
}

// The texts of the SVG's <text> elements, as an XML parser reads them.
QStringList Texts(const QString& svg) {
  QStringList out;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      out << xml.readElementText();
  return out;
}

// The SVG drawn at 1:1, as a viewer shows it.
QImage Rasterised(const QString& svg) {
  QSvgRenderer renderer(svg.toUtf8());
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  renderer.render(&p);
  return image;
}

QStringList PathData(const QString& svg) {
  QStringList out;
  const QRegularExpression d("<path[^>]* d=\"([^\"]*)\"");
  for (auto it = d.globalMatch(svg); it.hasNext();) out << it.next().captured(1).trimmed();
  return out;
}

}  // namespace

class TestPainterCanvas : public QObject {
  Q_OBJECT

 private slots:
  void linesMakePaths_data() {
    using Draw = std::function<void(PainterCanvas&)>;
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("one curve, one path")
        << Draw([](PainterCanvas& c) {
             c.MoveTo(10, 10);
             c.LineTo(10, 10);  // a line to where the pen is draws nothing
             c.LineTo(20, 10);
             c.LineTo(30, 20);
           })
        << QStringList{"M10.5,10.5 L20.5,10.5 L30.5,20.5"};
    QTest::newRow("a move elsewhere starts the next")
        << Draw([](PainterCanvas& c) {
             c.MoveTo(10, 10);
             c.LineTo(20, 10);
             c.MoveTo(10, 30);
             c.LineTo(20, 30);
           })
        << QStringList{"M10.5,10.5 L20.5,10.5", "M10.5,30.5 L20.5,30.5"};
    QTest::newRow("two pens taking turns, each going on")
        << Draw([](PainterCanvas& c) {
             c.MoveTo(10, 10);
             for (int k = 1; k <= 2; ++k) {
               c.SetPenColor(0x0000FF);
               c.LineTo(10 + 10 * k, 10);
               c.SetPenColor(0xFF0000);
               c.MoveTo(10 + 10 * (k - 1), 50);
               c.LineTo(10 + 10 * k, 50);
               c.MoveTo(10 + 10 * k, 10);
             }
           })
        << QStringList{"M10.5,10.5 L20.5,10.5 L30.5,10.5", "M10.5,50.5 L20.5,50.5 L30.5,50.5"};
    QTest::newRow("cut where it leaves the clip, nothing outside")
        << Draw([](PainterCanvas& c) {
             c.MoveTo(50, 50);
             c.LineTo(149, 50);
             c.LineTo(149, 90);
             c.LineTo(50, 90);
           })
        << QStringList{"M50.5,50.5 L100,50.5 M100,90.5 L50.5,90.5"};
    QTest::newRow("the same line again adds nothing")
        << Draw([](PainterCanvas& c) {
             c.MoveTo(10, 10);
             c.LineTo(20, 20);
             c.MoveTo(10, 10);
             c.LineTo(20, 20);
             c.LineTo(30, 20);
           })
        << QStringList{"M10.5,10.5 L20.5,20.5 L30.5,20.5"};
  }

  void linesMakePaths() {
    QFETCH(std::function<void(PainterCanvas&)>, draw);
    QFETCH(QStringList, paths);
    QCOMPARE(PathData(Svg(draw)), paths);
  }

  void textStaysText() {
    const QString svg = Svg([](PainterCanvas& c) {
      c.SetFontColor(0xFF0000);
      c.TextOut(10, 10, "Title");
      c.TextOut(10, 30, "   ");        // blanks: their box only
      c.TextOut(150, 10, "outside");   // beyond the clip
      c.TextOut(10, 50, "</text><a>\"x\" & 'y'");
    });
    QCOMPARE(svg.count("<text"), 2);
    QVERIFY(svg.contains(">Title</text>"));
    QVERIFY(svg.contains("fill=\"#0000ff\""));  // 0x00BBGGRR: blue
    // Markup in a text is escaped: it reads back as the same text.
    QCOMPARE(Texts(svg), (QStringList{"Title", "</text><a>\"x\" & 'y'"}));
  }

  // The dash-dot of the zero axes shows the bitmap's dashes at 1:1: square
  // ends would all but close its gaps.
  void dashDotHasTheBitmapsDashes() {
    const QString svg = Svg([](PainterCanvas& c) {
      c.SetPenStyle(PenStyle::DashDot);
      c.MoveTo(0, 50);
      c.LineTo(99, 50);
    });
    const QImage image = Rasterised(svg);
    QString shown, bitmap;
    for (int x = 1; x < 99; ++x) {
      shown += qGray(image.pixel(x, 50)) < 128 ? '#' : '.';
      bitmap += PenInks(PenStyle::DashDot, x) ? '#' : '.';
    }
    QCOMPARE(shown, bitmap);
    // A solid line keeps its square ends, which cover its end pixels.
    const QImage solid = Rasterised(Svg([](PainterCanvas& c) {
      c.MoveTo(10, 20);
      c.LineTo(30, 20);
    }));
    QVERIFY(qGray(solid.pixel(10, 20)) < 128 && qGray(solid.pixel(30, 20)) < 128);
    QVERIFY(qGray(solid.pixel(9, 20)) > 128 && qGray(solid.pixel(31, 20)) > 128);
  }

  void markerShownAndErasedLeavesNothing() {
    const auto marker = [](PainterCanvas& c, bool erased) {
      c.SetBrushClear();
      c.MoveTo(10, 10);
      c.LineTo(40, 10);
      c.SetFontColor(0xFF00FF);
      c.TextOut(36, 2, "o");
      if (erased) {
        c.SetFontColor(0xFFFFFF);
        c.TextOut(36, 2, "o");
      }
      c.LineTo(60, 10);
    };
    const QString gone = Svg([&](PainterCanvas& c) { marker(c, true); });
    QCOMPARE(gone.count("<text"), 0);
    QCOMPARE(PathData(gone), QStringList{"M10.5,10.5 L40.5,10.5 L60.5,10.5"});
    const QString kept = Svg([&](PainterCanvas& c) { marker(c, false); });
    QCOMPARE(kept.count("<text"), 1);
    QCOMPARE(PathData(kept).size(), 2);  // under the marker, then over it
  }

  void segmentClipping() {
    const QRectF box(0, 0, 10, 10);
    QPointF a(-5, 5), b(15, 5);
    QVERIFY(ClipSegment(box, a, b));
    QCOMPARE(a, QPointF(0, 5));
    QCOMPARE(b, QPointF(10, 5));
    QPointF c(-5, -5), d(-1, 20);
    QVERIFY(!ClipSegment(box, c, d));
    QPointF e(2, 2), f(8, 3);
    QVERIFY(ClipSegment(box, e, f));
    QCOMPARE(e, QPointF(2, 2));
    QCOMPARE(f, QPointF(8, 3));
  }
};

QTEST_MAIN(TestPainterCanvas)
#include "tst_paintercanvas.moc"
