// The window ranges dialog and the axis variables form in the real graph
// window at 1920 x 1080.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "formula/mathrules.h"
#include "graph/axes.h"
#include "graph/plot.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::CountColour;
using guitest::Press;
using guitest::WithModal;

namespace {

// Drives the graph window's "Change Axes" dialog and its axis-variables form through a live
// QuelmApp, checking the ProblemState bounds, the dialog captions and the graph image's pixels
// after each action. Each test gets a fresh app from init and opens the graph window in a problem
// mode. DrawGreenLine leaves a green mark, so a later green count of zero shows that a change
// cleared and redrew the graph, while a surviving mark shows the picture was kept. ChangeAxes
// reads the modal dialog before typing into it and returns after OK or Cancel has run. Setting1 is
// the non-modal variables form, looked up by name on every use.
constexpr Colour kGreen = 0x008000;

QString Text(QWidget* parent, const char* name) {
  return guitest::Child<QLineEdit>(parent, name)->text();
}

// What the axes dialog showed on entry.
struct Shown {
  // Captions of Label1 to Label4 and texts of Edit1 to Edit4, in box order, read before anything
  // is typed.
  QStringList labels, texts;
  // True only when Edit1 has focus and its whole text is selected, so typing replaces the bound
  // rather than adding to it.
  bool firstSelected = false;
};

}  // namespace

