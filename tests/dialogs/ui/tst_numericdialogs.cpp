// The domain, step size, parameters and method dialogs, driven as a user
// would: type into the fields, choose, press OK or Cancel, check the
// problem state.
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <bit>
#include <cstdint>
#include <functional>

#include "base/problemstate.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "dialogs/ui/tmethoddlg.h"
#include "dialogs/ui/tparamdlg.h"
#include "graph/ui/graphtext.h"
#include "formula/evaluator.h"

#include "support/guitest.h"

using guitest::Child;
using guitest::WhenShown;

namespace {

// Replaces a field's whole text by typing over it selected.
void Type(QDialog& dlg, const char* field, const QString& text) {
  auto* edit = dlg.findChild<QLineEdit*>(field);
  QVERIFY(edit);
  edit->selectAll();
  // keyClicks with an empty string presses nothing and would leave the old text, so the selection
  // is deleted instead. The empty rows of the tables below reach the dialogs this way.
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

// Every test here starts from this state: mode '1' and a fixed 1920 by 1080 screen, both set
// before ApplyDefaults runs.
ProblemState DefaultState() {
  ProblemState s;
  s.ProblemMode = '1';
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  ApplyDefaults(s);
  return s;
}

}  // namespace

class TestNumericDialogs : public QObject {
  Q_OBJECT
 private slots:
  // One dialog is used twice: first for the axis labels, which is cancelled, then for the domain.
  // The field and label texts are read inside the shown callback while the dialog is open, and
  // compared after EditDomain returns.
  void domainShowsFixedTextsAndCaptions() {
    ProblemState s = DefaultState();
    Evaluator eval(s);
    TDomainDlg dlg;
    QString start, end, label1, label2, label3, selected;
    // The axis-labels use leaves a heading and a larger frame behind.
    WhenShown(dlg, {}, false);
    EditAxisLabels(s, dlg);
    // The false answers the domain use with Cancel. Only what the dialog shows is checked here,
    // not the state.
    WhenShown(dlg, [&] {
      start = Child<QLineEdit>(&dlg, "Edit1")->text();
      end = Child<QLineEdit>(&dlg, "Edit2")->text();
      label1 = Child<QLabel>(&dlg, "Label1")->text();
      label2 = Child<QLabel>(&dlg, "Label2")->text();
      label3 = Child<QLabel>(&dlg, "Label3")->text();
      selected = Child<QLineEdit>(&dlg, "Edit1")->selectedText();
    }, false);
    EditDomain(s, eval, dlg);
    // The axis-labels use left this dialog larger, so the domain use must set its own size back to
    // 320 by 190.
    QCOMPARE(dlg.size(), QSize(320, 190));
    QCOMPARE(dlg.windowTitle(), QString(" Domain"));
    QCOMPARE(start, QString(" 0.00000"));
    QCOMPARE(end, QString(" 5.00000"));
    // The whole start field is selected when the dialog opens, so the first typing replaces it.
    QCOMPARE(selected, start);
    QCOMPARE(label1, QString("Start t at"));
    QCOMPARE(label2, QString(" End t at "));
    // Label3 carried the heading of the axis-labels use, and the domain use must clear it.
    QCOMPARE(label3, QString());
  }

