#pragma once
// The initial conditions dialog: x1 .. xN at t = TStart, each a formula.
// Each use gives its rows and texts and gets the texts back.
#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

struct InitialValuesRequest {
  int Rows = 0;                  // rows 1 .. Rows shown; 0 leaves the rows as they were
  std::array<QString, 6> Texts;  // Edit1 .. Edit5 at [1] .. [5]
};

class TInitDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TInitDlg(QWidget* parent = nullptr);

  // Runs the dialog for one use: the texts of the rows shown, x1 first,
  // when confirmed (anything but Cancel); nothing on Cancel.
  std::optional<QStringList> Ask(const InitialValuesRequest& request);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Label1;
  QFrame* Bevel1;
  QLabel* RowLabel[6];  // Label2 .. Label6 at [1] .. [5]
  QLineEdit* Edit[6];   // Edit1 .. Edit5 at [1] .. [5]
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// Edits InitX for the mode's rows, shown with 5 decimals; on OK each field
// is evaluated as a formula (a field without a value keeps its value).
// True when confirmed.
bool EditInitialValues(ProblemState& s, Evaluator& eval, TInitDlg& dlg);
