/*
 * Runs the parameters dialog for a .. f and writes the evaluated fields into ParamVals. Ask fills
 * six fields and returns their texts unless cancelled. EditParameters formats the current values,
 * evaluates each answer in turn and collects strip labels for the parameters that changed.
 */
#include "dialogs/ui/tparamdlg.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/problemstate.h"
#include "dialogs/inputrules.h"
#include "base/ui/formutil.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"

TParamDlg::TParamDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("ParamDlg");
  setWindowTitle("Parameters");
  MakeCream(this);
  setFixedSize(330, 300);
  Bevel1 = AddBevel(this);
  Bevel1->setGeometry(12, 12, 200, 276);
  // Index 0 is unused, so the names line up with ParamVals[1 .. 6].
  static const char* const kNames[] = {"", "a=", "b=", "c=", "d=", "e=", "f="};
  for (int i = 1; i <= 6; ++i) {
    // Rows are 43 pixels apart: row 6 spans 239 .. 267, inside the frame's 12 .. 288.
    const int top = 24 + (i - 1) * 43;
    Label[i] = new QLabel(kNames[i], this);
    Label[i]->setObjectName(QString("Label%1").arg(i));
    Label[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label[i]->setGeometry(20, top, 34, 28);
    Edit[i] = new QLineEdit(this);
    Edit[i]->setObjectName(QString("Edit%1").arg(i));
    Edit[i]->setGeometry(60, top, 140, 28);
  }
  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(226, 24, 90, 30);
  CancelBtn->setGeometry(226, 66, 90, 30);
}

void TParamDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
  FocusWithSelectAll(Edit[1]);
}

std::optional<std::array<QString, 7>> TParamDlg::Ask(const std::array<QString, 7>& texts) {
  for (int i = 1; i <= 6; ++i) Edit[i]->setText(texts[i]);
  if (exec() == QDialog::Rejected) return std::nullopt;
  std::array<QString, 7> answer;
  for (int i = 1; i <= 6; ++i) answer[i] = Edit[i]->text();
  return answer;
}

std::optional<ParameterLabels> EditParameters(ProblemState& s, Evaluator& eval, TParamDlg& dlg) {
  std::array<QString, 7> texts;
  for (int i = 1; i <= 6; ++i) texts[i] = QString::fromStdString(ParamFieldText(s.ParamVals[i]));
  const auto answer = dlg.Ask(texts);
  std::optional<ParameterLabels> labels;
  if (answer) {
    labels.emplace();
    for (int i = 1; i <= 6; ++i) {
      const double old = s.ParamVals[i];
      eval.EvaluateFieldText((*answer)[i].toStdString(), s.ParamVals[i]);
      const double now = s.ParamVals[i];
      // A changed value, or a at 0, gets a label; the other entries stay empty, so the strip keeps
      // their labels. A NaN compares unequal to itself, so it is labelled every time.
      if (now != old || (i == 1 && now == 0)) (*labels)[i] = ParamLabelText(i, now);
    }
  }
  // Runs on Cancel too.
  CopyParameters(s);
  // Empty on Cancel, so the caller leaves the strip as it is.
  return labels;
}
