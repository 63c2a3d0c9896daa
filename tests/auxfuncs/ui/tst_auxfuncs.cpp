// Y(t) and Z(t) in the real graph window at 1920 x 1080: the editors, the
// previous functions, the drawings and what they leave in the problem.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>
#include <cmath>
#include <numbers>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "auxfuncs/ui/tzform.h"
#include "auxfuncs/yfunction.h"
#include "auxfuncs/zfunction.h"
#include "base/problemstate.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"
#include "solver/solverun.h"
#include "support/guitest.h"
#include "support/modalscript.h"

using guitest::Child;
using guitest::Press;
using guitest::WithModal;

namespace {

// Colour values in the packing that FromQColor and ToQColor convert, so each test compares them
// only with converted pixels or converted colours, never with a raw QColor.
constexpr Colour kBlue = 0xFF0000, kRed = 0x0000FF, kGreen = 0x008000;

// Replaces the whole field rather than appending: selectAll makes the typed keys overwrite the old
// text, and for an empty answer a Delete key clears the selection, because typing an empty string
// would leave the old text in place.
void Type(QWidget* w, const char* field, const QString& text) {
  auto* edit = Child<QLineEdit>(w, field);
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  else QTest::keyClicks(edit, text);
}

// Gives an empty string when the modal is not a message box, so a test comparing the text fails on
// the comparison instead of dereferencing null.
QString MessageOf(QWidget* box) {
  auto* m = qobject_cast<QMessageBox*>(box);
  return m ? m->text() : QString();
}

}  // namespace