  // Qt places a dialog with a guessed frame of 10 by 40 pixels when no
  // window manager tells the real one: centring must use the real size.
  void domainAndParametersDialogsSitInTheMiddleOfTheScreen() {
    // Both dialogs are cancelled, since only where they were shown matters. A distance of one
    // pixel is allowed for rounding when an odd width or height is halved.
    ProblemState s = DefaultState();
    Evaluator eval(s);
    const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
    TDomainDlg domain;
    QRect domainAt;
    WhenShown(domain, [&] { domainAt = domain.frameGeometry(); }, false);
    EditDomain(s, eval, domain);
    TParamDlg params;
    QRect paramsAt;
    WhenShown(params, [&] { paramsAt = params.frameGeometry(); }, false);
    EditParameters(s, eval, params);
    for (const QRect& at : {domainAt, paramsAt}) {
      // The failure message gives the frame's position and size, to show which way it is off.
      QVERIFY2((at.center() - middle).manhattanLength() <= 1,
               qPrintable(QString("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
    }
  }

  // Worked rows: an end of 2000 comes back as 990 while 1000 is kept, so the cut lies above 1000.
  // P gives pi and -SQRT(4) gives -2. 1/0, LN(0-1), an empty field and '1+' each leave the old 0
  // and 5. With Cancel the typed 3 and 4 are dropped, yet an old end of 2000 still becomes 990.
  void domainEdits_data() {
    QTest::addColumn<double>("oldEnd");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("tStart");
    QTest::addColumn<double>("tEnd");
    QTest::newRow("too long is cut to 990") << 5.0 << "0" << "2000" << true << 0.0 << 990.0;
    QTest::newRow("1000 stays") << 5.0 << "0" << "1000" << true << 0.0 << 1000.0;
    QTest::newRow("reversed stays") << 5.0 << "5" << "0" << true << 5.0 << 0.0;
    QTest::newRow("formula") << 5.0 << "P" << "10" << true << M_PI << 10.0;
    QTest::newRow("formula with functions") << 5.0 << "-SQRT(4)" << "P/2" << true << -2.0
                                            << M_PI / 2;
    QTest::newRow("undefined keeps") << 5.0 << "1/0" << "LN(0-1)" << true << 0.0 << 5.0;
    QTest::newRow("empty and invalid keep") << 5.0 << "" << "1+" << true << 0.0 << 5.0;
    QTest::newRow("cancel keeps the typing") << 5.0 << "3" << "4" << false << 0.0 << 5.0;
    QTest::newRow("cancel still cuts") << 2000.0 << "3" << "4" << false << 0.0 << 990.0;
  }

  // TEnd is set before the Evaluator is made from the state, so the rows with an old end of 2000
  // start from it. The ok column picks OK or Cancel for the shown dialog.
  void domainEdits() {
    QFETCH(double, oldEnd);
    QFETCH(QString, startText);
    QFETCH(QString, endText);
    QFETCH(bool, ok);
    ProblemState s = DefaultState();
    s.TEnd = oldEnd;
    Evaluator eval(s);
    TDomainDlg dlg;
    WhenShown(dlg, [&] {
      Type(dlg, "Edit1", startText);
      Type(dlg, "Edit2", endText);
    }, ok);
    EditDomain(s, eval, dlg);
    // QTEST compares against the tStart and tEnd columns by name, which were never fetched.
    QTEST(s.TStart, "tStart");
    QTEST(s.TEnd, "tEnd");
  }

  // Worked rows from a step of 0.25: 0 becomes 0.1 and -0.05 becomes 0.05. An empty field, '0.0.1'
  // or Cancel keep 0.25.
  void stepEdits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("step");
    QTest::newRow("smaller") << "0.02" << true << 0.02;
    QTest::newRow("zero becomes 0.1") << "0" << true << 0.1;
    QTest::newRow("negative made positive") << "-0.05" << true << 0.05;
    QTest::newRow("empty keeps") << "" << true << 0.25;
    QTest::newRow("invalid keeps") << "0.0.1" << true << 0.25;
    QTest::newRow("cancel keeps") << "0.02" << false << 0.25;
  }

  void stepEdits() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    ProblemState s = DefaultState();
    s.StepSize = 0.25;
    Evaluator eval(s);
    TChange1Dlg dlg;
    // A use with a short name beside the field, as the vertical line has.
    WhenShown(dlg, {}, false);
    // Ask returns false when cancelled. This use sets the name 'X=' beside the field, which the
    // step-size use must clear.
    QVERIFY(!dlg.Ask({"Vertical Line", "Enter t", "X=", "1"}));
    QString shown, prompt, name;
    WhenShown(dlg, [&] {
      shown = Child<QLineEdit>(&dlg, "Edit1")->text();
      prompt = Child<QLabel>(&dlg, "Label1")->text();
      name = Child<QLabel>(&dlg, "Label2")->text();
      Type(dlg, "Edit1", text);
    }, ok);
    EditStepSize(s, eval, dlg);
    QTEST(s.StepSize, "step");
    // The step field shows its value without the leading space that the domain and parameter
    // fields have.
    QCOMPARE(shown, QString("0.25000"));
    QCOMPARE(dlg.windowTitle(), QString(" Stepsize"));
    QCOMPARE(prompt, QString("Reduce stepsize to compute more values"));
    QCOMPARE(name, QString());
  }

  // With no typing and either answer, an end of 2000 is cut to 990 and the step comes back as 0.1
  // both times.
  void stepDialogCutsTheDomainEvenOnCancel() {
    for (bool ok : {true, false}) {
      ProblemState s = DefaultState();
      s.TEnd = 2000;
      Evaluator eval(s);
      TChange1Dlg dlg;
      WhenShown(dlg, {}, ok);
      EditStepSize(s, eval, dlg);
      QCOMPARE(s.TEnd, 990.0);
      QCOMPARE(s.StepSize, 0.1);
    }
  }
};

// The state and the last result are members so that LabelText can read them. QtTest calls init
// before every test function, so each starts fresh.
class TestParamDlg : public QObject {
  Q_OBJECT

