/*
 * Runs a one-field input dialog whose size, position and texts are set afresh on every Ask, and
 * edits the step size through it. Ask lays the widgets out, fills the texts and blocks in exec;
 * showEvent then focuses the field with its text selected. EditStepSize passes the answer through
 * the formula evaluator and then the step and domain rules.
 */
#include "dialogs/ui/tchange1dlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"

namespace {

constexpr int kUsualWidth = 400;

}  // namespace

TChange1Dlg::TChange1Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("Change1Dlg");
  MakeCream(this);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  Label2 = new QLabel(this);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Bevel1 = AddBevel(this);
  Bevel1->setFrameShadow(QFrame::Plain);
  Bevel1->hide();
  AddOkCancel(this, OKBtn, CancelBtn);
  // Gives the widgets the usual geometry before any Ask.
  LayOut({});
}

void TChange1Dlg::LayOut(const Change1Request& request) {
  const int width = request.Width > 0 ? request.Width : kUsualWidth;
  // Example: the usual width of 400 gives a field 310 wide.
  const int editWidth = request.EditWidth > 0 ? request.EditWidth : width - 90;
  setFixedSize(width, 160);
  Label1->setGeometry(20, 10, width - 40, 44);
  // The field starts at 66 unless that would push it past the right edge: width 300 with a field
  // of 250 gives 42, so the name label starts at 4 and is 32 wide.
  const int editLeft = std::min(66, width - editWidth - 8);
  const int nameLeft = std::max(4, editLeft - 46);
  Label2->setGeometry(nameLeft, 62, editLeft - 6 - nameLeft, 28);
  Edit1->setGeometry(editLeft, 62, editWidth, 28);
  // The two 90-pixel buttons sit 20 pixels apart about the centre.
  OKBtn->setGeometry(width / 2 - 100, 110, 90, 30);
  CancelBtn->setGeometry(width / 2 + 10, 110, 90, 30);
  if (request.TopLeft) {
    move(*request.TopLeft);
  } else {
    // Not placed by this use: Qt centres it again as on its first showing.
    setAttribute(Qt::WA_Moved, false);
  }
}

void TChange1Dlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit1);
}

std::optional<QString> TChange1Dlg::Ask(const Change1Request& request) {
  // LayOut runs before the texts and exec, so no size or position from an earlier use carries
  // over.
  LayOut(request);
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
  // The evaluator writes straight into StepSize; the rules below then correct whatever it leaves.
  if (text) eval.EvaluateFieldText(text->toStdString(), s.StepSize);
  ApplyStepRules(s);
  ApplyDomainCap(s);
}
