// The method dialog, driven as a user would: choose a method, type
// formulas into the tolerance fields, press OK or Cancel, check the problem.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <bit>
#include <cstdint>

#include "base/problemstate.h"
#include "dialogs/ui/tmethoddlg.h"
#include "formula/evaluator.h"

#include "support/guitest.h"

using guitest::Child;
using guitest::WhenShown;

namespace {

void Type(QDialog& dlg, const char* field, const QString& text) {
  auto* edit = Child<QLineEdit>(&dlg, field);
  edit->selectAll();
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
}

// Clicks the button's circle, as a radio button takes a click only on its
// circle and its text.
void ClickRadio(QRadioButton* b) {
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void Choose(QDialog& dlg, int method) {
  ClickRadio(Child<QRadioButton>(&dlg, qPrintable(QString("RadioButton%1").arg(method + 1))));
}

ProblemState DefaultState() {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  ApplyDefaults(s);
  return s;
}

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
    std::array<bool, kMethodCount> checked{};
    QString relShown, absShown;
    bool enabled = false;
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
    CopyParameters(s);
    s.RelTol = kRelTol;
    s.AbsTol = kAbsTol;
    Evaluator eval(s);
    TMethodDlg dlg;
    WhenShown(dlg, [&] {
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
    WhenShown(dlg, [&] {
      dopri = Child<QRadioButton>(&dlg, "RadioButton2")->isChecked();
      shown = Child<QLineEdit>(&dlg, "Edit1")->text();
    }, false);
    EditMethod(s, eval, dlg);
    QVERIFY(dopri);
    QCOMPARE(shown, QString("2.5E-07"));
  }
};

QTEST_MAIN(TestMethodDlg)
#include "tst_methoddlg.moc"
