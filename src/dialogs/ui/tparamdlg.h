#pragma once
// The parameters dialog: the values of a .. f, each a formula.
#include <QDialog>
#include <array>
#include <optional>

#include "dialogs/inputrules.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

class TParamDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TParamDlg(QWidget* parent = nullptr);

  // Runs the dialog on the six field texts ([1] .. [6]); the texts as
  // confirmed, nothing on Cancel.
  std::optional<std::array<QString, 7>> Ask(const std::array<QString, 7>& texts);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::array<QLabel*, 7> Label{};    // Label1 .. Label6 at [1] .. [6]: "a=" .. "f="
  std::array<QLineEdit*, 7> Edit{};  // Edit1 .. Edit6 at [1] .. [6]
  QFrame* Bevel1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// Edits ParamVals. On OK returns the strip label text of every changed
// value (of a also when it is 0); on Cancel nothing. Whatever the result,
// the evaluator's Point.A .. Point.F take ParamVals.
std::optional<ParameterLabels> EditParameters(ProblemState& s, Evaluator& eval, TParamDlg& dlg);
