// The equations and initial conditions dialogs, driven as a user drives them.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

#include "base/problemstate.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tinitdlg.h"

#include "support/guitest.h"

using guitest::Press;
using guitest::WithModal;

namespace {

// Finds edit k by its object name, Edit1 to Edit5. The result is null when the dialog has no such
// edit.
QLineEdit* EditOf(QWidget* dialog, int k) {
  return dialog->findChild<QLineEdit*>(QString("Edit%1").arg(k));
}

// Replaces the text of edit k the way a user does: select all, type.
void Type(QWidget* dialog, int k, const QString& text) {
  // QVERIFY in a void function returns from Type on failure, so a missing edit stops the typing
  // and fails the test.
  QLineEdit* e = EditOf(dialog, k);
  QVERIFY(e);
  e->setFocus();
  e->selectAll();
  // Typing an empty text would leave the selection in place, so a Delete key press clears it
  // instead.
  if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
  else QTest::keyClicks(e, text);
}

// Label1 is the dialog heading, so the label of edit k is Label k+1.
int ShownRows(QWidget* dialog) {
  int rows = 0;
  for (int k = 1; k <= 5; ++k) {
    const bool edit = !EditOf(dialog, k)->isHidden();
    const bool label = !dialog->findChild<QLabel*>(QString("Label%1").arg(k + 1))->isHidden();
    if (edit != label) return -1;  // a row is shown or hidden as a whole
    rows += edit;
  }
  return rows;
}

}  // namespace

class TestEqnInitDlg : public QObject {
  Q_OBJECT

