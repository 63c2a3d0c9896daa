/*
 * Shows the five most recent Y(t) functions as radio buttons, each written in the colour it was
 * drawn in, and returns the one confirmed. History record k goes to button k, and record 0 is
 * never shown.
 */
#include "auxfuncs/ui/tfuncdlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "dialogs/ui/dialogstyle.h"
#include "graph/ui/imagecanvas.h"

namespace {

constexpr int kButtonTop = 16;
constexpr int kButtonPitch = 32;
constexpr int kButtonWidth = 105;

void WriteIn(QRadioButton* b, const FuncRec& rec) {
  b->setText(QString::fromStdString(rec.Text.str()));
  // A function too long for the button still reads in full as its tip.
  b->setToolTip(b->text());
  QPalette pal = b->palette();
  pal.setColor(QPalette::WindowText, ToQColor(rec.Color));
  pal.setColor(QPalette::ButtonText, ToQColor(rec.Color));
  b->setPalette(pal);
}

}  // namespace

TFuncDlg::TFuncDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("FuncDlg");
  setWindowTitle("  Previous Functions");
  MakeCream(this);
  setFixedSize(260, 186);
  // The buttons step down by kButtonPitch: button 5 starts at 16 + 4 × 32 = 144 and ends at 168,
  // inside the 186-pixel dialog.
  for (int k = 1; k <= 5; ++k) {
    auto* b = new QRadioButton(this);
    b->setObjectName(QString("RadioButton%1").arg(k));
    b->setGeometry(24, kButtonTop + (k - 1) * kButtonPitch, kButtonWidth, 24);
    RadioButton[k] = b;
  }
  RadioButton[1]->setChecked(true);
  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(150, 40, 90, 30);
  CancelBtn->setGeometry(150, 90, 90, 30);
}

std::optional<int> TFuncDlg::Ask(const std::array<FuncRec, 6>& history, bool showHistory) {
  // The dialog is reset to the first button on every call, so an earlier pick never carries over.
  RadioButton[1]->setChecked(true);
  if (showHistory)
    for (int k = 1; k <= 5; ++k) WriteIn(RadioButton[k], history[k]);
  if (exec() == QDialog::Rejected) return std::nullopt;
  // Only buttons 2 to 5 are checked; if none is selected the answer is 1, so OK always gives a
  // number from 1 to 5.
  for (int k = 2; k <= 5; ++k)
    if (RadioButton[k]->isChecked()) return k;
  return 1;
}
