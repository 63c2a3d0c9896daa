/*
 * Runs the equations dialog and stores its answers in EqnText. Ask shows the requested rows, may
 * switch between the short and tall layouts, fills all five fields and blocks in exec. Texts come
 * back only for the shown rows 1 .. n. EditEquations and CorrectEquations differ only in heading
 * and in whether they set the layout; both go through AskAndStore.
 */
#include "dialogs/ui/teqndlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"

TEqnDlg::TEqnDlg(QWidget* parent) : QDialog(parent) {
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

  // Rows are 30 pixels apart. Row 2 ends at 108, inside the short frame (44 .. 119). Row 5 ends at
  // 198, which needs the tall frame (44 .. 214).
  AddRows(this, "X%1' =", QRect(24, 52, 50, 26), QRect(80, 52, 416, 26), 30, RowLabel, Edit);

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(150, 120, 90, 30);
  CancelBtn->setGeometry(280, 120, 90, 30);
}

void TEqnDlg::SetLayout(bool tall) {
  // Only heights change; widths and x positions stay as the constructor set them.
  Bevel1->setFixedHeight(tall ? 170 : 75);
  setFixedSize(width(), tall ? 280 : 180);
  const int top = tall ? 230 : 120;
  OKBtn->move(OKBtn->x(), top);
  CancelBtn->move(CancelBtn->x(), top);
}

void TEqnDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit[1]);
}

std::optional<QStringList> TEqnDlg::Ask(const EquationsRequest& request) {
  ShowRows(RowLabel, Edit, request.Rows);
  if (request.Tall) SetLayout(*request.Tall);
  Label1->setText(request.Heading);
  // Hidden rows get their texts too, so a later use with more rows shows the stored texts.
  for (int k = 1; k <= 5; ++k) Edit[k]->setText(request.Texts[k]);
  if (exec() == QDialog::Rejected) return std::nullopt;
  QStringList texts;
  // isHidden reflects ShowRows, not whether the closed dialog is on screen. The loop stops at the
  // first hidden row, so only rows 1 .. n come back.
  for (int k = 1; k <= 5 && !Edit[k]->isHidden(); ++k) texts << Edit[k]->text();
  return texts;
}

namespace {

// Takes request by value, so Rows and Texts fill a copy.
bool AskAndStore(ProblemState& s, TEqnDlg& dlg, EquationsRequest request) {
  // Mode '4' shows two rows here.
  request.Rows = DialogRows(s, 2);
  for (int k = 1; k <= 5; ++k) request.Texts[k] = QString::fromStdString(s.EqnText[k].str());
  const std::optional<QStringList> texts = dlg.Ask(request);
  if (!texts) return false;
  std::vector<std::string> stored;
  for (const QString& text : *texts) stored.push_back(text.toStdString());
  StoreEquationTexts(s, stored);
  return true;
}

}  // namespace

bool EditEquations(ProblemState& s, TEqnDlg& dlg) {
  // The Rows of 0 here is replaced in AskAndStore; only mode '3' takes the tall layout.
  return AskAndStore(s, dlg, {"Enter your Equations", 0, s.ProblemMode == '3', {}});
}

bool CorrectEquations(ProblemState& s, TEqnDlg& dlg) {
  return AskAndStore(s, dlg, {"ERROR...Check your Equations", 0, std::nullopt, {}});
}
