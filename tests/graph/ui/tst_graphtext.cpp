// The title and axis-labels dialogs and the label strip they write.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "base/problemstate.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "graph/plotgeometry.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"

#include "support/guitest.h"

using guitest::WhenShown;

namespace {

void Type(QDialog& dlg, const char* field, const QString& text) {
  auto* edit = dlg.findChild<QLineEdit*>(field);
  QVERIFY(edit);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

int Ink(const QImage& img, Colour c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += FromQColor(img.pixelColor(x, y)) == c;
  return n;
}

}  // namespace

class TestGraphText : public QObject {
  Q_OBJECT

  ProblemState s;
  std::unique_ptr<PlotGeometry> g;

 private slots:
  void init() {
    s = ProblemState();
    s.ProblemMode = '2';
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    ApplyDefaults(s);
    g = std::make_unique<PlotGeometry>(s);
    g->SetUp(1728, 950, 30, 25);
  }

  void titleIsCutTo50Characters() {
    TChange1Dlg dlg;
    dlg.Label2->setText("Y=");
    const QString sixty = QString("0123456789").repeated(6);
    WhenShown(dlg, [&] { Type(dlg, "Edit1", sixty); });
    EditGraphTitle(s, dlg);
    QCOMPARE(QString::fromStdString(s.TitleText), sixty.left(50));
    QCOMPARE(dlg.windowTitle(), QString("Graph Title"));
    QCOMPARE(dlg.Label1->text(), QString("Enter a Title"));
    QCOMPARE(dlg.Label2->text(), QString());
    // Cancel keeps the title; the field shows it on entry.
    QString shown;
    WhenShown(dlg, [&] {
      shown = dlg.Edit1->text();
      Type(dlg, "Edit1", "other");
    }, false);
    EditGraphTitle(s, dlg);
    QCOMPARE(shown, sixty.left(50));
    QCOMPARE(QString::fromStdString(s.TitleText), sixty.left(50));
  }

  void titleCutCountsCharactersNotBytes() {
    TChange1Dlg dlg;
    const QString text = QString::fromUtf8("\u03b1\u03b2").repeated(30);  // 60 Greek letters
    // Key clicks carry only ASCII: put the text in as a paste would.
    WhenShown(dlg, [&] { dlg.Edit1->setText(text); });
    EditGraphTitle(s, dlg);
    QCOMPARE(QString::fromStdString(s.TitleText), text.left(50));
  }

  void axisLabelsGoToThePanelAndTheStrip() {
    TDomainDlg dlg;
    TImage strip;
    QLabel panel9;
    WhenShown(dlg, [&] {
      Type(dlg, "Edit1", "time in s");
      Type(dlg, "Edit2", "height");
    });
    EditAxisLabels(s, dlg, strip, panel9, *g);
    QCOMPARE(dlg.windowTitle(), QString("Axes Labels"));
    QCOMPARE(dlg.size(), QSize(347, 221));
    QCOMPARE(dlg.Bevel1->width(), 270);
    QCOMPARE(dlg.Label3->text(), QString("Place labels on the Axes"));
    QCOMPARE(dlg.Label1->text(), QString("Horizontal"));
    QCOMPARE(dlg.Label2->text(), QString(" Vertical "));
    QCOMPARE(s.HorzLabel, std::string("time in s"));
    QCOMPARE(s.VertLabel, std::string("height"));
    QCOMPARE(panel9.text(), QString("time in s"));
    QCOMPARE(panel9.palette().color(QPalette::WindowText), ToQColor(s.FontColor));
    QCOMPARE(panel9.font().pointSize(), s.FontSize);
    QCOMPARE(strip.geometry(), QRect(20, s.GraphTop + 20, 40, s.GraphBottom - s.GraphTop - 10));
    QVERIFY(Ink(strip.Picture(), s.FontColor) > 20);
    QCOMPARE(Ink(strip.Picture(), s.FontColor) + Ink(strip.Picture(), s.PaperColor),
             strip.width() * strip.height());
  }

  void cancelledLabelsChangeNothing() {
    s.HorzLabel = "x";
    s.VertLabel = "y";
    TDomainDlg dlg;
    TImage strip;
    strip.resize(35, 100);
    strip.Canvas().SetBrushColor(0x00FFFF);
    strip.Canvas().Rectangle(0, 0, 35, 100);
    const QImage before = strip.Picture().copy();
    QLabel panel9("x");
    QString shown1, shown2;
    WhenShown(dlg, [&] {
      shown1 = dlg.Edit1->text();
      shown2 = dlg.Edit2->text();
      Type(dlg, "Edit1", "new");
      Type(dlg, "Edit2", "new");
    }, false);
    EditAxisLabels(s, dlg, strip, panel9, *g);
    QCOMPARE(shown1, QString("x"));
    QCOMPARE(shown2, QString("y"));
    QCOMPARE(s.HorzLabel, std::string("x"));
    QCOMPARE(s.VertLabel, std::string("y"));
    QCOMPARE(strip.Picture(), before);
    QCOMPARE(strip.size(), QSize(35, 100));
    QCOMPARE(panel9.text(), QString("x"));
  }
};

QTEST_MAIN(TestGraphText)
#include "tst_graphtext.moc"