class TestAxesDialogs : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;

  TQuelmScrn1* Open(char mode, int count = 3) {
    return guitest::OpenGraphWindow(*app_, mode, count, /*fast=*/true);
  }
  const QImage& Picture() { return app_->QuelmScrn1()->Graph().Image1->Picture(); }

  // "Change Axes": boxes given as non-null texts are typed over; OK or Cancel.
  Shown ChangeAxes(const QStringList& typed, bool ok = true) {
    Shown shown;
    // The second lambda receives the open dialog. Each box is read before it may be typed over, so
    // shown records the values on entry.
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "ChangeAxes1"); },
              [&](QWidget* d) {
                auto* first = guitest::Child<QLineEdit>(d, "Edit1");
                shown.firstSelected =
                    d->focusWidget() == first && first->selectedText() == first->text();
                for (int i = 1; i <= 4; ++i) {
                  const QByteArray label = "Label" + QByteArray::number(i);
                  const QByteArray edit = "Edit" + QByteArray::number(i);
                  shown.labels << guitest::Child<QLabel>(d, label.constData())->text();
                  shown.texts << Text(d, edit.constData());
                  // Box i takes typed[i - 1]. A null entry, or a list shorter than four, leaves
                  // the box as it was, so ChangeAxes({}) only presses OK. An empty but non-null
                  // string would still be typed.
                  if (i - 1 < typed.size() && !typed[i - 1].isNull())
                    guitest::Child<QLineEdit>(d, edit.constData())->setText(typed[i - 1]);
                }
                Press(d, ok ? "OKBtn" : "CancelBtn");
              });
    return shown;
  }
  // Sets CurveColor to green for the rest of the test. With bounds -5..5 the line runs from
  // (0.3*-5 + 0.7*5, 0) = (2, 0) to the top-right corner (5, 5). The check above 50 pixels ensures
  // a later count of zero means the graph was really cleared.
  void DrawGreenLine() {
    TQuelmScrn1* w = app_->QuelmScrn1();
    app_->State.CurveColor = kGreen;
    PlotMoveTo(w->Context(), 0.3 * app_->State.HorzMin + 0.7 * app_->State.HorzMax,
               0.5 * (app_->State.VertMin + app_->State.VertMax));
    PlotLineTo(w->Context(), app_->State.HorzMax, app_->State.VertMax);
    QVERIFY(CountColour(Picture(), kGreen) > 50);
  }
  QWidget* Setting1() { return guitest::Child<QWidget>(app_->QuelmScrn1(), "Setting1"); }
  // updown names the up-down widget on the form, and arrow names its "Up" or "Down" button.
  void Click(const char* updown, const char* arrow) {
    QTest::mouseClick(guitest::Child<QToolButton>(guitest::Child<QWidget>(Setting1(), updown), arrow),
                      Qt::LeftButton);
  }
  // Writes a screenshot only when WQUELM_SCREENSHOT_DIR is set; otherwise it does nothing.
  void Save(const QString& name) {
    const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) app_->QuelmScrn1()->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
  }

 private slots:
  // A new app per test, so colours, bounds and form state cannot leak between tests.
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // Min 3 over max 2 is inverted, so the max becomes min + 1 = 4. In mode 1 the horizontal axis is
  // t, so TEnd follows it to 4, and the width of 1 gives TRes 0.01.
  void invertedRangeBecomesWidthOneAndTheGraphIsRedrawn() {
    TQuelmScrn1* w = Open('1');
    QVERIFY(w);
    ProblemState& s = app_->State;
    DrawGreenLine();
    const Shown shown = ChangeAxes({"3", "2"});
    QCOMPARE(shown.labels, (QStringList{"Min t=", "Max t=", "Min X1=", "Max X1="}));
    // Bounds are shown with five decimals, with a leading space where a minus sign would go.
    QCOMPARE(shown.texts, (QStringList{"-5.00000", " 5.00000", "-5.00000", " 5.00000"}));
    QVERIFY(shown.firstSelected);
    QCOMPARE(s.HorzMin, 3.0);
    QCOMPARE(s.HorzMax, 4.0);
    QCOMPARE(s.TEnd, 4.0);
    QCOMPARE(s.TRes, 0.01);
    // A blank graph: no curve, no vertical zero line (0 is left of the window).
    QCOMPARE(CountColour(Picture(), kGreen), 0);
    QVERIFY(CountColour(Picture(), s.AxesColor) > 100);
    // The rectangle stops two rows short of zeroRow, so the horizontal zero line is not counted
    // and only a vertical one could show axes colour there.
    const int zeroRow = w->Graph().Geometry.WorldToImage(0, 0).y;
    QCOMPARE(CountColour(Picture(), s.AxesColor, QRect(0, 0, Picture().width(), zeroRow - 2)), 0);
    Save("axes_3_to_4");
  }

  // Typing "p" stores kPi. The dialog then shows " 3.14159", and OK on that unchanged text
  // reparses to 3.14159, which differs from pi, so it counts as a change and clears the curve.
  void okOnAFormulaBoundShownWithFiveDecimalsIsAChange() {
    QVERIFY(Open('2'));
    ProblemState& s = app_->State;
    ChangeAxes({"p"});
    QCOMPARE(s.HorzMin, kPi);
    DrawGreenLine();
    const Shown shown = ChangeAxes({});
    QCOMPARE(shown.texts[0], QString(" 3.14159"));
    QCOMPARE(shown.labels, (QStringList{"Min X1=", "Max X1=", "Min X2=", "Max X2="}));
    QCOMPARE(s.HorzMin, 3.14159);
    QCOMPARE(CountColour(Picture(), kGreen), 0);
    // Now the boxes read back exactly: nothing changes, the curve stays.
    DrawGreenLine();
    ChangeAxes({});
    QVERIFY(CountColour(Picture(), kGreen) > 50);
  }

  // The state is broken before the dialog opens. Even on Cancel the caps are repaired: HorzMax
  // becomes 3 + 1 = 4, VertMax becomes 1 + 1 = 2, TEnd becomes HorzMax and TRes goes from 0.5 to
  // 0.125. The typed values are dropped, so HorzMin stays 3.
  void cancelStillRepairsCapsAndSetsTEnd() {
    QVERIFY(Open('1'));
    ProblemState& s = app_->State;
    s.HorzMin = 3;
    s.HorzMax = 2;
    s.VertMin = 1;
    s.VertMax = 1;
    s.TRes = 0.5;
    s.TEnd = 7;
    ChangeAxes({"0", "1", "0", "1"}, false);
    QCOMPARE(s.HorzMax, 4.0);
    QCOMPARE(s.VertMax, 2.0);
    QCOMPARE(s.TRes, 0.125);
    QCOMPARE(s.TEnd, 4.0);
    QCOMPARE(s.HorzMin, 3.0);
  }

  // A bound may be an expression; "2*p" gives 2 pi and TRes of 2 pi / 100.
  void twoPiAsABound() {
    QVERIFY(Open('2'));
    ChangeAxes({"0", "2*p"});
    QCOMPARE(app_->State.HorzMax, 2 * kPi);
    QCOMPARE(app_->State.TRes, 2 * kPi / 100);
  }

  void rangesTheMappingCannotTakeKeepTheirBounds() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    // In this step the min of 1e17 is not stored (HorzMin keeps -5) while the max of 1e17 is.
    // Neither vertical bound of plus or minus 1e308 is stored.
    ChangeAxes({"1e17", "1e17", "-1e308", "1e308"});
    QCOMPARE(s.HorzMin, -5.0);
    QCOMPARE(s.HorzMax, 1e17);
    QCOMPARE(s.VertMin, -5.0);
    QCOMPARE(s.VertMax, 5.0);
    // Here -1e200 is taken as VertMin, while 1e308*10 overflows and is not stored, so VertMax
    // keeps 5.
    ChangeAxes({"-5", "5", "-1e200", "1e308*10"});
    QCOMPARE(s.HorzMax, 5.0);
    QCOMPARE(s.VertMin, -1e200);
    QCOMPARE(s.VertMax, 5.0);
    // Every tick of the vertical axis finds its row.
    const int ox = w->Graph().Geometry.WorldToImage(0, 0).x;
    // With a range as wide as -1e200..5, each tick k = 1..9 must still land inside the image, with
    // tick colour three pixels left of the vertical axis.
    for (int k = 1; k <= 9; ++k) {
      const int py = w->Graph().Geometry.WorldToImage(0, VertTick(s, k)).y;
      QVERIFY(py > 0 && py < Picture().height());
      QCOMPARE(FromQColor(Picture().pixelColor(ox - 3, py)), s.TickColor);
    }
    // The image's far corner maps back to finite world values.
    const WorldPoint far = w->Graph().Geometry.ImageToWorld(Picture().width(), 0);
    QVERIFY(std::isfinite(far.h) && std::isfinite(far.v));
    // A run in the huge window ends as usual.
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-X1";
    s.InitX[1] = 1;
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(s.HasDrawn);
    Save("axes_huge_window");
  }

  void pursuitKeepsTheCaptionsOfTheLastUse() {
    QVERIFY(Open('4'));
    // On first use, pursuit mode captions have a space before "=".
    QCOMPARE(ChangeAxes({}).labels, (QStringList{"Min t =", "Max t =", "Min X1 =", "Max X1 ="}));
    QVERIFY(Open('3', 4));
    app_->State.VertVar = 4;
    app_->State.HorzVar = 0;
    // After a mode 3 use with t against X4, pursuit mode shows those captions again instead of its
    // own.
    QCOMPARE(ChangeAxes({}).labels, (QStringList{"Min t=", "Max t=", "Min X4=", "Max X4="}));
    QVERIFY(Open('4'));
    QCOMPARE(ChangeAxes({}).labels, (QStringList{"Min t=", "Max t=", "Min X4=", "Max X4="}));
  }

  // The form's boxes start as the plain numbers "1" and "2". Once moved, they read "x1", "x2" and
  // "t".
  void upDownsGoRoundAndStopWithThreeEquations() {
    TQuelmScrn1* w = Open('3', 3);
    QVERIFY(w);
    ProblemState& s = app_->State;
    guitest::Trigger(w, "Settings1");
    QVERIFY(Setting1()->isVisible());
    QCOMPARE(Setting1()->windowTitle(), QString("Choose variables for axes"));
    QCOMPARE(Text(Setting1(), "Edit1"), QString("1"));
    QCOMPARE(Text(Setting1(), "Edit2"), QString("2"));
    QStringList horizontal;
    for (int i = 0; i < 4; ++i) {
      // With three equations the horizontal choice goes up from 1 through x2 and x3, wraps to t,
      // then to x1, so HorzVar ends at 1.
      Click("UpDown1", "Up");
      horizontal << Text(Setting1(), "Edit1");
    }
    QCOMPARE(horizontal, (QStringList{"x2", "x3", "t", "x1"}));
    QCOMPARE(s.HorzVar, 1);
    // Going down also wraps: x1 to t to x3, so HorzVar is 3.
    Click("UpDown1", "Down");
    Click("UpDown1", "Down");
    QCOMPARE(Text(Setting1(), "Edit1"), QString("x3"));
    QCOMPARE(s.HorzVar, 3);
    QStringList vertical;
    for (int i = 0; i < 3; ++i) {
      // The vertical choice never goes below x1, so three Downs from 2 all read x1.
      Click("UpDown2", "Down");
      vertical << Text(Setting1(), "Edit2");
    }
    QCOMPARE(vertical, (QStringList{"x1", "x1", "x1"}));
    QCOMPARE(s.VertVar, 1);
    // A number typed into a box counts when the box is clicked, held to the count.
    guitest::Child<QLineEdit>(Setting1(), "Edit2")->setText("7");
    QTest::mouseClick(guitest::Child<QLineEdit>(Setting1(), "Edit2"), Qt::LeftButton);
    QCOMPARE(Text(Setting1(), "Edit2"), QString("x3"));
    QCOMPARE(s.VertVar, 3);
    // The form keeps its state between uses; the axes dialog names the new pair.
    guitest::Child<QPushButton>(Setting1(), "Close1")->click();
    QVERIFY(!Setting1()->isVisible());
    QCOMPARE(ChangeAxes({}).labels, (QStringList{"Min X3=", "Max X3=", "Min X3=", "Max X3="}));
    guitest::Trigger(w, "Settings1");
    QCOMPARE(Text(Setting1(), "Edit1"), QString("x3"));
  }

  void variableToVariableKeepsThePictureAndTToVariableClearsIt() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    DrawGreenLine();
    s.GraphDrawn = true;
    // a is the image point at the right end of the horizontal zero line. The 40 x 24 box left of
    // it and 4 rows below holds the horizontal variable's name.
    const PixelPoint a = w->Graph().Geometry.WorldToImage(s.HorzMax, 0);
    const QRect name(a.x - 40, a.y + 4, 40, 24);
    const QImage x1Name = Picture().copy(name);
    guitest::Trigger(w, "Settings1");
    // Going from x1 to x2 is variable to variable, so the curve and GraphDrawn survive and only
    // the name is redrawn.
    Click("UpDown1", "Up");
    QCOMPARE(s.HorzVar, 2);
    guitest::Child<QPushButton>(Setting1(), "Close1")->click();
    QVERIFY(CountColour(Picture(), kGreen) > 50);
    QVERIFY(s.GraphDrawn);
    // The name under the right end of the horizontal line now reads X2.
    QVERIFY(Picture().copy(name) != x1Name);
    QVERIFY(CountColour(Picture(), s.FontColor, name) > 10);
    Save("settings_x2_against_x2");

    // x2 -> x1 -> t (down twice) and Close: the picture no longer fits.
    guitest::Trigger(w, "Settings1");
    Click("UpDown1", "Down");
    Click("UpDown1", "Down");
    QCOMPARE(s.HorzVar, 0);
    guitest::Child<QPushButton>(Setting1(), "Close1")->click();
    QCOMPARE(CountColour(Picture(), kGreen), 0);
    QVERIFY(!s.GraphDrawn);
  }

  void closingByTheFrameSkipsTheRedrawing() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    DrawGreenLine();
    guitest::Trigger(w, "Settings1");
    Click("UpDown1", "Down");
    QCOMPARE(s.HorzVar, 0);
    // Closing through the frame keeps the new HorzVar = 0 but does no redraw, so the green curve
    // stays.
    Setting1()->close();
    QVERIFY(!Setting1()->isVisible());
    QCOMPARE(s.HorzVar, 0);
    QVERIFY(CountColour(Picture(), kGreen) > 50);
  }

  void theFormWaitsDuringARun() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    guitest::Trigger(w, "Settings1");
    // Sets TrackBar1 to 2 before the run starts.
    guitest::Child<QSlider>(w, "TrackBar1")->setValue(2);
    bool clicked = false;
    // The zero-delay timer fires only once the event loop runs, which happens inside the Draw2Btn
    // run. There the form must be disabled and the Up click ignored. clicked shows that the timer
    // did fire during the run.
    QTimer::singleShot(0, w, [&] {
      QVERIFY(w->Running());
      QVERIFY(!Setting1()->isEnabled());
      Click("UpDown1", "Up");
      clicked = true;
    });
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    QVERIFY(clicked);
    // The ignored click leaves HorzVar and Edit1 unchanged, and the form is enabled again once the
    // run ends.
    QCOMPARE(s.HorzVar, 1);
    QCOMPARE(Text(Setting1(), "Edit1"), QString("1"));
    QVERIFY(Setting1()->isEnabled());
  }

  void bothAxesOnOneVariable() {
    TQuelmScrn1* w = Open('2');
    QVERIFY(w);
    ProblemState& s = app_->State;
    guitest::Trigger(w, "Settings1");
    // Down moves the vertical choice from x2 to x1, so both axes show x1.
    Click("UpDown2", "Down");
    guitest::Child<QPushButton>(Setting1(), "Close1")->click();
    QCOMPARE(s.HorzVar, 1);
    QCOMPARE(s.VertVar, 1);
    // X1' = 1 from X1 = -4, so X1 rises steadily. Plotted against itself it traces the diagonal
    // through (-2, -2), which was not curve-coloured before the run.
    s.EqnText[1] = "1";
    s.InitX[1] = -4;
    const QImage before = Picture();
    guitest::Child<QPushButton>(w, "Draw2Btn")->click();
    // x1 against itself: the diagonal from (-4, -4) on.
    const PixelPoint p = w->Graph().Geometry.WorldToImage(-2, -2);
    QCOMPARE(FromQColor(Picture().pixelColor(p.x, p.y)), s.CurveColor);
    QVERIFY(FromQColor(before.pixelColor(p.x, p.y)) != s.CurveColor);
  }
};

QTEST_MAIN(TestAxesDialogs)
#include "tst_axesdialogs.moc"