  ProblemState s = DefaultState();
  // Empty when the dialog was cancelled. Otherwise it holds one optional strip text per parameter,
  // read at indexes 1 to 6.
  std::optional<ParameterLabels> labels;

  // The strip text of parameter i, or "(none)" when the label is left as it is.
  QString LabelText(int i) const {
    // A cancelled dialog gives no labels at all, and that is reported for any i.
    if (!labels) return "(cancelled)";
    return (*labels)[i] ? QString::fromStdString(*(*labels)[i]) : QString("(none)");
  }

 private slots:
  void init() {
    s = DefaultState();
    labels.reset();
  }

  // Worked formats: a typed 2 shows as 'a=   2.000', padded to a fixed width with three decimals.
  // 12345678 switches to 'c=1.235E+07'. 0.0005 gives 'f =5.000E-04', with a space after f,
  // although the field's label reads 'f='. OK is the default answer, so the values reach both
  // ParamVals and Point.
  void stripShowsTheChangedValues() {
    Evaluator eval(s);
    TParamDlg dlg;
    QString aShown;
    WhenShown(dlg, [&] {
      aShown = Child<QLineEdit>(&dlg, "Edit1")->text();
      Type(dlg, "Edit1", "2");
      Type(dlg, "Edit3", "12345678");
      Type(dlg, "Edit6", "0.0005");
    });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(aShown, QString(" 0.00000"));
    QCOMPARE(LabelText(1), QString("a=   2.000"));
    QCOMPARE(LabelText(2), QString("(none)"));  // b left at 0: nothing written
    QCOMPARE(LabelText(3), QString("c=1.235E+07"));
    QCOMPARE(LabelText(6), QString("f =5.000E-04"));
    QCOMPARE(s.ParamVals[1], 2.0);
    QCOMPARE(s.Point.A, 2.0);
    QCOMPARE(s.Point.C, 12345678.0);
    QCOMPARE(s.Point.F, 0.0005);
    QCOMPARE(dlg.windowTitle(), QString("Parameters"));
    QCOMPARE(Child<QLabel>(&dlg, "Label6")->text(), QString("f="));
  }

  // The same dialog is shown twice. A typed 0 for a gives a strip text, but the same 0 for b gives
  // none.
  void zeroForAIsWrittenEvenUnchanged() {
    Evaluator eval(s);
    TParamDlg dlg;
    WhenShown(dlg, [&] { Type(dlg, "Edit1", "0"); });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(LabelText(1), QString("a=   0.000"));
    // The same for b writes nothing.
    WhenShown(dlg, [&] { Type(dlg, "Edit2", "0"); });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(LabelText(2), QString("(none)"));
  }

