/*
 * Builds the fit dialog as a fixed grid of kFitRows rows, each a tick box with start, lower and
 * upper fields, and turns its text into fit unknowns. FitFieldsFor fills the fields from the
 * problem and the last confirmed choice. Ask shows those fields and returns what was confirmed.
 * ReadFitFields evaluates the chosen rows into FitUnknown values or a refusal message.
 * FitRowUnknown maps a row to its unknown for all of these, so the row order is shared throughout.
 */
#include "fit/ui/tfitdlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <tuple>

#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "dialogs/inputrules.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"

namespace {

// kTop is the y of the first row and kPitch the distance between rows; both also set the dialog's
// height.
constexpr int kTop = 44, kPitch = 34;

QLineEdit* MakeEdit(QWidget* parent, const QString& name, int x, int y) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, 140, 28);
  return e;
}

// A field's formula as a number: nothing when it has no finite value.
std::optional<double> FieldValue(Evaluator& eval, const QString& text) {
  // Starting from NaN means that if the evaluator leaves value unwritten, the field still counts
  // as having no number.
  double value = NAN;
  eval.EvaluateFieldText(text.trimmed().toStdString(), value);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

// Rows 0 to 5 give Parameter with Index 1 to 6; rows 6 and up give Initial from Index 1, so row 7
// gives Initial with Index 2.
FitUnknown FitRowUnknown(int row) {
  FitUnknown u;
  u.What = row < 6 ? FitUnknown::Kind::Parameter : FitUnknown::Kind::Initial;
  u.Index = row < 6 ? row + 1 : row - 5;
  return u;
}

TFitDlg::TFitDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TFitDlg");
  setWindowTitle(" Fit Parameters");
  MakeCream(this);
  // This height fits every row; Ask later narrows it to the rows it shows.
  setFixedSize(620, kTop + kFitRows * kPitch + 12);
  const char* const heads[3] = {"Start value", "Lower bound", "Upper bound"};
  for (int c = 0; c < 3; ++c) {
    Heads[c] = MakeLabel(this, QString("Head%1").arg(c + 1), heads[c]);
    Heads[c]->setGeometry(90 + c * 150, 12, 140, 26);
  }
  for (int r = 0; r < kFitRows; ++r) {
    const QString name = QString::fromStdString(FitUnknownName(FitRowUnknown(r)));
    const int top = kTop + r * kPitch;
    Fit[r] = new QCheckBox(name, this);
    Fit[r]->setObjectName("Fit_" + name);
    Fit[r]->setGeometry(24, top, 60, 28);
    Start[r] = MakeEdit(this, "Start_" + name, 90, top);
    Lower[r] = MakeEdit(this, "Lower_" + name, 240, top);
    Upper[r] = MakeEdit(this, "Upper_" + name, 390, top);
    Lower[r]->setPlaceholderText("none");
    Upper[r]->setPlaceholderText("none");
    // r is captured by value, so each box toggles only its own row's fields.
    connect(Fit[r], &QCheckBox::toggled, this, [this, r] { EnableRow(r); });
  }
  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(516, 24, 90, 30);
  CancelBtn->setGeometry(516, 66, 90, 30);
}

void TFitDlg::EnableRow(int row) {
  const bool on = Fit[row]->isChecked();
  for (QLineEdit* e : {Start[row], Lower[row], Upper[row]}) e->setEnabled(on);
}

void TFitDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CentreOnScreen(this);
  // Focus goes to the start field of the first ticked row, else to the first tick box.
  for (int r = 0; r < kFitRows; ++r)
    if (Fit[r]->isChecked()) return FocusWithSelectAll(Start[r]);
  Fit[0]->setFocus(Qt::OtherFocusReason);
}

