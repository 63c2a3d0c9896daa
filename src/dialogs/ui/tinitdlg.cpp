#include "dialogs/ui/tinitdlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"
#include "base/numbers.h"

TInitDlg::TInitDlg(ProblemState& state, Evaluator& eval, QWidget* parent)
    : QDialog(parent), state_(state), eval_(eval) {
  setObjectName("InitDlg");
  setWindowTitle(" Initial Conditions");
  MakeCream(this);
  setFixedSize(330, 290);

  Label1 = new QLabel(" Enter Initial Conditions", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(20, 8, 290, 30);
  QFont heading = Label1->font();
  heading.setPointSize(13);
  heading.setBold(true);
  Label1->setFont(heading);

  Bevel1 = AddBevel(this);
  Bevel1->setGeometry(12, 42, 306, 176);

  AddRows(this, "X%1 =", QRect(40, 52, 50, 26), QRect(96, 52, 190, 26), 32, RowLabel, Edit);

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(60, 235, 90, 30);
  CancelBtn->setGeometry(180, 235, 90, 30);
}

void TInitDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit[1]);
}

bool TInitDlg::EditInitialValues() {
  ShowRows(RowLabel, Edit, DialogRows(state_, 4));
  for (int k = 1; k <= 5; ++k)
    if (!Edit[k]->isHidden()) Edit[k]->setText(QString::fromStdString(FixedText(state_.InitX[k], 8, 5)));

  if (exec() == QDialog::Rejected) return false;
  for (int k = 1; k <= 5; ++k)
    if (!Edit[k]->isHidden()) eval_.EvaluateFieldText(Edit[k]->text().toStdString(), state_.InitX[k]);
  return true;
}
