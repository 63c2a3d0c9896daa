#pragma once
// The one-line input dialog shared by several commands: each sets the
// caption, the prompt Label1 and, if it wants, the short label Label2.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

class TChange1Dlg : public QDialog {
  Q_OBJECT
 public:
  explicit TChange1Dlg(QWidget* parent = nullptr);

  QLabel* Label1;  // the prompt
  QLabel* Label2;  // a short label beside the field
  QLineEdit* Edit1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QFrame* Bevel1;  // hidden

 protected:
  void showEvent(QShowEvent* event) override;
};

// Edits StepSize; a zero step becomes 0.1, a negative one positive, and the
// domain is cut for TRes as by the domain dialog (all also after Cancel).
void EditStepSize(ProblemState& s, Evaluator& eval, TChange1Dlg& dlg);