std::optional<FitDialogFields> TFitDlg::Ask(const FitDialogFields& fields, int equations) {
  for (int r = 0; r < kFitRows; ++r) {
    // Parameter rows always show; initial-value row r shows only while r - 5 is within equations,
    // so with 2 equations rows 6 and 7 show and rows 8 to 10 hide.
    const bool shown = r < 6 || r - 5 <= equations;
    for (QWidget* w : {static_cast<QWidget*>(Fit[r]), static_cast<QWidget*>(Start[r]),
                       static_cast<QWidget*>(Lower[r]), static_cast<QWidget*>(Upper[r])})
      w->setVisible(shown);
    // Hidden rows are filled too, so their ticks and texts come back unchanged in the answer.
    Fit[r]->setChecked(fields[r].Chosen);
    Start[r]->setText(fields[r].Start);
    Lower[r]->setText(fields[r].Lower);
    Upper[r]->setText(fields[r].Upper);
    // Called directly because setChecked emits toggled only when the tick actually changes.
    EnableRow(r);
  }
  // The dialog ends under the last row it shows.
  setFixedHeight(kTop + (6 + equations) * kPitch + 12);
  // exec blocks until OK or Cancel; on Cancel nothing is returned and the caller keeps its fields.
  if (exec() == QDialog::Rejected) return std::nullopt;
  FitDialogFields answer;
  for (int r = 0; r < kFitRows; ++r)
    answer[r] = {Fit[r]->isChecked(), Start[r]->text(), Lower[r]->text(), Upper[r]->text()};
  return answer;
}

FitDialogFields FitFieldsFor(const ProblemState& s, const FitDialogFields& last) {
  // Copying last keeps each row's tick and bounds; only Start is overwritten below.
  FitDialogFields fields = last;
  for (int r = 0; r < kFitRows; ++r) {
    const FitUnknown u = FitRowUnknown(r);
    // Index counts from 1, so ParamVals is read at 1 to 6 and InitX at 1 to 5, whatever the
    // equation count.
    const double value = u.What == FitUnknown::Kind::Parameter ? s.ParamVals[u.Index] : s.InitX[u.Index];
    // The shortest text that reads back as the value: a fit starts where the problem stands.
    fields[r].Start = QString::fromStdString(ToleranceFieldText(value));
  }
  return fields;
}

std::optional<std::vector<FitUnknown>> ReadFitFields(const FitDialogFields& fields,
                                                     const ProblemState& s, Evaluator& eval,
                                                     std::string& refusal) {
  std::vector<FitUnknown> unknowns;
  for (int r = 0; r < kFitRows; ++r) {
    FitUnknown u = FitRowUnknown(r);
    // Ticked initial values beyond the problem's equation count are skipped, since the fields keep
    // ticks of rows the dialog hides.
    if (!fields[r].Chosen || (u.What == FitUnknown::Kind::Initial && u.Index > s.EquationCount))
      continue;
    const std::string name = FitUnknownName(u);
    const std::optional<double> start = FieldValue(eval, fields[r].Start);
    if (!start) {
      refusal = "The start value of " + name + " is no finite number.";
      return std::nullopt;
    }
    u.Start = *start;
    // One body serves both bounds through pointers, lower first; a blank bound leaves u's bound as
    // FitRowUnknown set it.
    for (auto [text, bound, which] : {std::tuple{&fields[r].Lower, &u.Lower, "lower"},
                                      std::tuple{&fields[r].Upper, &u.Upper, "upper"}}) {
      if (text->trimmed().isEmpty()) continue;
      const std::optional<double> value = FieldValue(eval, *text);
      if (!value) {
        refusal = std::string("The ") + which + " bound of " + name + " is no finite number.";
        return std::nullopt;
      }
      *bound = *value;
    }
    // The negated less-than refuses equal bounds too, e.g. lower 2 with upper 2.
    if (!(u.Lower < u.Upper)) {
      refusal = "The lower bound of " + name + " must lie below its upper bound.";
      return std::nullopt;
    }
    // Bounds are inclusive: a start of 0 with a lower bound of 0 is accepted.
    if (u.Start < u.Lower || u.Start > u.Upper) {
      refusal = "The start value of " + name + " must lie within its bounds.";
      return std::nullopt;
    }
    unknowns.push_back(u);
  }
  // Also reached when every ticked row was skipped for the equation count.
  if (unknowns.empty()) refusal = "Choose at least one parameter or initial value to fit.";
  if (unknowns.empty()) return std::nullopt;
  return unknowns;
}
