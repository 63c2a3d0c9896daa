/*
 * Runs a two-field dialog whose whole layout is recomputed from each request's width, height and
 * frame width, and edits the domain with it. Arrange places the fields inside the frame and the
 * buttons in the strip to its right. Ask arranges, fills and blocks in exec, and showEvent centres
 * the dialog and focuses the first field. EditDomain evaluates both fields into TStart and TEnd,
 * then caps the domain.
 */
#include "dialogs/ui/tdomaindlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "base/ui/formutil.h"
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
  // The same sizes as DomainRequest's defaults.
  Arrange(320, 190, 215);
}

void TDomainDlg::Arrange(int width, int height, int bevelWidth) {
  setFixedSize(width, height);
  Label3->setGeometry(14, 8, width - 28, 24);
  Bevel1->setGeometry(8, 38, bevelWidth, height - 56);
  const int labelWidth = 84;
  // With the defaults the fields are 215 - 84 - 24 = 107 wide and the frame 190 - 56 = 134 high;
  // the field rows stay at 56 and 106 whatever the height.
  const int editWidth = bevelWidth - labelWidth - 24;
  Label1->setGeometry(16, 56, labelWidth, 26);
  Edit1->setGeometry(16 + labelWidth, 56, editWidth, 26);
  Label2->setGeometry(16, 106, labelWidth, 26);
  Edit2->setGeometry(16 + labelWidth, 106, editWidth, 26);
  // The buttons take what is left right of the frame.
  const int buttonLeft = 8 + bevelWidth + 6;
  // With the defaults the buttons start at 229 and are 320 - 229 - 6 = 85 wide; they never get
  // narrower than 50, however little room is left.
  const int buttonWidth = std::max(50, width - buttonLeft - 6);
  OKBtn->setGeometry(buttonLeft, 50, buttonWidth, 30);
  CancelBtn->setGeometry(buttonLeft, 92, buttonWidth, 30);
}

void TDomainDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred on every showing, after the base event.
  CentreOnScreen(this);
  FocusWithSelectAll(Edit1);
}

std::optional<std::pair<QString, QString>> TDomainDlg::Ask(const DomainRequest& request) {
  // Arranged on each use, so the larger layout of the axis-labels use does not stick.
  Arrange(request.Width, request.Height, request.BevelWidth);
  setWindowTitle(request.Caption);
  Label3->setText(request.Heading);
  Label1->setText(request.Label1);
  Label2->setText(request.Label2);
  Edit1->setText(request.Text1);
  Edit2->setText(request.Text2);
  if (exec() == QDialog::Rejected) return std::nullopt;
  return std::pair{Edit1->text(), Edit2->text()};
}

void EditDomain(ProblemState& s, Evaluator& eval, TDomainDlg& dlg) {
  DomainRequest request;
  // Heading stays empty, so Label3 is cleared of any earlier use's text.
  request.Caption = " Domain";
  request.Label1 = "Start t at";
  request.Label2 = " End t at ";
  request.Text1 = QString::fromStdString(DomainFieldText(s.TStart));
  request.Text2 = QString::fromStdString(DomainFieldText(s.TEnd));
  if (const auto fields = dlg.Ask(request)) {
    // TStart is evaluated before TEnd, and the cap below then sees both new values.
    eval.EvaluateFieldText(fields->first.toStdString(), s.TStart);
    eval.EvaluateFieldText(fields->second.toStdString(), s.TEnd);
  }
  ApplyDomainCap(s);
}
