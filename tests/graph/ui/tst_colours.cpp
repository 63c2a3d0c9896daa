// The colour form in the real graph window at 1920 x 1080: the fixed curve
// colours, the colour dialog for the others, and what each change redraws.
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/axes.h"
#include "graph/colours.h"
#include "graph/plot.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;
using guitest::WithModal;

namespace {

// Drives the "Drawing Colors" form of a live graph window. Its radio buttons set the curve colour
// directly, and its push buttons open a QColorDialog that Pick answers. Each test then checks
// ProblemState's colour fields, the ColorChanged flag and the graph image's pixels. A Colour holds
// red in its low byte, as shown where picking QColor(255, 0, 0) stores 0x0000FF, which is why
// kBlue is 0xFF0000 and kYellow is 0x00FFFF. Each test starts from a fresh app made in init.
constexpr Colour kYellow = 0x00FFFF;
constexpr Colour kGreen = 0x008000;
constexpr Colour kBlue = 0xFF0000;

}  // namespace

class TestColours : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode) { return guitest::OpenGraphWindow(*app_, mode, 3, /*fast=*/true); }
  TQuelmScrn1* Window() { return app_->QuelmScrn1(); }
  const QImage& Picture() { return Window()->Graph().Image1->Picture(); }
  QWidget* Form() { return guitest::Child<QWidget>(Window(), "ColorForm"); }
  // Uses a real mouse click rather than setChecked, so the form's own click handling runs and
  // updates ProblemState.
  void Radio(int k) {
    const QByteArray name = "RadioButton" + QByteArray::number(k);
    QTest::mouseClick(guitest::Child<QRadioButton>(Form(), name.constData()), Qt::LeftButton,
                      {}, QPoint(8, 13));
  }
  // Presses a button of the form; the colour dialog it opens gets colour
  // (or is cancelled when there is none). Returns the colour it started with.
  QColor Pick(const char* button, std::optional<QColor> colour) {
    // The colour the dialog opens with shows what the form seeded it with, usually the setting's
    // current value.
    QColor start;
    WithModal([&] { guitest::Child<QPushButton>(Form(), button)->click(); },
              [&](QWidget* d) {
                auto* dialog = qobject_cast<QColorDialog*>(d);
                QVERIFY(dialog);
                start = dialog->currentColor();
                if (colour) {
                  dialog->setCurrentColor(*colour);
                  dialog->accept();
                } else {
                  dialog->reject();
                }
              });
    return start;
  }
  // Draws in the current CurveColor, in world units, through the window's drawing context.
  void Line(double h1, double v1, double h2, double v2) {
    PlotMoveTo(Window()->Context(), h1, v1);
    PlotLineTo(Window()->Context(), h2, v2);
  }
  void Save(const QString& name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
      Window()->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
      // The form is saved as a second file only while it is shown.
      if (Form()->isVisible()) Form()->grab().save(QString::fromUtf8(dir) + "/" + name + "_form.png");
    }
  }

 private slots:
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  void formShowsItsColoursBesideTheGraph() {
    QVERIFY(Open('1'));
    guitest::Trigger(Window(), "Colors1");
    QVERIFY(Form()->isVisible());
    QCOMPARE(Form()->windowTitle(), QString("Drawing Colors"));
    QCOMPARE(guitest::Child<QLabel>(Form(), "Label1")->text(), QString(" Graph Color"));
    // The order matters: RadioButton k shows captions[k - 1], in the text colour colours[k - 1].
    const QStringList captions{"Blue", "Green", "Purple", "Red", "Lime", "White (Erase)"};
    const QList<QColor> colours{QColor(0, 0, 255), QColor(0, 128, 0), QColor(128, 0, 128),
                                QColor(255, 0, 0), QColor(0, 255, 0), QColor(255, 255, 255)};
    for (int k = 1; k <= 6; ++k) {
      const QByteArray name = "RadioButton" + QByteArray::number(k);
      auto* r = guitest::Child<QRadioButton>(Form(), name.constData());
      QCOMPARE(r->text(), captions[k - 1]);
      QCOMPARE(r->palette().color(QPalette::WindowText), colours[k - 1]);
      QCOMPARE(r->isChecked(), k == 1);
    }
    const std::pair<const char*, const char*> buttons[] = {
        {"AxesBtn", "Axes Color"}, {"TickBtn", "TickMarks"}, {"FontBtn", "FontColor"},
        {"BackBtn", "BackGround"}, {"DataBtn", "Data"}, {"Others", "Others"},
        {"CloseBtn", "Close"}};
    for (auto [name, caption] : buttons)
      QCOMPARE(guitest::Child<QPushButton>(Form(), name)->text(), QString(caption));
    // The graph window stays usable: no modal dialog.
    QVERIFY(!QApplication::activeModalWidget());
    Save("colours_form");
  }

  void whiteEraseWipesACurveAlongItsPath() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    guitest::Trigger(Window(), "Colors1");
    // Ticks and names are already blue, so the line is measured against this count.
    const int blueBefore = CountColour(Picture(), kBlue);  // ticks and names
    Line(-4, -3, 4, 2);
    QVERIFY(CountColour(Picture(), kBlue) > blueBefore + 100);
    Radio(6);
    QCOMPARE(s.CurveColor, kWhite);
    QVERIFY(s.ColorChanged);
    Line(-4, -3, 4, 2);
    // The white line wipes its own path and may also take tick pixels it crosses, so the count can
    // only fall back to at most blueBefore.
    QVERIFY(CountColour(Picture(), kBlue) <= blueBefore);
    // Choosing it again changes nothing.
    Radio(6);
    // Choosing the radio already checked clears ColorChanged.
    QVERIFY(!s.ColorChanged);
    Radio(2);
    QCOMPARE(s.CurveColor, kGreen);
    QVERIFY(s.ColorChanged);
    // The stored bitmap is kept equal to the shown picture after colour changes.
    QCOMPARE(Window()->Graph().GraphBitmap.Image(), Picture());
  }

  void aYellowBackgroundClearsTheGraphUntilDrawAxes() {
    QVERIFY(Open('2'));
    ProblemState& s = app_->State;
    guitest::Trigger(Window(), "Colors1");
    Line(-4, -3, 4, 2);
    const QColor start = Pick("BackBtn", QColor(255, 255, 0));
    QCOMPARE(start, QColor(255, 255, 255));
    QCOMPARE(s.BackColor, kYellow);
    // Yellow with the fresh canvas's black border; curve, axes, ticks and names gone.
    const QImage& img = Picture();
    // A new background repaints the whole image: every pixel is either background or the black
    // border, so the curve, axes, ticks and names are gone.
    QCOMPARE(CountColour(img, kYellow) + CountColour(img, kBlack), img.width() * img.height());
    QCOMPARE(FromQColor(img.pixelColor(0, 100)), kBlack);
    QCOMPARE(FromQColor(img.pixelColor(100, 100)), kYellow);
    QCOMPARE(Window()->Graph().GraphBitmap.Image(), img);
    Save("colours_yellow_background");
    // White (Erase) is the background now.
    Radio(6);
    // White (Erase) follows the background, so it now draws in yellow.
    QCOMPARE(s.CurveColor, kYellow);
    Radio(1);
    guitest::Trigger(Window(), "DrawAxes1");
    QVERIFY(CountColour(Picture(), s.AxesColor) > 100);
    QVERIFY(CountColour(Picture(), s.TickColor) > 50);
    // Names stand on boxes of the background.
    const PixelPoint b = Window()->Graph().Geometry.WorldToImage(0, s.VertMax);
    // The 30 x 30 area at the top of the vertical axis holds the name on a background-coloured
    // box, so no white shows there.
    QCOMPARE(CountColour(Picture(), kWhite, QRect(b.x, b.y, 30, 30)), 0);
    // Clear Screen gives white paper again; the background setting stays.
    guitest::Trigger(Window(), "ClearScreen1");
    // Clear Screen paints white paper even though BackColor stays yellow.
    QCOMPARE(FromQColor(Picture().pixelColor(100, 100)), kWhite);
    QCOMPARE(s.BackColor, kYellow);
  }

  // The data's markers take the data colour the form picks, where they stood.
  void theDataColourRecoloursTheMarkers() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    // Five samples of X1 at t = -4..4, shown as markers when the screen is cleared.
    s.Data.T = {-4, -2, 0, 2, 4};
    s.Data.Has[1] = true;
    s.Data.X[1] = {-3, -1, 0.5, 2, 3};
    guitest::Trigger(Window(), "ClearScreen1");
    const int marked = CountColour(Picture(), kDefaultDataColour);
    // The count must exceed 5 * 12, an average of more than 12 marker pixels per sample.
    QVERIFY(marked > 5 * 12);
    guitest::Trigger(Window(), "Colors1");
    QCOMPARE(Pick("DataBtn", QColor(0, 128, 0)), QColor(0xD0, 0x60, 0x00));
    QCOMPARE(s.DataColor, kGreen);
    QCOMPARE(CountColour(Picture(), kDefaultDataColour), 0);
    // Markers are repainted where they stood, so green replaces the data colour pixel for pixel.
    QCOMPARE(CountColour(Picture(), kGreen), marked);
    Save("colours_data");
  }

  void cancellingTheColourDialogChangesNothing() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    guitest::Trigger(Window(), "Colors1");
    const QImage shown = Picture();
    // ColorChanged is set true on purpose to show that Cancel resets it to false.
    s.ColorChanged = true;
    QCOMPARE(Pick("BackBtn", std::nullopt), QColor(255, 255, 255));
    QCOMPARE(s.BackColor, kWhite);
    QVERIFY(!s.ColorChanged);
    QCOMPARE(Picture(), shown);
    // The same colour again counts as no change.
    QCOMPARE(Pick("Others", QColor(0, 0, 255)), QColor(0, 0, 255));
    QVERIFY(!s.ColorChanged);
    QCOMPARE(Pick("Others", QColor(255, 0, 0)), QColor(0, 0, 255));
    QVERIFY(s.ColorChanged);
    QCOMPARE(s.CurveColor, Colour{0x0000FF});
    // The form's buttons are not told about it.
    QVERIFY(guitest::Child<QRadioButton>(Form(), "RadioButton1")->isChecked());
  }

  void axesTicksAndTextTakeTheirNewColours() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    s.TitleText = "Van der Pol";
    w->ShowTitle();
    guitest::Trigger(w, "Colors1");
    QCOMPARE(Pick("AxesBtn", QColor(0, 128, 0)), QColor(255, 0, 255));
    QCOMPARE(s.AxesColor, kGreen);
    QCOMPARE(CountColour(Picture(), 0xFF00FF), 0);
    QVERIFY(CountColour(Picture(), kGreen) > 100);

    Pick("TickBtn", QColor(255, 0, 0));
    QCOMPARE(s.TickColor, Colour{0x0000FF});
    const PixelPoint o = w->Graph().Geometry.WorldToImage(0, 0);
    const int px = w->Graph().Geometry.WorldToImage(HorzTick(s, 2), s.VertMin).x;
    // The tick at HorzTick(s, 2) has its top pixel three rows above the zero line, now in the new
    // tick colour.
    QCOMPARE(FromQColor(Picture().pixelColor(px, o.y - 3)), Colour{0x0000FF});

    Pick("FontBtn", QColor(128, 0, 128));
    QCOMPARE(s.FontColor, Colour{0x800080});
    // The 40 x 30 area right of the vertical axis's top holds its name in the new font colour.
    QVERIFY(CountColour(Picture(), 0x800080, QRect(o.x, 0, 40, 30)) > 10);
    auto* title = guitest::Child<QLabel>(w, "Panel2");
    QCOMPARE(title->palette().color(QPalette::WindowText), QColor(128, 0, 128));
    QCOMPARE(title->text(), QString("Van der Pol"));
    QCOMPARE(guitest::Child<QLabel>(w, "Panel9")->palette().color(QPalette::WindowText),
             QColor(128, 0, 128));
    // The frame numbers on the window canvas follow at once.
    const QImage client = guitest::Child<QWidget>(w, "Client")->grab().toImage();
    const PixelPoint bottom = w->Graph().Geometry.WorldToForm(HorzTick(s, 4), s.VertMin);
    // The bottom-edge number under tick 4 is painted on the Client widget, not the graph image, so
    // the grab checks the window itself.
    QVERIFY(CountColour(client, 0x800080, QRect(bottom.x - 25, bottom.y + 7, 50, 22)) > 10);
    Save("colours_axes_ticks_font");

    guitest::Child<QPushButton>(Form(), "CloseBtn")->click();
    QVERIFY(!Form()->isVisible());
    QCOMPARE(w->Graph().GraphBitmap.Image(), Picture());
  }

  void theDialogOffersTheCustomColoursInOrder() {
    QVERIFY(Open('1'));
    guitest::Trigger(Window(), "Colors1");
    // Compares only as many slots as both the dialog and kCustomColors have, and needs at least
    // 16.
    const int shown = std::min<int>(QColorDialog::customCount(), int(kCustomColors.size()));
    QVERIFY(shown >= 16);
    for (int i = 0; i < shown; ++i) QCOMPARE(QColorDialog::customColor(i), ToQColor(kCustomColors[i]));
    QCOMPARE(QColorDialog::customColor(9), QColor(255, 0, 0));
  }

  void aModeChoiceBringsTheDefaultsBack() {
    QVERIFY(Open('2'));
    ProblemState& s = app_->State;
    guitest::Trigger(Window(), "Colors1");
    Radio(4);
    Pick("AxesBtn", QColor(0, 0, 0));
    Pick("BackBtn", QColor(255, 255, 0));
    // Choosing the mode again resets the curve, axes and background colours, undoing the red
    // curve, black axes and yellow background picked above.
    QVERIFY(Open('2'));
    QCOMPARE(s.CurveColor, kBlue);
    QCOMPARE(s.AxesColor, Colour{0xFF00FF});
    QCOMPARE(s.BackColor, kWhite);
    // Fuchsia zero axes, everything else blue on white.
    const QImage& img = Picture();
    const int known = CountColour(img, kWhite) + CountColour(img, kBlack) +
                      CountColour(img, 0xFF00FF) + CountColour(img, kBlue);
    // Every pixel is one of the four expected colours, so nothing drawn before the reset survives.
    QCOMPARE(known, img.width() * img.height());
    QVERIFY(CountColour(img, 0xFF00FF) > 100);
  }
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
