#include "dialogs/ui/tdomaindlg.h"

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

template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(name);
  return w;
}

}  // namespace

TDomainDlg::TDomainDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("DomainDlg");
  MakeCream(this);
  Label3 = Named(new QLabel(this), "Label3");
  Bevel1 = AddBevel(this);
  Label1 = Named(new QLabel(this), "Label1");
  Edit1 = Named(new QLineEdit(this), "Edit1");
  Label2 = Named(new QLabel(this), "Label2");
  Edit2 = Named(new QLineEdit(this), "Edit2");
  AddOkCancel(this, OKBtn, CancelBtn);
  Arrange(320, 190, 215);
}

void TDomainDlg::Arrange(int width, int height, int bevelWidth) {
  setFixedSize(width, height);
  Label3->setGeometry(14, 8, width - 28, 24);
  Bevel1->setGeometry(8, 38, bevelWidth, height - 56);
  const int labelWidth = 84;
  const int editWidth = bevelWidth - labelWidth - 24;
  Label1->setGeometry(16, 56, labelWidth, 26);
  Edit1->setGeometry(16 + labelWidth, 56, editWidth, 26);
  Label2->setGeometry(16, 106, labelWidth, 26);
  Edit2->setGeometry(16 + labelWidth, 106, editWidth, 26);
  // The buttons take what is left right of the frame.
  const int buttonLeft = 8 + bevelWidth + 6;
  const int buttonWidth = std::max(50, width - buttonLeft - 6);
  OKBtn->setGeometry(buttonLeft, 50, buttonWidth, 30);
  CancelBtn->setGeometry(buttonLeft, 92, buttonWidth, 30);
}

void TDomainDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FocusWithSelectAll(Edit1);
}

void EditDomain(ProblemState& s, Evaluator& eval, TDomainDlg& dlg) {
  dlg.setWindowTitle(" Domain");
  dlg.Label3->clear();
  dlg.Label1->setText("Start t at");
  dlg.Label2->setText(" End t at ");
  dlg.Edit1->setText(QString::fromStdString(DomainFieldText(s.TStart)));
  dlg.Edit2->setText(QString::fromStdString(DomainFieldText(s.TEnd)));
  if (dlg.exec() != QDialog::Rejected) {
    eval.EvaluateFieldText(dlg.Edit1->text().toStdString(), s.TStart);
    eval.EvaluateFieldText(dlg.Edit2->text().toStdString(), s.TEnd);
  }
  ApplyDomainCap(s);
}
