#pragma once
// The initial conditions dialog: x1 .. xN at t = TStart, each a formula.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

class TInitDlg : public QDialog {
  Q_OBJECT
 public:
  TInitDlg(ProblemState& state, Evaluator& eval, QWidget* parent = nullptr);

  // Runs the dialog; true when confirmed.
  bool EditInitialValues();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Label1;
  QFrame* Bevel1;
  QLabel* RowLabel[6];  // Label2 .. Label6 at [1] .. [5]
  QLineEdit* Edit[6];   // Edit1 .. Edit5 at [1] .. [5]
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  ProblemState& state_;
  Evaluator& eval_;
};
