/*
 * Runs the method dialog, with one radio button per integration method and two tolerance fields
 * enabled only for the adaptive methods, and writes the choice back to the problem. Ask checks the
 * requested method and brings the fields' enabled state in line before exec. showEvent focuses the
 * relative tolerance, or the checked button when the fields are disabled. EditMethod formats the
 * tolerances, reads the answer and leaves ReadTolerance to reject unusable values.
 */
#include "dialogs/ui/tmethoddlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "base/methodnames.h"
#include "base/ui/formutil.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"

TMethodDlg::TMethodDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TMethodDlg");
  setWindowTitle(" Method");
  MakeCream(this);
  setFixedSize(430, 236);
  Bevel1 = AddBevel(this);
  Bevel1->setGeometry(12, 12, 300, 212);
  for (int k = 0; k < kMethodCount; ++k) {
    RadioButton[k] = new QRadioButton(QString::fromUtf8(kMethodCaptions[k].data(),
                                                        static_cast<qsizetype>(kMethodCaptions[k].size())),
                                      this);
    RadioButton[k]->setObjectName(QString("RadioButton%1").arg(k + 1));
    // Buttons sit 30 pixels apart from y 22, in IntegrationMethod order.
    RadioButton[k]->setGeometry(24, 22 + k * 30, 280, 26);
    // Sharing one parent makes the buttons exclusive. toggled fires for both the button leaving
    // and the one entering, and both calls give the same result.
    connect(RadioButton[k], &QRadioButton::toggled, this, [this] { EnableTolerances(); });
  }
  Label1 = MakeLabel(this, "Label1", "Relative tolerance");
  Label1->setGeometry(24, 132, 130, 28);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(160, 132, 140, 28);
  Label2 = MakeLabel(this, "Label2", "Absolute tolerance");
  Label2->setGeometry(24, 178, 130, 28);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  Edit2->setGeometry(160, 178, 140, 28);
  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(326, 24, 90, 30);
  CancelBtn->setGeometry(326, 66, 90, 30);
}

void TMethodDlg::EnableTolerances() {
  // Any method but Rk4 counts as adaptive.
  const bool adaptive = !RadioButton[static_cast<int>(IntegrationMethod::Rk4)]->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1),
                     static_cast<QWidget*>(Label2), static_cast<QWidget*>(Edit2)})
    w->setEnabled(adaptive);
}

void TMethodDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
  if (Edit1->isEnabled()) {
    FocusWithSelectAll(Edit1);
    return;
  }
  // The fields are disabled, so focus goes to the checked button instead.
  for (QRadioButton* b : RadioButton)
    if (b->isChecked()) b->setFocus(Qt::OtherFocusReason);
}

std::optional<MethodFields> TMethodDlg::Ask(const MethodFields& fields) {
  // Example: -1 or kMethodCount shows as method 0.
  const int method = fields.Method >= 0 && fields.Method < kMethodCount ? fields.Method : 0;
  RadioButton[method]->setChecked(true);
  // Called directly because setChecked on a button already checked emits no toggled, which would
  // leave the fields' state from an earlier use.
  EnableTolerances();
  Edit1->setText(fields.RelTol);
  Edit2->setText(fields.AbsTol);
  if (exec() == QDialog::Rejected) return std::nullopt;
  // Method starts as the one shown and is then replaced by whichever button is left checked.
  MethodFields answer{method, Edit1->text(), Edit2->text()};
  for (int k = 0; k < kMethodCount; ++k)
    if (RadioButton[k]->isChecked()) answer.Method = k;
  return answer;
}

namespace {

void ReadTolerance(Evaluator& eval, const QString& text, double& tolerance) {
  // Evaluates into a copy, so a result of 0, below 0, infinite or NaN never reaches the tolerance.
  double value = tolerance;
  eval.EvaluateFieldText(text.toStdString(), value);
  if (UsableTolerance(value)) tolerance = value;
}

}  // namespace

void EditMethod(ProblemState& s, Evaluator& eval, TMethodDlg& dlg) {
  const auto answer = dlg.Ask({s.Method, QString::fromStdString(ToleranceFieldText(s.RelTol)),
                               QString::fromStdString(ToleranceFieldText(s.AbsTol))});
  // Cancel returns before any field is read or Method is touched.
  if (!answer) return;
  s.Method = answer->Method;
  ReadTolerance(eval, answer->RelTol, s.RelTol);
  ReadTolerance(eval, answer->AbsTol, s.AbsTol);
}
