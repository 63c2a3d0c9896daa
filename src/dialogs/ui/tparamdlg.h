#pragma once
// The parameters dialog: the values of a .. f, each a formula.
#include <QDialog>
#include <array>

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

  std::array<QLabel*, 7> Label{};    // Label1 .. Label6 at [1] .. [6]: "a=" .. "f="
  std::array<QLineEdit*, 7> Edit{};  // Edit1 .. Edit6 at [1] .. [6]
  QFrame* Bevel1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The graph window's parameter strip: Panel10 with Label12 .. Label17 for a .. f.
struct ParameterStrip {
  QWidget* Panel10 = nullptr;
  std::array<QLabel*, 7> Labels{};  // [1] .. [6]
};

// Edits ParamVals; on OK writes the strip's label of every changed value
// (of a also when it is 0) and shows the strip. Whatever the result, the
// evaluator's ParA .. ParF take ParamVals and the window repaints.
void EditParameters(ProblemState& s, Evaluator& eval, TParamDlg& dlg, const ParameterStrip& strip);
