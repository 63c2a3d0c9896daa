#pragma once
// The equations dialog: the right-hand sides X1' .. X5' as formulas.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProblemState;

class TEqnDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEqnDlg(ProblemState& state, QWidget* parent = nullptr);

  // Entry from the Equations command; true when confirmed (EqnText changed).
  bool EditEquations();
  // After a run that could not evaluate a right-hand side; true when
  // confirmed (EqnText changed).
  bool CorrectEquations();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetLayoutForMode();
  void FillEdits();
  bool RunAndStore();

  QLabel* Label1;
  QFrame* Bevel1;
  QLabel* RowLabel[6];  // Label2 .. Label6 at [1] .. [5]
  QLineEdit* Edit[6];   // Edit1 .. Edit5 at [1] .. [5]
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  ProblemState& state_;
};
