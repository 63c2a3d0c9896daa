#pragma once
// The equations dialog: the right-hand sides X1' .. X5' as formulas. Each
// use gives its heading, rows and texts and gets the texts back.
#include <QDialog>
#include <QStringList>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProblemState;

struct EquationsRequest {
  QString Heading;  // Label1
  int Rows = 0;     // rows 1 .. Rows shown; 0 leaves the rows as they were
  // The tall layout for mode 3's rows, or the short one; none keeps the
  // layout last set.
  std::optional<bool> Tall;
  std::array<QString, 6> Texts;  // Edit1 .. Edit5 at [1] .. [5]
};

class TEqnDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEqnDlg(QWidget* parent = nullptr);

  // Runs the dialog for one use: the texts of the rows shown, X1' first,
  // when confirmed (anything but Cancel); nothing on Cancel.
  std::optional<QStringList> Ask(const EquationsRequest& request);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetLayout(bool tall);

  QLabel* Label1;
  QFrame* Bevel1;
  QLabel* RowLabel[6];  // Label2 .. Label6 at [1] .. [5]
  QLineEdit* Edit[6];   // Edit1 .. Edit5 at [1] .. [5]
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// The Equations command's use: the rows and layout of the mode; true when
// confirmed (EqnText changed).
bool EditEquations(ProblemState& s, TEqnDlg& dlg);
// After a run that could not evaluate a right-hand side: the rows of the
// mode under the error heading, the layout as last set; true when confirmed
// (EqnText changed).
bool CorrectEquations(ProblemState& s, TEqnDlg& dlg);