  // ParamVals is set here without being copied into Point. After Cancel, Point holds 3, -4 and 7,
  // so EditParameters hands the values on even when the typed 9 is dropped, and it returns no
  // labels.
  void cancelStillHandsTheValuesToTheEvaluator() {
    s.ParamVals[1] = 3;
    s.ParamVals[2] = -4;
    s.ParamVals[6] = 7;
    Evaluator eval(s);
    TParamDlg dlg;
    WhenShown(dlg, [&] { Type(dlg, "Edit1", "9"); }, false);
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(s.ParamVals[1], 3.0);
    QCOMPARE(s.Point.A, 3.0);
    QCOMPARE(s.Point.B, -4.0);
    QCOMPARE(s.Point.F, 7.0);
    QVERIFY(!labels);
  }

  // The second showing is cancelled and only reads the field. The field shows the value pi to five
  // decimals, not the formula P.
  void formulaIsEvaluatedOnceAndShownAsValue() {
    Evaluator eval(s);
    TParamDlg dlg;
    WhenShown(dlg, [&] { Type(dlg, "Edit4", "P"); });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(s.Point.D, M_PI);
    QCOMPARE(LabelText(4), QString("d=   3.142"));
    QString shown;
    WhenShown(dlg, [&] { shown = Child<QLineEdit>(&dlg, "Edit4")->text(); }, false);
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(shown, QString(" 3.14159"));
  }

  void fieldsSeeTheParametersFromBeforeTheDialog() {
    // Point.A is only updated after all six fields are read.
    s.ParamVals[1] = s.Point.A = 1.5;
    Evaluator eval(s);
    TParamDlg dlg;
    WhenShown(dlg, [&] {
      Type(dlg, "Edit1", "10");
      // 2*A is read while A is still 1.5, so b becomes 3 and not 20.
      Type(dlg, "Edit2", "2*A");
    });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(s.Point.A, 10.0);
    QCOMPARE(s.Point.B, 3.0);
    QCOMPARE(LabelText(2), QString("b=   3.000"));
  }

  // 'SQRT(' does not parse, so e keeps 1.5 in both ParamVals and Point.
  void invalidFieldKeepsItsValue() {
    s.ParamVals[5] = 1.5;
    Evaluator eval(s);
    TParamDlg dlg;
    WhenShown(dlg, [&] { Type(dlg, "Edit5", "SQRT("); });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(s.ParamVals[5], 1.5);
    QCOMPARE(s.Point.E, 1.5);
    QCOMPARE(LabelText(5), QString("(none)"));  // unchanged: not written
  }
};

namespace {

// Clicks the button's circle, as a radio button takes a click only on its
// circle and its text.
void ClickRadio(QRadioButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// method counts from 0, while the buttons are named from RadioButton1.
void Choose(QDialog& dlg, int method) {
  ClickRadio(Child<QRadioButton>(&dlg, qPrintable(QString("RadioButton%1").arg(method + 1))));
}

// Compares exact bit patterns, because QCOMPARE on doubles allows a fuzzy difference. The tests
// want the very same doubles back, down to the subnormal 5E-324.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// The tolerances the problem holds before each edit below.
constexpr double kRelTol = 2.5e-7, kAbsTol = 1e-12;

}  // namespace

class TestMethodDlg : public QObject {
  Q_OBJECT

 private slots:
  // The dialog opens on the problem's method and tolerances; OK without a
  // change gives back the very same doubles.
  void showsTheProblemsChoice_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("relTol");
    QTest::addColumn<double>("absTol");
    QTest::addColumn<QString>("relText");
    QTest::addColumn<QString>("absText");
    // Expected texts: round tolerances show as '1E-06', one third with sixteen significant digits,
    // and the smallest positive double as '5E-324'.
    QTest::newRow("defaults") << 0 << 1e-6 << 1e-9 << "1E-06" << "1E-09";
    QTest::newRow("dopri5") << 1 << 1e-10 << 1e-9 << "1E-10" << "1E-09";
    QTest::newRow("bdf, odd tolerances") << 2 << 1.0 / 3 << 5e-324 << "0.3333333333333333"
                                         << "5E-324";
  }

