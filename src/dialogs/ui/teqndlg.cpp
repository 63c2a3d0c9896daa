#include "dialogs/ui/teqndlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/problemstate.h"
#include "app/ui/forms.h"
#include "app/ui/quelmscrn1.h"
#include "dialogs/ui/dialogstyle.h"

namespace {

constexpr int kRowTop = 62;
constexpr int kRowPitch = 30;

// Rows in use: 1 in mode '1', 2 in modes '2' and '4', the count in mode '3'
// (0 when it is not 3, 4 or 5, and the rows then stay as they were).
int RowsForMode(const ProblemState& s) {
  switch (s.ProblemMode) {
    case '1': return 1;
    case '2':
    case '4': return 2;
    case '3': return s.EquationCount >= 3 && s.EquationCount <= 5 ? s.EquationCount : 0;
    default: return 0;
  }
}

}  // namespace

TEqnDlg::TEqnDlg(const Forms& forms, QWidget* parent)
    : QDialog(parent), forms_(forms), state_(*forms.State) {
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

  RowLabel[0] = nullptr;
  Edit[0] = nullptr;
  for (int k = 1; k <= 5; ++k) {
    RowLabel[k] = new QLabel(QString("X%1' =").arg(k), this);
    RowLabel[k]->setObjectName(QString("Label%1").arg(k + 1));
    RowLabel[k]->setGeometry(24, kRowTop + (k - 1) * kRowPitch, 50, 26);
    Edit[k] = new QLineEdit(this);
    Edit[k]->setObjectName(QString("Edit%1").arg(k));
    Edit[k]->setGeometry(80, kRowTop + (k - 1) * kRowPitch, 416, 26);
  }

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(150, 120, 90, 30);
  CancelBtn->setGeometry(280, 120, 90, 30);
}

int TEqnDlg::ShowRowsForMode() {
  const int rows = RowsForMode(state_);
  if (rows == 0) return 0;
  for (int k = 1; k <= 5; ++k) {
    RowLabel[k]->setVisible(k <= rows);
    Edit[k]->setVisible(k <= rows);
  }
  return rows;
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
  ShowRowsForMode();
  SetLayoutForMode();
  Label1->setText("Enter your Equations");
  return RunAndStore();
}

bool TEqnDlg::CorrectEquations() {
  ShowRowsForMode();
  Label1->setText("ERROR...Check your Equations");
  if (!RunAndStore()) return false;
  forms_.QuelmScrn1->ShowEquations();
  return true;
}
