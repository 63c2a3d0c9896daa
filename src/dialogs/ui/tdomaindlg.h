#pragma once
// The domain dialog: start and end of t. The axis-labels command reuses it
// with other captions and a larger frame.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

class TDomainDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TDomainDlg(QWidget* parent = nullptr);

  QLabel* Label3;  // a line above the fields
  QFrame* Bevel1;
  QLabel* Label1;
  QLineEdit* Edit1;
  QLabel* Label2;
  QLineEdit* Edit2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Sizes the dialog and its frame; the fields and buttons follow the frame.
  void Arrange(int width, int height, int bevelWidth);

 protected:
  void showEvent(QShowEvent* event) override;
};

// Edits TStart and TEnd, then cuts a domain too long for TRes (also after Cancel).
void EditDomain(ProblemState& s, Evaluator& eval, TDomainDlg& dlg);