  void showsTheProblemsChoice() {
    QFETCH(int, method);
    QFETCH(double, relTol);
    QFETCH(double, absTol);
    ProblemState s = DefaultState();
    s.Method = method;
    s.RelTol = relTol;
    s.AbsTol = absTol;
    Evaluator eval(s);
    TMethodDlg dlg;
    // One flag per button, to check that exactly the problem's method is checked.
    std::array<bool, kMethodCount> checked{};
    QString relShown, absShown;
    bool enabled = false;
    // OK without typing, so the stored method and tolerances must come back unchanged.
    WhenShown(dlg, [&] {
      for (int k = 0; k < kMethodCount; ++k)
        checked[k] = Child<QRadioButton>(&dlg, qPrintable(QString("RadioButton%1").arg(k + 1)))->isChecked();
      relShown = Child<QLineEdit>(&dlg, "Edit1")->text();
      absShown = Child<QLineEdit>(&dlg, "Edit2")->text();
      enabled = Child<QLineEdit>(&dlg, "Edit1")->isEnabled() && Child<QLineEdit>(&dlg, "Edit2")->isEnabled();
    });
    EditMethod(s, eval, dlg);
    for (int k = 0; k < kMethodCount; ++k) QCOMPARE(checked[k], k == method);
    QTEST(relShown, "relText");
    QTEST(absShown, "absText");
    QCOMPARE(enabled, method != 0);  // the fixed step takes no tolerance
    QCOMPARE(s.Method, method);
    QCOMPARE(Bits(s.RelTol), Bits(relTol));
    QCOMPARE(Bits(s.AbsTol), Bits(absTol));
  }

  // The captions are read from a dialog that is never shown.
  void captions() {
    TMethodDlg dlg;
    QCOMPARE(dlg.objectName(), QString("TMethodDlg"));
    QCOMPARE(Child<QRadioButton>(&dlg, "RadioButton1")->text(), QString("Runge-Kutta 4 (fixed step)"));
    QCOMPARE(Child<QRadioButton>(&dlg, "RadioButton2")->text(),
             QString("Dormand-Prince 5(4) (adaptive)"));
    QCOMPARE(Child<QRadioButton>(&dlg, "RadioButton3")->text(), QString("BDF (stiff)"));
    QCOMPARE(Child<QLabel>(&dlg, "Label1")->text(), QString("Relative tolerance"));
    QCOMPARE(Child<QLabel>(&dlg, "Label2")->text(), QString("Absolute tolerance"));
  }

  // The fields follow the buttons: disabled while the fixed step is chosen.
  void toleranceFieldsFollowTheMethod() {
    ProblemState s = DefaultState();
    Evaluator eval(s);
    TMethodDlg dlg;
    // The states are recorded for the default method first, then after choosing BDF, the fixed
    // step and Dormand-Prince: off, on, off, on. Cancel keeps the problem's method.
    std::vector<bool> enabled;
    WhenShown(dlg, [&] {
      auto* edit = Child<QLineEdit>(&dlg, "Edit2");
      enabled.push_back(edit->isEnabled());
      for (int method : {2, 0, 1}) {
        Choose(dlg, method);
        enabled.push_back(edit->isEnabled());
      }
    }, false);
    EditMethod(s, eval, dlg);
    QCOMPARE(enabled, (std::vector<bool>{false, true, false, true}));
  }