// Each slot gets a fresh QuelmApp from init and loses it in cleanup, so no problem state, history
// or open Z editor carries over from one test to the next.
class TestAuxFuncs : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  // The main window must be shown before guitest::Choose picks the mode; the returned graph window
  // is the one the chosen problem opened.
  TQuelmScrn1* Open(char mode) {
    app_->Main()->show();
    guitest::Choose(*app_, mode);
    TQuelmScrn1* w = app_->QuelmScrn1();
    Child<QSlider>(w, "TrackBar1")->setValue(3);  // no draw delay
    return w;
  }
  TQuelmScrn1* Window() const { return app_->QuelmScrn1(); }
  ProblemState& S() { return app_->State; }
  // copy() gives a deep copy, so an image taken before a drawing keeps its pixels after the window
  // draws on its own picture.
  QImage Picture() const { return Window()->Graph().Image1->Picture().copy(); }
  // Whether the picture holds colour c within a pixel of the world point.
  bool Near(const QImage& img, double h, double v, Colour c) const {
    // Checks the 3 x 3 block around the mapped pixel, so a 2-pixel pen or a rounding of one pixel
    // still counts; valid() skips neighbours off the image at its edges.
    const PixelPoint p = Window()->Graph().Geometry.WorldToImage(h, v);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (img.valid(p.x + dx, p.y + dy) && FromQColor(img.pixelColor(p.x + dx, p.y + dy)) == c)
          return true;
    return false;
  }
  // Pixels that turned to colour c in the columns of h1 .. h2.
  int Turned(const QImage& before, const QImage& after, double h1, double h2, Colour c) const {
    // Counts only pixels that both changed and ended in c, so axes or ticks already in that colour
    // do not count; the column range is clamped to the image, so h1 or h2 may lie off-screen.
    const int x1 = Window()->Graph().Geometry.WorldToImage(h1, 0).x;
    const int x2 = Window()->Graph().Geometry.WorldToImage(h2, 0).x;
    int n = 0;
    for (int x = std::max(x1, 0); x <= std::min(x2, after.width() - 1); ++x)
      for (int y = 0; y < after.height(); ++y)
        n += FromQColor(after.pixelColor(x, y)) == c && before.pixelColor(x, y) != after.pixelColor(x, y);
    return n;
  }
  // Y(t) through its editor.
  void EditY(const QString& text) {
    // Opens the Y(t) editor through its menu action, replaces the text and confirms with OK.
    WithModal([&] { guitest::Trigger(Window(), "Func1"); },
              [&](QWidget* d) {
                Type(d, "Edit1", text);
                Press(d, "OKBtn");
              });
  }
  // The Z(t) editor: a window of its own beside the graph window.
  TZForm* ZForm() const {
    // The Z editor is modeless, so it is found among the top-level windows by type rather than
    // through WithModal; null means it has not been created yet.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* z = qobject_cast<TZForm*>(w)) return z;
    return nullptr;
  }
  void SetZ(const QString& z1, const QString& z2, const QString& period, const QString& cut) {
    // The fields are, in order, Z1, Z2, the period and the cut; OK is clicked with the mouse
    // because the form is not driven as a modal.
    guitest::Trigger(Window(), "EditZ");
    TZForm* z = ZForm();
    QVERIFY(z && z->isVisible());
    Type(z, "Edit1", z1);
    Type(z, "Edit2", z2);
    Type(z, "Edit3", period);
    Type(z, "Edit4", cut);
    QTest::mouseClick(Child<QPushButton>(z, "OKBtn"), Qt::LeftButton);
  }

 private slots:
  // Each test calls Open itself, so windows are shown only after a mode is chosen.
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The editor comes up at its own place and sizes; the next use of the
  // shared dialog is centred at the usual size again.
  void yEditorTextsPlaceAndSizes() {
    Open('1');
    QString caption, prompt, name, text, selected;
    QPoint place;
    int width = 0, editWidth = 0;
    WithModal([&] { guitest::Trigger(Window(), "Func1"); },
              [&](QWidget* d) {
                caption = d->windowTitle();
                prompt = Child<QLabel>(d, "Label1")->text();
                name = Child<QLabel>(d, "Label2")->text();
                auto* edit = Child<QLineEdit>(d, "Edit1");
                text = edit->text();
                selected = edit->selectedText();
                place = d->pos();
                width = d->width();
                editWidth = edit->width();
                Type(d, "Edit1", "1/(t-2)");
                Press(d, "OKBtn");
              });
    QCOMPARE(caption, QString("Function Editor"));
    QCOMPARE(prompt, QString("Edit your function of t"));
    QCOMPARE(name, QString("Y="));
    QCOMPARE(text, QString("0"));
    QCOMPARE(selected, QString("0"));
    QCOMPARE(place, QPoint(74, 321));
    QCOMPARE(width, 321);
    QCOMPARE(editWidth, 273);
    QCOMPARE(QString::fromStdString(S().YText.str()), QString("1/(t-2)"));
    QVERIFY(S().YTextChanged);

    // The step-size command opens the same editor; Cancel leaves the step size as it was, and only
    // the place and width are read, to show they were reset.
    WithModal([&] { guitest::Trigger(Window(), "Stepsize1"); },
              [&](QWidget* d) {
                place = d->pos();
                width = d->width();
                Press(d, "CancelBtn");
              });
    QCOMPARE(width, 400);
    QVERIFY(place != QPoint(74, 321));
  }

  void yEditorAnswers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changed");
    // Row data: only a typed and confirmed text sets YTextChanged; an empty answer becomes "0"
    // unchanged, and Cancel keeps the default "0".
    QTest::newRow("typed") << "T^2" << true << "T^2" << true;
    QTest::newRow("empty is 0") << "" << true << "0" << false;
    QTest::newRow("cancel") << "T^2" << false << "0" << false;
  }
  void yEditorAnswers() {
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(bool, changed);
    Open('2');
    WithModal([&] { guitest::Trigger(Window(), "Func1"); },
              [&](QWidget* d) {
                Type(d, "Edit1", typed);
                Press(d, ok ? "OKBtn" : "CancelBtn");
              });
    QCOMPARE(QString::fromStdString(S().YText.str()), text);
    QCOMPARE(S().YTextChanged, changed);
  }

  // Changed, then confirmed again unchanged: the drawing does not enter it.
  void anUnchangedConfirmationKeepsItOutOfTheHistory() {
    // T^2 is stored first, then a second OK with no edit clears YTextChanged, so DrawY leaves the
    // history's first entry at "0"; 52 rows is the count a default-domain Y drawing lists, as in
    // drawYJumpsOverThePole.
    Open('1');
    EditY("T^2");
    QVERIFY(S().YTextChanged);
    WithModal([&] { guitest::Trigger(Window(), "Func1"); }, [&](QWidget* d) { Press(d, "OKBtn"); });
    QVERIFY(!S().YTextChanged);
    guitest::Trigger(Window(), "DrawY");
    QCOMPARE(S().YHistory[1].Text.str(), std::string("0"));
    QCOMPARE(S().FunctionRows.Count(), 52);
  }

  // Worked values of 1/(T-2): t = 1.5 gives -2, t = 3 gives 1 and t = 4 gives 0.5, all drawn; no
  // pixel turns blue between t = 1.92 and 2.18, so no vertical line joins the branches across the
  // pole at t = 2.
  void drawYJumpsOverThePole() {
    Open('1');
    EditY("1/(T-2)");
    const QImage before = Picture();
    guitest::Trigger(Window(), "DrawY");
    const QImage after = Picture();
    QVERIFY(Near(after, 1.5, -2, kBlue));
    QVERIFY(Near(after, 3, 1, kBlue));
    QVERIFY(Near(after, 4, 0.5, kBlue));
    QCOMPARE(Turned(before, after, 1.92, 2.18, kBlue), 0);
    QCOMPARE(S().FunctionRows.Count(), 52);
    QVERIFY(S().HasDrawn);
    QVERIFY(!S().ContinueDrawing);
    QVERIFY(!Window()->Running());
    QVERIFY(Child<QPushButton>(Window(), "DrawBtn")->isHidden());
    QCOMPARE(S().YHistory[1].Text.str(), std::string("1/(T-2)"));
    QCOMPARE(S().YHistory[2].Text.str(), std::string("0"));
  }

  // In mode 2 the horizontal axis is x1 rather than t, so DrawY must refuse; two answerers are
  // given, yet only one modal comes up, which proves no editor follows the message.
  void drawYWantsTAcross() {
    Open('2');
    const QImage before = Picture();
    QString shown;
    // The message alone: no editor after it.
    const int modals = guitest::AnswerModals([&] { guitest::Trigger(Window(), "DrawY"); },
                                             {[&](QWidget* m) { shown = MessageOf(m); }, [](QWidget*) {}});
    QCOMPARE(modals, 1);
    QCOMPARE(shown, QString("The Horizontal axis must be t"));
    QVERIFY(!S().HasDrawn);
    QCOMPARE(S().FunctionRows.Count(), 1);  // the placeholder
    QCOMPARE(Picture(), before);
  }

  // "1+" is accepted by the editor but fails when DrawY evaluates it; the editor then reopens with
  // the error prompt and the bad text, and Cancel leaves the history's first entry at "0".
  void aFormulaErrorReopensTheEditor() {
    Open('1');
    EditY("1+");
    QString prompt, text;
    WithModal([&] { guitest::Trigger(Window(), "DrawY"); },
              [&](QWidget* d) {
                prompt = Child<QLabel>(d, "Label1")->text();
                text = Child<QLineEdit>(d, "Edit1")->text();
                Press(d, "CancelBtn");
              });
    QCOMPARE(prompt, QString("ERROR...Check your Function"));
    QCOMPARE(text, QString("1+"));
    QVERIFY(S().EvalFailed);
    QCOMPARE(S().YHistory[1].Text.str(), std::string("0"));
    QCOMPARE(S().FunctionRows.Count(), 0);
  }

  // The history is indexed from 1, so slot 0 stays empty; each radio button shows its text in the
  // colour it was drawn with.
  void previousFunctionsInTheirColours() {
    Open('1');
    const FuncRec history[6] = {{}, {"T^2", kRed}, {"T", kGreen}, {"SIN(T)", kBlue},
                                {"4", kRed}, {"5", kGreen}};
    for (int k = 1; k <= 5; ++k) S().YHistory[k] = history[k];
    QStringList texts;
    QList<QColor> colours;
    bool firstChecked = false;
    QString caption;
    WithModal([&] { guitest::Trigger(Window(), "PreviousFunctions1"); },
              [&](QWidget* d) {
                caption = d->windowTitle();
                firstChecked = Child<QRadioButton>(d, "RadioButton1")->isChecked();
                for (int k = 1; k <= 5; ++k) {
                  auto* b = Child<QRadioButton>(d, qPrintable(QString("RadioButton%1").arg(k)));
                  texts << b->text();
                  colours << b->palette().color(QPalette::WindowText);
                }
                // Choosing the second entry recalls T in green: it moves to the front, T^2 shifts
                // to slot 2, the old T stays in slot 3 and the old fifth entry "5" falls off, so
                // slot 5 holds "4".
                QTest::mouseClick(Child<QRadioButton>(d, "RadioButton2"), Qt::LeftButton,
                                  Qt::NoModifier, QPoint(5, 12));
                Press(d, "OKBtn");
              });
    QCOMPARE(caption, QString("  Previous Functions"));
    QVERIFY(firstChecked);
    QCOMPARE(texts, QStringList({"T^2", "T", "SIN(T)", "4", "5"}));
    QCOMPARE(colours[0], ToQColor(kRed));
    QCOMPARE(colours[1], ToQColor(kGreen));
    QCOMPARE(colours[2], ToQColor(kBlue));
    QCOMPARE(S().PrevFuncChoice, 2);
    QCOMPARE(S().YText.str(), std::string("T"));
    QCOMPARE(S().CurveColor, kGreen);
    QCOMPARE(S().YHistory[1].Text.str(), std::string("T"));
    QCOMPARE(S().YHistory[2].Text.str(), std::string("T^2"));
    QCOMPARE(S().YHistory[3].Text.str(), std::string("T"));
    QCOMPARE(S().YHistory[5].Text.str(), std::string("4"));
    QVERIFY(!S().YTextChanged);
    // Nothing is drawn until Draw: then in the recalled colour.
    const QImage before = Picture();
    guitest::Trigger(Window(), "DrawY");
    QVERIFY(Near(Picture(), 2, 2, kGreen));
    QVERIFY(!Near(before, 2, 2, kGreen));
  }

  // The same function drawn again in a new colour takes that colour in the history.
  void aRedrawInANewColour() {
    // After a first DrawY, slot 1 holds T in blue; redrawing the same text after a colour change
    // recolours slot 1 rather than pushing a second entry, so slot 2 is still "0".
    Open('1');
    EditY("T");
    guitest::Trigger(Window(), "DrawY");
    QCOMPARE(S().YHistory[1].Color, kBlue);
    S().CurveColor = kRed;  // as the colours form leaves it
    S().ColorChanged = true;
    guitest::Trigger(Window(), "DrawY");
    QCOMPARE(S().YHistory[1].Text.str(), std::string("T"));
    QCOMPARE(S().YHistory[1].Color, kRed);
    QCOMPARE(S().YHistory[2].Text.str(), std::string("0"));
    QVERIFY(Near(Picture(), 2, 2, kRed));
  }

  // The Z editor opens modeless beside an enabled graph window, at a fixed size since its minimum
  // and maximum sizes match; the defaults are Z1 = 2, Z2 = 0, period 6 and cut 0.5.
  void zEditorShowsTheProblemBesideItsSamples() {
    Open('1');
    guitest::Trigger(Window(), "EditZ");
    TZForm* z = ZForm();
    QVERIFY(z);
    QVERIFY(z->isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(Window()->isEnabled());
    QCOMPARE(z->windowTitle(), QString("Editor For Z(t)..with  2 Samples"));
    QCOMPARE(z->minimumSize(), z->maximumSize());
    QCOMPARE(Child<QLineEdit>(z, "Edit1")->text(), QString("2"));
    QCOMPARE(Child<QLineEdit>(z, "Edit2")->text(), QString("0"));
    QCOMPARE(Child<QLineEdit>(z, "Edit3")->text(), QString(" 6.00000"));
    QCOMPARE(Child<QLineEdit>(z, "Edit4")->text(), QString(" 0.50000"));
    const char* labels[] = {"Z1(t) = t/2", "Z2(t) = 2", "Cut=5", "Period = 8", "Z1(t) = -2",
                            "Z2(t) = (t-2)/3", "Cut = 2", "Period = 8"};
    for (int i = 0; i < 8; ++i)
      QCOMPARE(Child<QLabel>(z, qPrintable(QString("Label%1").arg(5 + i)))->text(), QString(labels[i]));
    QCOMPARE(Child<QLabel>(z, "Label13")->text(),
             QString("NOTE:  Z2(t) must be written as a function of (t-Cut),  like  Z2(t) = (t-2)/3  above"));
    // The two sample images are checked at fixed pixels for their colours, and at least 20 lime
    // pixels must lie in rows 63 to 89 of the first one.
    const QImage one = Child<TImage>(z, "ZImage1")->Picture();
    const QImage two = Child<TImage>(z, "ZImage2")->Picture();
    QCOMPARE(one.size(), QSize(178, 90));
    QCOMPARE(FromQColor(one.pixelColor(0, 0)), Colour(0x0000FF));
    QCOMPARE(FromQColor(one.pixelColor(12, 60)), Colour(0x00FFFF));
    QCOMPARE(FromQColor(one.pixelColor(56, 40)), Colour(0x00FFFF));
    QCOMPARE(FromQColor(one.pixelColor(40, 60)), Colour(0x0000FF));
    QCOMPARE(FromQColor(one.pixelColor(150, 85)), Colour(0x808000));
    QCOMPARE(FromQColor(two.pixelColor(110, 25)), Colour(0x00FFFF));
    QCOMPARE(FromQColor(two.pixelColor(177, 45)), Colour(0x808000));
    // Lime text under the axis.
    int lime = 0;
    for (int y = 63; y < 90; ++y)
      for (int x = 0; x < 178; ++x) lime += FromQColor(one.pixelColor(x, y)) == 0x00FF00;
    QVERIFY(lime > 20);
  }

  // Period 8 with cut 5 is kept as typed; a period of 4 under cut 5 pulls the cut down to 4; then
  // period -1 with cut 9 is refused and both stay at 4 with no message box.
  void zEditorOkAndCancel() {
    Open('1');
    SetZ("T/2", "2", "8", "5");
    QVERIFY(!ZForm()->isVisible());
    QCOMPARE(S().ZText1.str(), std::string("T/2"));
    QCOMPARE(S().ZText2.str(), std::string("2"));
    QCOMPARE(S().ZPeriod, 8.0);
    QCOMPARE(S().ZSwitch, 5.0);
    // A lower period under the cut: the cut comes down to it.
    SetZ("T/2", "2", "4", "5");
    QCOMPARE(S().ZPeriod, 4.0);
    QCOMPARE(S().ZSwitch, 4.0);
    // Rejected period and cut stay as they were, silently.
    SetZ("T/2", "2", "-1", "9");
    QCOMPARE(S().ZPeriod, 4.0);
    QCOMPARE(S().ZSwitch, 4.0);
    QVERIFY(!QApplication::activeModalWidget());
    // Cancel drops the typed "99", and reopening shows the stored values again, with the period
    // formatted as " 4.00000".
    guitest::Trigger(Window(), "EditZ");
    Type(ZForm(), "Edit1", "99");
    QTest::mouseClick(Child<QPushButton>(ZForm(), "CancelBtn"), Qt::LeftButton);
    QVERIFY(!ZForm()->isVisible());
    QCOMPARE(S().ZText1.str(), std::string("T/2"));
    guitest::Trigger(Window(), "EditZ");
    QCOMPARE(Child<QLineEdit>(ZForm(), "Edit1")->text(), QString("T/2"));
    QCOMPARE(Child<QLineEdit>(ZForm(), "Edit3")->text(), QString(" 4.00000"));
  }

  // While a drawing runs, a formula of Z may be in use: OK waits.
  void zEditorOkWaitsForTheDrawing() {
    // SetDrawing(true) stands for a running drawing: OK then stores nothing and the form stays
    // open, and the same click succeeds once drawing is off.
    Open('1');
    guitest::Trigger(Window(), "EditZ");
    Type(ZForm(), "Edit1", "T");
    Window()->SetDrawing(true);
    QTest::mouseClick(Child<QPushButton>(ZForm(), "OKBtn"), Qt::LeftButton);
    QCOMPARE(S().ZText1.str(), std::string("2"));
    QVERIFY(ZForm()->isVisible());
    Window()->SetDrawing(false);
    QTest::mouseClick(Child<QPushButton>(ZForm(), "OKBtn"), Qt::LeftButton);
    QCOMPARE(S().ZText1.str(), std::string("T"));
  }

  // With the defaults, Z is 2 up to the cut at t = 0.5 and 0 after it, so t = 0.25 is drawn at 2,
  // while t = 3 is drawn at 0 and not at 2; HasDrawn stays false because a Z drawing lists no
  // rows.
  void drawZDrawsThePulses() {
    Open('1');
    const QImage before = Picture();
    guitest::Trigger(Window(), "DrawZ");
    const QImage after = Picture();
    QVERIFY(Near(after, 0.25, 2, kBlue));
    QVERIFY(Near(after, 3, 0, kBlue));
    QVERIFY(!Near(after, 3, 2, kBlue));
    QVERIFY(S().GraphDrawn);
    QVERIFY(!S().HasDrawn);  // nothing listed
    QVERIFY(!S().NoDelay);
    QVERIFY(!S().ContinueDrawing);
    QVERIFY(Child<QPushButton>(Window(), "DrawBtn")->isHidden());
    QVERIFY(before != after);
  }

  // LN(T-1) parses but has no value for t up to 1, so it fails while being evaluated rather than
  // while being parsed; mode 2 fails earlier, on the axis.
  void drawZReportsWhatStopsIt_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<QString>("z2");
    QTest::addColumn<QString>("message");
    QTest::newRow("syntax error") << '1' << "1+" << "ERROR..check Zn(t)";
    QTest::newRow("no value") << '1' << "LN(T-1)" << "ERROR..check Zn(t)";
    QTest::newRow("t not across") << '2' << "0" << "The Horizontal axis must be t";
  }
  void drawZReportsWhatStopsIt() {
    QFETCH(char, mode);
    QFETCH(QString, z2);
    QFETCH(QString, message);
    Open(mode);
    S().ZText2 = z2.toStdString();
    QString shown;
    WithModal([&] { guitest::Trigger(Window(), "DrawZ"); }, [&](QWidget* m) { shown = MessageOf(m); });
    QCOMPARE(shown, message);
    QVERIFY(!Window()->Running());
    QVERIFY(!S().NoDelay);
  }

  // A drawing whose domain needs more samples than the bound draws that
  // many at the fastest speed and says so, as a run that fills the store.
  void drawingsStopAtTheirBound_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("rows");
    QTest::newRow("Y(t)") << "DrawY" << QString(kStoreFullMessage) << kMaxYSteps + 1;
    QTest::newRow("Z(t)") << "DrawZ" << QString(kZTooManyMessage) << 1;
  }
  // TEnd 1e9 with a period of 1e-300 asks for far more samples than either bound; Y lists
  // kMaxYSteps + 1 rows, Z lists 1, and both show their message.
  void drawingsStopAtTheirBound() {
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(int, rows);
    Open('1');
    S().TEnd = 1e9;
    S().ZPeriod = 1e-300;
    S().ZSwitch = 0;
    QString shown;
    WithModal([&] { guitest::Trigger(Window(), action.toLatin1().constData()); },
              [&](QWidget* m) { shown = MessageOf(m); });
    // The message constants separate lines with '\r', while the message box text shows them with
    // '\n'.
    QCOMPARE(shown, message.replace('\r', '\n'));
    QCOMPARE(S().FunctionRows.Count(), rows);
    QVERIFY(!Window()->Running());
  }

  // The help text's half-sine: cut 3, period 6; an equation that uses Z
  // follows the rectified wave, x' = -x + |sin(pi t / 3)|.
  void theHalfSineDrivesAnEquation() {
    // A cut of 3 and a period of 6 give a rectified sine: t = 1.5 gives sin(pi/2) = 1, t = 4.5
    // gives sin(pi*1.5/3) = 1 from Z2, and t = 3 gives 0, so the wave never reaches -1.
    Open('1');
    SetZ("SIN(P*T/3)", "SIN(P*(T-3)/3)", "6", "3");
    guitest::Trigger(Window(), "DrawZ");
    const QImage wave = Picture();
    QVERIFY(Near(wave, 1.5, 1, kBlue));
    QVERIFY(Near(wave, 4.5, 1, kBlue));
    QVERIFY(Near(wave, 3, 0, kBlue));
    QVERIFY(!Near(wave, 4.5, -1, kBlue));

    // Column 2 of the solution is x1 and row 51 is t = 5; the reference integral assumes x1 starts
    // at 0, and the 2e-3 tolerance leaves room for the solver's error at step 0.1 against the
    // 200000-point midpoint sum.
    S().EqnText[1] = "-X1+Z(T)";
    Child<QPushButton>(Window(), "Draw2Btn")->click();
    QCOMPARE(S().SolutionRows.Count(), 51);
    // x(5) = integral of exp(s - 5) |sin(pi s / 3)| ds over 0 .. 5, by the midpoint rule.
    double x5 = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
      const double s = (i + 0.5) * 5.0 / n;
      x5 += std::exp(s - 5) * std::fabs(std::sin(std::numbers::pi * s / 3)) * 5.0 / n;
    }
    const double last = S().Soln(51, 2);
    QVERIFY2(std::fabs(last - x5) < 2e-3, qPrintable(QString("%1 %2").arg(last).arg(x5)));
  }
};

QTEST_MAIN(TestAuxFuncs)
#include "tst_auxfuncs.moc"
