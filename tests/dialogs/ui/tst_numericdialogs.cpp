// The domain, step size and parameters dialogs, driven as a user would:
// type into the fields, press OK or Cancel, check the problem state.
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "base/problemstate.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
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
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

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
  void domainShowsFixedTextsAndCaptions() {
    ProblemState s = DefaultState();
    Evaluator eval(s);
    TDomainDlg dlg;
    QString start, end, label1, label2, label3, selected;
    // The axis-labels use leaves a heading and a larger frame behind.
    WhenShown(dlg, {}, false);
    EditAxisLabels(s, dlg);
    WhenShown(dlg, [&] {
      start = Child<QLineEdit>(&dlg, "Edit1")->text();
      end = Child<QLineEdit>(&dlg, "Edit2")->text();
      label1 = Child<QLabel>(&dlg, "Label1")->text();
      label2 = Child<QLabel>(&dlg, "Label2")->text();
      label3 = Child<QLabel>(&dlg, "Label3")->text();
      selected = Child<QLineEdit>(&dlg, "Edit1")->selectedText();
    }, false);
    EditDomain(s, eval, dlg);
    QCOMPARE(dlg.size(), QSize(320, 190));
    QCOMPARE(dlg.windowTitle(), QString(" Domain"));
    QCOMPARE(start, QString(" 0.00000"));
    QCOMPARE(end, QString(" 5.00000"));
    QCOMPARE(selected, start);
    QCOMPARE(label1, QString("Start t at"));
    QCOMPARE(label2, QString(" End t at "));
    QCOMPARE(label3, QString());
  }

  // Qt places a dialog with a guessed frame of 10 by 40 pixels when no
  // window manager tells the real one: centring must use the real size.
  void domainAndParametersDialogsSitInTheMiddleOfTheScreen() {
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
      QVERIFY2((at.center() - middle).manhattanLength() <= 1,
               qPrintable(QString("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
    }
  }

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
    QTEST(s.TStart, "tStart");
    QTEST(s.TEnd, "tEnd");
  }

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
    QCOMPARE(shown, QString("0.25000"));
    QCOMPARE(dlg.windowTitle(), QString(" Stepsize"));
    QCOMPARE(prompt, QString("Reduce stepsize to compute more values"));
    QCOMPARE(name, QString());
  }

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

class TestParamDlg : public QObject {
  Q_OBJECT

  ProblemState s = DefaultState();
  std::optional<ParameterLabels> labels;

  // The strip text of parameter i, or "(none)" when the label is left as it is.
  QString LabelText(int i) const {
    if (!labels) return "(cancelled)";
    return (*labels)[i] ? QString::fromStdString(*(*labels)[i]) : QString("(none)");
  }

 private slots:
  void init() {
    s = DefaultState();
    labels.reset();
  }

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
      Type(dlg, "Edit2", "2*A");
    });
    labels = EditParameters(s, eval, dlg);
    QCOMPARE(s.Point.A, 10.0);
    QCOMPARE(s.Point.B, 3.0);
    QCOMPARE(LabelText(2), QString("b=   3.000"));
  }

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
  return failures;
}

#include "tst_numericdialogs.moc"
