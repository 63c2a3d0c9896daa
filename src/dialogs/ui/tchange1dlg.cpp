#include "dialogs/ui/tchange1dlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"

TChange1Dlg::TChange1Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("Change1Dlg");
  MakeCream(this);
  setFixedSize(400, 160);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label1->setGeometry(20, 10, 360, 44);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2->setGeometry(20, 62, 40, 28);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(66, 62, 310, 28);
  Bevel1 = AddBevel(this);
  Bevel1->setFrameShadow(QFrame::Plain);
  Bevel1->hide();
  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(100, 110, 90, 30);
  CancelBtn->setGeometry(210, 110, 90, 30);
}

void TChange1Dlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit1);
}

std::optional<QString> TChange1Dlg::Ask(const Change1Request& request) {
  setWindowTitle(request.Caption);
  Label1->setText(request.Prompt);
  Label2->setText(request.Name);
  Edit1->setText(request.Text);
  if (exec() == QDialog::Rejected) return std::nullopt;
  return Edit1->text();
}

void EditStepSize(ProblemState& s, Evaluator& eval, TChange1Dlg& dlg) {
  const std::optional<QString> text =
      dlg.Ask({" Stepsize", "Reduce stepsize to compute more values", QString(),
               QString::fromStdString(StepFieldText(s.StepSize))});
  if (text) eval.EvaluateFieldText(text->toStdString(), s.StepSize);
  ApplyStepRules(s);
  ApplyDomainCap(s);
}
