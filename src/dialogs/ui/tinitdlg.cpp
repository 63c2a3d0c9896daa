/*
 * Runs the initial conditions dialog and evaluates its fields into InitX. Ask shows the requested
 * rows, fills all five fields, blocks in exec and returns the shown rows' texts. EditInitialValues
 * formats the current values, asks, and evaluates each returned text into the matching InitX
 * entry.
 */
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

TInitDlg::TInitDlg(QWidget* parent) : QDialog(parent) {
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

  // Rows are 32 pixels apart: row 5 spans 180 .. 206, inside the frame's 42 .. 218.
  AddRows(this, "X%1 =", QRect(40, 52, 50, 26), QRect(96, 52, 190, 26), 32, RowLabel, Edit);

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(60, 235, 90, 30);
  CancelBtn->setGeometry(180, 235, 90, 30);
}

void TInitDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit[1]);
}

std::optional<QStringList> TInitDlg::Ask(const InitialValuesRequest& request) {
  ShowRows(RowLabel, Edit, request.Rows);
  for (int k = 1; k <= 5; ++k) Edit[k]->setText(request.Texts[k]);
  if (exec() == QDialog::Rejected) return std::nullopt;
  QStringList texts;
  // The loop stops at the first hidden row, so the list holds rows 1 .. n.
  for (int k = 1; k <= 5 && !Edit[k]->isHidden(); ++k) texts << Edit[k]->text();
  return texts;
}

bool EditInitialValues(ProblemState& s, Evaluator& eval, TInitDlg& dlg) {
  // Mode '4' shows four rows here.
  InitialValuesRequest request{DialogRows(s, 4), {}};
  for (int k = 1; k <= 5; ++k) request.Texts[k] = QString::fromStdString(FixedText(s.InitX[k], 8, 5));
  const std::optional<QStringList> texts = dlg.Ask(request);
  if (!texts) return false;
  // Text k - 1 belongs to InitX[k]; entries past the list's length keep their values.
  for (int k = 1; k <= texts->size(); ++k)
    eval.EvaluateFieldText((*texts)[k - 1].toStdString(), s.InitX[k]);
  return true;
}
