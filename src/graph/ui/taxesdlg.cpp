/*
 * Builds the fixed-layout window ranges dialog and joins it to the problem state. Ask fills the
 * four caption and box pairs from a request and returns the edited texts, or nothing on Cancel.
 * EditWindowRanges builds that request from the current bounds, hands the typed texts to
 * ReadWindowRanges and calls FinishWindowRanges after every use.
 */
#include "graph/ui/taxesdlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "dialogs/ui/dialogstyle.h"
#include "graph/ranges.h"

TAxesDlg::TAxesDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("AxesDlg");
  setWindowTitle("Change Axes");
  MakeCream(this);
  setFixedSize(330, 236);
  Bevel1 = AddBevel(this);
  Bevel1->setGeometry(8, 8, 210, 220);
  // Horizontal bounds above, vertical below, a gap between the pairs.
  constexpr int kTops[4] = {22, 64, 132, 174};
  // Index i runs horizontal minimum, horizontal maximum, vertical minimum, vertical maximum, the
  // same order as the bounds in EditWindowRanges; object names count from 1.
  for (int i = 0; i < 4; ++i) {
    const int top = kTops[i];
    Label[i] = new QLabel(QString::fromStdString(kFirstRangeLabels[i]), this);
    Label[i]->setObjectName(QString("Label%1").arg(i + 1));
    Label[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label[i]->setGeometry(14, top, 76, 28);
    Edit[i] = new QLineEdit(this);
    Edit[i]->setObjectName(QString("Edit%1").arg(i + 1));
    Edit[i]->setGeometry(96, top, 112, 28);
  }
  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(228, 20, 90, 30);
  CancelBtn->setGeometry(228, 62, 90, 30);
}

// Each showing centres the dialog and selects the first box, so typing replaces its text.
void TAxesDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
  FocusWithSelectAll(Edit[0]);
}

std::optional<std::array<QString, 4>> TAxesDlg::Ask(const AxesRequest& request) {
  for (int i = 0; i < 4; ++i) {
    // Without Labels the captions of the last use stay.
    if (request.Labels) Label[i]->setText((*request.Labels)[i]);
    Edit[i]->setText(request.Texts[i]);
  }
  if (exec() == QDialog::Rejected) return std::nullopt;
  return std::array<QString, 4>{Edit[0]->text(), Edit[1]->text(), Edit[2]->text(),
                                Edit[3]->text()};
}

bool EditWindowRanges(ProblemState& s, Evaluator& eval, TAxesDlg& dlg) {
  AxesRequest request;
  // RangeLabels may give none; the captions then stay as they were.
  if (const auto labels = RangeLabels(s)) {
    request.Labels.emplace();
    for (int i = 0; i < 4; ++i) (*request.Labels)[i] = QString::fromStdString((*labels)[i]);
  }
  const double bounds[4] = {s.HorzMin, s.HorzMax, s.VertMin, s.VertMax};
  for (int i = 0; i < 4; ++i) request.Texts[i] = QString::fromStdString(RangeFieldText(bounds[i]));
  bool changed = false;
  if (const auto boxes = dlg.Ask(request)) {
    std::array<std::string, 4> texts;
    for (int i = 0; i < 4; ++i) texts[i] = (*boxes)[i].toStdString();
    changed = ReadWindowRanges(s, eval, texts);
  }
  // Runs on Cancel too, with changed false.
  FinishWindowRanges(s, changed);
  return changed;
}
