#pragma once
// The fit dialog: which parameters a .. f and which initial values x1 ..
// xN to fit to the problem's data, each with its start value and optional
// bounds, every field a formula as in the other problem dialogs.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fit/paramfit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

// The rows: a .. f as 0 .. 5, x1 .. x5 as 6 .. 10.
inline constexpr int kFitRows = 11;

struct FitRowFields {
  bool Chosen = false;
  QString Start, Lower, Upper;  // an empty bound is none
};
using FitDialogFields = std::array<FitRowFields, kFitRows>;

class TFitDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TFitDlg(QWidget* parent = nullptr);

  // Runs the dialog for one use with the rows of x1 .. x(equations): the
  // fields as confirmed, nothing on Cancel.
  std::optional<FitDialogFields> Ask(const FitDialogFields& fields, int equations);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // A row's fields are enabled while its box is ticked.
  void EnableRow(int row);

  std::array<QCheckBox*, kFitRows> Fit{};
  std::array<QLineEdit*, kFitRows> Start{}, Lower{}, Upper{};
  std::array<QLabel*, 3> Heads{};
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// The unknown of a row, its start and bounds as yet unset.
FitUnknown FitRowUnknown(int row);

// The dialog's fields for a problem: the choice kept from its last use,
// the start values as the problem holds them now, the bounds as they were.
FitDialogFields FitFieldsFor(const ProblemState& s, const FitDialogFields& last);

// The unknowns the fields choose (rows beyond the equation count left
// out), their starts and bounds evaluated as formulas; or nothing with
// `refusal` saying which field cannot be taken and why.
std::optional<std::vector<FitUnknown>> ReadFitFields(const FitDialogFields& fields,
                                                     const ProblemState& s, Evaluator& eval,
                                                     std::string& refusal);
