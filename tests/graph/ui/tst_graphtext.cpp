// The title and axis-labels dialogs and the label strip they write.
#include <QFrame>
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

#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::Child;
using guitest::CountColour;
using guitest::WhenShown;

namespace {

// Selects the whole field before typing, so the keys replace what the field held. A failed QVERIFY
// returns only from this helper, but the test is still marked failed.
void Type(QDialog& dlg, const char* field, const QString& text) {
  auto* edit = dlg.findChild<QLineEdit*>(field);
  QVERIFY(edit);
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

}  // namespace

class TestGraphText : public QObject {
  Q_OBJECT

  ProblemState s;
  std::unique_ptr<PlotGeometry> g;

 private slots:
  // QtTest runs init before every test slot, so each test starts from default state on a 1920 x
  // 1080 screen and a fresh geometry.
  void init() {
    s = ProblemState();
    s.ProblemMode = '2';
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    ApplyDefaults(s);
    g = std::make_unique<PlotGeometry>(s);
    // The geometry is sized to 1728 x 950, the size the graph window test expects of the real
    // window.
    g->SetUp(1728, 950, 30, 25);
  }

  // The dialog is first used as the Y(t) editor, which leaves a name ("Y=") beside the field.
  // EditGraphTitle must then set its own prompt and clear that name.
  void titleIsCutTo50Characters() {
    TChange1Dlg dlg;
    // A use with a short name beside the field, as the Y(t) editor has.
    WhenShown(dlg, {}, false);
    QVERIFY(!dlg.Ask({"Function Editor", "Enter Y(t)", "Y=", "t"}));
    const QString sixty = QString("0123456789").repeated(6);
    QString prompt, name;
    WhenShown(dlg, [&] {
      prompt = Child<QLabel>(&dlg, "Label1")->text();
      name = Child<QLabel>(&dlg, "Label2")->text();
      Type(dlg, "Edit1", sixty);
    });
    // Sixty characters are typed and EditGraphTitle reports OK; only the first 50 are stored.
    QVERIFY(EditGraphTitle(s, dlg));
    QCOMPARE(QString::fromStdString(s.TitleText), sixty.left(50));
    QCOMPARE(dlg.windowTitle(), QString("Graph Title"));
    QCOMPARE(prompt, QString("Enter a Title"));
    // An empty name shows that the "Y=" of the earlier use did not carry over.
    QCOMPARE(name, QString());
    // Cancel keeps the title; the field shows it on entry.
    QString shown;
    WhenShown(dlg, [&] {
      shown = Child<QLineEdit>(&dlg, "Edit1")->text();
      Type(dlg, "Edit1", "other");
    }, false);
    // The second run is cancelled: false is returned and the stored title is untouched, although
    // "other" was typed.
    QVERIFY(!EditGraphTitle(s, dlg));
    QCOMPARE(shown, sixty.left(50));
    QCOMPARE(QString::fromStdString(s.TitleText), sixty.left(50));
  }

  void titleCutCountsCharactersNotBytes() {
    TChange1Dlg dlg;
    // Sixty letters take 120 bytes in UTF-8, so a cut at 50 bytes would keep only 25 letters.
    const QString text = QString::fromUtf8("\u03b1\u03b2").repeated(30);  // 60 Greek letters
    // Key clicks carry only ASCII: put the text in as a paste would.
    WhenShown(dlg, [&] { Child<QLineEdit>(&dlg, "Edit1")->setText(text); });
    EditGraphTitle(s, dlg);
    // The stored std::string is read back as UTF-8 and must hold the first 50 letters.
    QCOMPARE(QString::fromStdString(s.TitleText), text.left(50));
  }

  void axisLabelsAreAskedInTheRearrangedDomainDialog() {
    TDomainDlg dlg;
    QString heading, label1, label2;
    int bevelWidth = 0;
    WhenShown(dlg, [&] {
      heading = Child<QLabel>(&dlg, "Label3")->text();
      label1 = Child<QLabel>(&dlg, "Label1")->text();
      label2 = Child<QLabel>(&dlg, "Label2")->text();
      bevelWidth = Child<QFrame>(&dlg, "Bevel1")->width();
      Type(dlg, "Edit1", "time in s");
      Type(dlg, "Edit2", "height");
    });
    QVERIFY(EditAxisLabels(s, dlg));
    QCOMPARE(dlg.windowTitle(), QString("Axes Labels"));
    // The dialog's size and bevel width must match these exact values.
    QCOMPARE(dlg.size(), QSize(347, 221));
    QCOMPARE(bevelWidth, 270);
    QCOMPARE(heading, QString("Place labels on the Axes"));
    QCOMPARE(label1, QString("Horizontal"));
    // The spaces on both sides of " Vertical " are part of the expected text.
    QCOMPARE(label2, QString(" Vertical "));
    QCOMPARE(s.HorzLabel, std::string("time in s"));
    QCOMPARE(s.VertLabel, std::string("height"));
  }

  void labelStripWritesTheVerticalLabelUpwards() {
    s.VertLabel = "height";
    TImage strip;
    RebuildLabelStrip(strip, s, *g, 40, s.PaperColor);
    // With GraphTop 95 and GraphBottom 713, the values the window test shows, this is QRect(20,
    // 115, 40, 608).
    QCOMPARE(strip.geometry(), QRect(20, s.GraphTop + 20, 40, s.GraphBottom - s.GraphTop - 10));
    QVERIFY(CountColour(strip.Picture(), s.FontColor) > 20);
    // Every pixel is either font colour or paper colour, so the text is drawn without blended edge
    // pixels.
    QCOMPARE(CountColour(strip.Picture(), s.FontColor) +
                 CountColour(strip.Picture(), s.PaperColor),
             strip.width() * strip.height());
    // Taller than wide: the text runs upwards.
    const QImage& p = strip.Picture();
    // The sentinels start outside the image, so the first ink pixel sets both bounds.
    int top = p.height(), bottom = -1;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (p.pixelColor(x, y) == ToQColor(s.FontColor)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    // The ink spans more than 30 rows of the strip, so the label runs along the strip's height.
    QVERIFY(bottom - top > 30);
  }

  void cancelledLabelsChangeNothing() {
    s.HorzLabel = "x";
    s.VertLabel = "y";
    TDomainDlg dlg;
    QString shown1, shown2;
    WhenShown(dlg, [&] {
      shown1 = Child<QLineEdit>(&dlg, "Edit1")->text();
      shown2 = Child<QLineEdit>(&dlg, "Edit2")->text();
      Type(dlg, "Edit1", "new");
      Type(dlg, "Edit2", "new");
    }, false);
    // Cancel returns false. The fields showed the old labels on entry, and the typed "new" is
    // dropped.
    QVERIFY(!EditAxisLabels(s, dlg));
    QCOMPARE(shown1, QString("x"));
    QCOMPARE(shown2, QString("y"));
    QCOMPARE(s.HorzLabel, std::string("x"));
    QCOMPARE(s.VertLabel, std::string("y"));
  }
};

QTEST_MAIN(TestGraphText)
#include "tst_graphtext.moc"