  // OK takes the chosen method and each tolerance its formula gives; a
  // field without a value, or with a tolerance that is not finite and
  // above 0, keeps the tolerance before, as the other problem dialogs keep
  // a field they cannot take.
  void okStoresTheChoice_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("relText");
    QTest::addColumn<QString>("absText");
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("relTol");
    QTest::addColumn<double>("absTol");
    // Worked rows: '2^(0-40)' gives 2 to the minus 40, and 'A*1E-8' with A at 3 gives 3E-8. LN(0)
    // and 1/0 have no value, 0 and -1E-9 are not above 0, 1E400 is infinite, and 0*1E400 is not
    // finite. Each of these keeps kRelTol and kAbsTol. A bad field keeps only its own tolerance.
    QTest::newRow("numbers") << 2 << "1e-8" << "1E-10" << 2 << 1e-8 << 1e-10;
    QTest::newRow("formulas") << 1 << "1E-3/1000" << "2^(0-40)" << 1 << 1E-3 / 1000
                              << 1.0 / (1LL << 40);
    QTest::newRow("a parameter") << 2 << "A*1E-8" << "SQR(1E-5)" << 2 << 3 * 1E-8 << 1E-5 * 1E-5;
    QTest::newRow("syntax error keeps") << 1 << "1E-3/" << "SQRT(" << 1 << kRelTol << kAbsTol;
    QTest::newRow("no value keeps") << 2 << "LN(0)" << "1/0" << 2 << kRelTol << kAbsTol;
    QTest::newRow("zero and negative keep") << 1 << "0" << "-1E-9" << 1 << kRelTol << kAbsTol;
    QTest::newRow("infinite keeps") << 1 << "1E400" << "0*1E400" << 1 << kRelTol << kAbsTol;
    QTest::newRow("empty keeps") << 2 << "" << "" << 2 << kRelTol << kAbsTol;
    QTest::newRow("one good, one bad") << 2 << "1E-4" << "-1" << 2 << 1e-4 << kAbsTol;
  }

  void okStoresTheChoice() {
    QFETCH(int, button);
    QFETCH(QString, relText);
    QFETCH(QString, absText);
    ProblemState s = DefaultState();
    s.ParamVals[1] = 3;
    // A is 3 once ParamVals[1] is set and CopyParameters runs, and the 3E-8 of the 'a parameter'
    // row rests on this.
    CopyParameters(s);
    s.RelTol = kRelTol;
    s.AbsTol = kAbsTol;
    Evaluator eval(s);
    TMethodDlg dlg;
    WhenShown(dlg, [&] {
      // Every row picks button 1 or 2, whose tolerance fields are enabled, so the typing reaches
      // them.
      Choose(dlg, button);
      Type(dlg, "Edit1", relText);
      Type(dlg, "Edit2", absText);
    });
    EditMethod(s, eval, dlg);
    QTEST(s.Method, "method");
    QTEST(s.RelTol, "relTol");
    QTEST(s.AbsTol, "absTol");
  }

  // Cancel leaves the problem as it was, whatever was chosen and typed; the
  // next use shows the problem again, not the typing.
  void cancelChangesNothing() {
    ProblemState s = DefaultState();
    s.Method = static_cast<int>(IntegrationMethod::DormandPrince);
    s.RelTol = kRelTol;
    s.AbsTol = kAbsTol;
    Evaluator eval(s);
    TMethodDlg dlg;
    WhenShown(dlg, [&] {
      Choose(dlg, 2);
      Type(dlg, "Edit1", "1E-2");
      Type(dlg, "Edit2", "1E-3");
    }, false);
    EditMethod(s, eval, dlg);
    QCOMPARE(s.Method, static_cast<int>(IntegrationMethod::DormandPrince));
    QCOMPARE(s.RelTol, kRelTol);
    QCOMPARE(s.AbsTol, kAbsTol);
    bool dopri = false;
    QString shown;
    // The second showing must open on Dormand-Prince and on kRelTol written as 2.5E-07. It must
    // not show the BDF choice and the 1E-2 typed before.
    WhenShown(dlg, [&] {
      dopri = Child<QRadioButton>(&dlg, "RadioButton2")->isChecked();
      shown = Child<QLineEdit>(&dlg, "Edit1")->text();
    }, false);
    EditMethod(s, eval, dlg);
    QVERIFY(dopri);
    QCOMPARE(shown, QString("2.5E-07"));
  }
};

// The three test objects share one QApplication and run one after another. Each sits in its own
// scope, so it is destroyed before the next starts. The exit code is the sum of their failure
// counts.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failures = 0;
  {
    TestNumericDialogs t;
    failures += QTest::qExec(&t, argc, argv);
  }
  {
    TestParamDlg t;
    failures += QTest::qExec(&t, argc, argv);
  }
  {
    TestMethodDlg t;
    failures += QTest::qExec(&t, argc, argv);
  }
  return failures;
}

#include "tst_numericdialogs.moc"
