#include "dialogs/ui/tinitdlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/problemstate.h"
#include "app/ui/forms.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"
#include "graph/numbertext.h"

namespace {

// Rows in use: 1, 2, the count in mode '3' (0 when it is not 3, 4 or 5:
// the rows then stay as they were), 4 in pursuit.
int RowsForMode(const ProblemState& s) {
  switch (s.ProblemMode) {
    case '1': return 1;
    case '2': return 2;
    case '3': return s.EquationCount >= 3 && s.EquationCount <= 5 ? s.EquationCount : 0;
    case '4': return 4;
    default: return 0;
  }
}

}  // namespace

TInitDlg::TInitDlg(const Forms& forms, QWidget* parent)
    : QDialog(parent), state_(*forms.State), eval_(*forms.Eval) {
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

  RowLabel[0] = nullptr;
  Edit[0] = nullptr;
  for (int k = 1; k <= 5; ++k) {
    const int top = 52 + (k - 1) * 32;
    RowLabel[k] = new QLabel(QString("X%1 =").arg(k), this);
    RowLabel[k]->setObjectName(QString("Label%1").arg(k + 1));
    RowLabel[k]->setGeometry(40, top, 50, 26);
    Edit[k] = new QLineEdit(this);
    Edit[k]->setObjectName(QString("Edit%1").arg(k));
    Edit[k]->setGeometry(96, top, 190, 26);
  }

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(60, 235, 90, 30);
  CancelBtn->setGeometry(180, 235, 90, 30);
}

void TInitDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit[1]);
}

bool TInitDlg::EditInitialValues() {
  if (const int rows = RowsForMode(state_); rows > 0) {
    for (int k = 1; k <= 5; ++k) {
      RowLabel[k]->setVisible(k <= rows);
      Edit[k]->setVisible(k <= rows);
    }
  }
  for (int k = 1; k <= 5; ++k)
    if (!Edit[k]->isHidden()) Edit[k]->setText(QString::fromStdString(FixedText(state_.InitX[k], 8, 5)));

  if (exec() == QDialog::Rejected) return false;
  for (int k = 1; k <= 5; ++k)
    if (!Edit[k]->isHidden()) eval_.EvaluateFieldText(Edit[k]->text().toStdString(), state_.InitX[k]);
  return true;
}
