#include "dialogs/ui/teqndlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"

TEqnDlg::TEqnDlg(ProblemState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("EqnDlg");
  setWindowTitle(" Differential Equations");
  MakeCream(this);
  setFixedSize(520, 180);

  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(20, 8, 480, 32);
  QFont heading = Label1->font();
  heading.setPointSize(14);
  heading.setBold(true);
  Label1->setFont(heading);
  QPalette navy = Label1->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Label1->setPalette(navy);

  Bevel1 = AddBevel(this);
  Bevel1->setGeometry(12, 44, 496, 75);

  AddRows(this, "X%1' =", QRect(24, 52, 50, 26), QRect(80, 52, 416, 26), 30, RowLabel, Edit);

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(150, 120, 90, 30);
  CancelBtn->setGeometry(280, 120, 90, 30);
}

void TEqnDlg::SetLayoutForMode() {
  const bool many = state_.ProblemMode == '3';
  Bevel1->setFixedHeight(many ? 170 : 75);
  setFixedSize(width(), many ? 280 : 180);
  const int top = many ? 230 : 120;
  OKBtn->move(OKBtn->x(), top);
  CancelBtn->move(CancelBtn->x(), top);
}

void TEqnDlg::FillEdits() {
  for (int k = 1; k <= 5; ++k)
    if (!Edit[k]->isHidden()) Edit[k]->setText(QString::fromStdString(state_.EqnText[k].str()));
}

void TEqnDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit[1]);
}

bool TEqnDlg::RunAndStore() {
  FillEdits();
  if (exec() == QDialog::Rejected) return false;
  for (int k = 1; k <= 5; ++k) {
    if (Edit[k]->isHidden()) continue;
    const std::string text = Edit[k]->text().toStdString();
    state_.EqnText[k] = text.empty() ? std::string("0") : text;
  }
  return true;
}

bool TEqnDlg::EditEquations() {
  ShowRows(RowLabel, Edit, DialogRows(state_, 2));
  SetLayoutForMode();
  Label1->setText("Enter your Equations");
  return RunAndStore();
}

bool TEqnDlg::CorrectEquations() {
  ShowRows(RowLabel, Edit, DialogRows(state_, 2));
  Label1->setText("ERROR...Check your Equations");
  return RunAndStore();
}