 private slots:
  // Each slot gets a fresh application, so problem state never carries over from one test to the
  // next.
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // The dialog is 280 high for four or five rows and 180 otherwise. Pursuit mode has four
  // equations but shows two rows.
  void equationRowsAndLayoutPerMode_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("height");
    QTest::newRow("one") << '1' << 1 << 1 << 180;
    QTest::newRow("two") << '2' << 2 << 2 << 180;
    QTest::newRow("four of mode 3") << '3' << 4 << 4 << 280;
    QTest::newRow("five of mode 3") << '3' << 5 << 5 << 280;
    QTest::newRow("pursuit") << '4' << 4 << 2 << 180;
  }

  void equationRowsAndLayoutPerMode() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, height);
    Choose(mode, count);
    ProblemState& s = app_->State;
    // Every row is given a known text first, so the loop below can see which rows the dialog left
    // alone.
    for (int k = 1; k <= 5; ++k) s.EqnText[k] = QString("X%1").arg(k).toStdString();
    // The first callable opens the dialog; the second acts on it while it is shown, then presses a
    // button to close it.
    WithModal([&] { EditEquations(s, *app_->Modules.Dialogs.EqnDlg); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), rows);
                QCOMPARE(d->height(), height);
                QCOMPARE(d->findChild<QLabel*>("Label1")->text(), QString("Enter your Equations"));
                QCOMPARE(d->windowTitle(), QString(" Differential Equations"));
                QCOMPARE(EditOf(d, 1)->text(), QString("X1"));
                // When the dialog opens, focus is on the first edit with its whole text selected,
                // so typing replaces that text.
                QCOMPARE(d->focusWidget(), EditOf(d, 1));
                QCOMPARE(EditOf(d, 1)->selectedText(), QString("X1"));
                for (int k = 1; k <= rows; ++k) Type(d, k, QString("T*%1").arg(k));
                Press(d, "OKBtn");
              });
    for (int k = 1; k <= 5; ++k) {
      const std::string expected =
          k <= rows ? QString("T*%1").arg(k).toStdString() : QString("X%1").arg(k).toStdString();
      QCOMPARE(s.EqnText[k].str(), expected);  // hidden rows keep their texts
    }
  }

  // An equation edit cleared and confirmed with OK is stored as "0", and the main screen label
  // shows that value.
  void clearedEditStoresZeroAndCancelChangesNothing() {
    Choose('2', 2);
    ProblemState& s = app_->State;
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-X1";
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Equation1"); },
              [&](QWidget* d) {
                Type(d, 2, "");
                Press(d, "OKBtn");
              });
    QCOMPARE(s.EqnText[2].str(), std::string("0"));
    QCOMPARE(guitest::Child<QLabel>(app_->QuelmScrn1(), "Label3")->text(), QString("X2' = 0"));

    // Cancel stores nothing, but the main screen labels are still refreshed from the problem.
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Equation1"); },
              [&](QWidget* d) {
                Type(d, 1, "sin(t");
                Press(d, "CancelBtn");
              });
    QCOMPARE(s.EqnText[1].str(), std::string("X2"));
    // The labels are refreshed after a cancel as well.
    QCOMPARE(guitest::Child<QLabel>(app_->QuelmScrn1(), "Label1")->text(), QString("X1' = X2"));
  }

  // Drawing with an equation that cannot be read opens the same dialog under an error heading,
  // showing the text that failed.
  void correctionDialogAfterAFailedRunUpdatesBothLabels() {
    Choose('2', 2);
    ProblemState& s = app_->State;
    s.EqnText[1] = "sin(t";
    TQuelmScrn1* w = app_->QuelmScrn1();
    auto* draw = guitest::Child<QPushButton>(w, "Draw2Btn");
    WithModal([&] { draw->click(); },
              [&](QWidget* d) {
                QCOMPARE(d->findChild<QLabel*>("Label1")->text(),
                         QString("ERROR...Check your Equations"));
                QCOMPARE(EditOf(d, 1)->text(), QString("sin(t"));
                Type(d, 1, "sin(t)");
                Press(d, "OKBtn");
              });
    QCOMPARE(s.EqnText[1].str(), std::string("sin(t)"));
    // Both equation labels are refreshed after the correction, not just the row that was edited.
    QCOMPARE(guitest::Child<QLabel>(w, "Label1")->text(), QString("X1' = sin(t)"));
    QCOMPARE(guitest::Child<QLabel>(w, "Label3")->text(), QString("X2' = 0"));

    // The bad text is restored so the next draw fails again; Cancel then keeps that bad text.
    s.EqnText[1] = "sin(t";
    WithModal([&] { draw->click(); },
              [&](QWidget* d) {
                Type(d, 1, "1");
                Press(d, "CancelBtn");
              });
    QCOMPARE(s.EqnText[1].str(), std::string("sin(t"));
    QCOMPARE(guitest::Child<QLabel>(w, "Label1")->text(), QString("X1' = sin(t"));
  }

  // Unlike the equations dialog, the initial conditions dialog shows all four rows in pursuit
  // mode.
  void initialRowsPerMode_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::newRow("one") << '1' << 1 << 1;
    QTest::newRow("two") << '2' << 2 << 2;
    QTest::newRow("five of mode 3") << '3' << 5 << 5;
    QTest::newRow("pursuit") << '4' << 4 << 4;
  }

  void initialRowsPerMode() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(int, rows);
    Choose(mode, count);
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Initial1"); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), rows);
                QCOMPARE(d->windowTitle(), QString(" Initial Conditions"));
                Press(d, "CancelBtn");
              });
  }

  // Initial value fields take formulas. The parameter A is set to 3, so "2*A" gives 6, and P/2
  // gives 1.5707963267948966.
  void initialValuesAreFormulasAndBadTextKeepsTheValue() {
    Choose('3', 5);
    ProblemState& s = app_->State;
    s.Point.A = 3;
    s.InitX = {0, 0, 1.5, -2, 123.456, 0.123456};
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Initial1"); },
              [&](QWidget* d) {
                // The current values are shown with five decimals, and index 0 is not used.
                const char* shown[6] = {"", " 0.00000", " 1.50000", "-2.00000", "123.45600",
                                        " 0.12346"};
                for (int k = 1; k <= 5; ++k) QCOMPARE(EditOf(d, k)->text(), QString(shown[k]));
                Type(d, 1, "P/2");
                Type(d, 2, "1/0");
                Type(d, 3, "abc");
                Type(d, 4, "2*A");
                // Row 5 is confirmed as shown: the value is rounded to 5 decimals.
                Press(d, "OKBtn");
              });
    QCOMPARE(s.InitX[1], 1.5707963267948966);
    // "1/0" has no value and "abc" cannot be read, so both rows keep their old values.
    QCOMPARE(s.InitX[2], 1.5);
    QCOMPARE(s.InitX[3], -2.0);
    QCOMPARE(s.InitX[4], 6.0);
    // Row 5 is confirmed as shown, so its value becomes the rounded text 0.12346, not the 0.123456
    // held before.
    QCOMPARE(s.InitX[5], 0.12346);

    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Initial1"); },
              [&](QWidget* d) {
                // The reopened dialog shows the stored value at five decimals, while the full
                // double is kept in the problem.
                QCOMPARE(EditOf(d, 1)->text(), QString(" 1.57080"));
                Type(d, 1, "");
                Type(d, 2, "7");
                Press(d, "CancelBtn");
              });
    QCOMPARE(s.InitX[1], 1.5707963267948966);
    QCOMPARE(s.InitX[2], 1.5);

    // Unlike a cleared equation, which becomes "0", a cleared initial value confirmed with OK
    // keeps the old value.
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Initial1"); },
              [&](QWidget* d) {
                Type(d, 1, "");
                Press(d, "OKBtn");
              });
    QCOMPARE(s.InitX[1], 1.5707963267948966);
  }

  // A row the mode does not show keeps its value even when OK is pressed.
  void hiddenInitialValuesAreKept() {
    Choose('2', 2);
    ProblemState& s = app_->State;
    s.InitX[3] = 7;
    WithModal([&] { guitest::Trigger(app_->QuelmScrn1(), "Initial1"); },
              [&](QWidget* d) {
                Type(d, 1, "1");
                Press(d, "OKBtn");
              });
    QCOMPARE(s.InitX[1], 1.0);
    QCOMPARE(s.InitX[3], 7.0);
  }

  // The dialogs answer with the texts of the rows they show and touch no
  // problem: the command stores the answer.
  void equationsDialogAnswersWithItsRowsTexts() {
    // The request carries a heading, a row count, a layout flag and the texts indexed from 1. True
    // gives a height of 280 and false 180.
    TEqnDlg dlg;
    EquationsRequest request{"Heading", 3, true, {"", "X1", "X2", "X3", "X4", "X5"}};
    std::optional<QStringList> answer;
    WithModal([&] { answer = dlg.Ask(request); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), 3);
                QCOMPARE(d->height(), 280);
                QCOMPARE(d->findChild<QLabel*>("Label1")->text(), QString("Heading"));
                Type(d, 2, "");
                Type(d, 3, "sin(t");
                Press(d, "OKBtn");
              });
    QVERIFY(answer);
    // The answer holds only the rows shown, with a cleared row as an empty text. Turning it into
    // "0" is left to the command that stores the answer.
    QCOMPARE(*answer, (QStringList{"X1", "", "sin(t"}));

    // No rows and no layout asked for: both stay as they were.
    request = {"Again", 0, std::nullopt, {"", "A", "B", "C", "D", "E"}};
    WithModal([&] { answer = dlg.Ask(request); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), 3);
                QCOMPARE(d->height(), 280);
                Press(d, "OKBtn");
              });
    QVERIFY(answer);
    QCOMPARE(*answer, (QStringList{"A", "B", "C"}));

    // Cancel answers with an empty optional.
    WithModal([&] { answer = dlg.Ask({"", 1, false, {"", "1"}}); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), 1);
                QCOMPARE(d->height(), 180);
                Type(d, 1, "2");
                Press(d, "CancelBtn");
              });
    QVERIFY(!answer);
  }

  void initialValuesDialogAnswersWithItsRowsTexts() {
    TInitDlg dlg;
    std::optional<QStringList> answer;
    // Initial values are requested with a row count and texts indexed from 1, and the answer is
    // the texts of the shown rows.
    WithModal([&] { answer = dlg.Ask({4, {"", "1", "2", "3", "4", "5"}}); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), 4);
                QCOMPARE(EditOf(d, 4)->text(), QString("4"));
                Type(d, 1, "P/2");
                Press(d, "OKBtn");
              });
    QVERIFY(answer);
    QCOMPARE(*answer, (QStringList{"P/2", "2", "3", "4"}));
    // A count of 0 again keeps the last four rows.
    WithModal([&] { answer = dlg.Ask({0, {"", "9"}}); },
              [&](QWidget* d) {
                QCOMPARE(ShownRows(d), 4);
                Press(d, "CancelBtn");
              });
    QVERIFY(!answer);
  }

 private:
  // Sets the problem mode and equation count of the application under test.
  void Choose(char mode, int count) { guitest::Choose(*app_, mode, count); }

  std::unique_ptr<QuelmApp> app_;
};

QTEST_MAIN(TestEqnInitDlg)
#include "tst_eqninitdlg.moc"
