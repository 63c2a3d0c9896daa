#pragma once
// The method dialog: the integration method of the runs of modes 1 - 3 and
// the two tolerances of the adaptive methods, each tolerance a formula.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "base/problemstate.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Evaluator;

// What the dialog shows and gives back: the method (an IntegrationMethod)
// and the texts of the tolerance fields.
struct MethodFields {
  int Method = 0;
  QString RelTol, AbsTol;
};

class TMethodDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TMethodDlg(QWidget* parent = nullptr);

  // Runs the dialog for one use: the choice as confirmed, nothing on Cancel.
  // A method no button names shows as the first.
  std::optional<MethodFields> Ask(const MethodFields& fields);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The fixed step takes no tolerance: its fields are shown but disabled.
  void EnableTolerances();

  QFrame* Bevel1;
  std::array<QRadioButton*, kMethodCount> RadioButton{};  // RadioButton1 .. 3, by IntegrationMethod
  QLabel* Label1;  // "Relative tolerance"
  QLineEdit* Edit1;
  QLabel* Label2;  // "Absolute tolerance"
  QLineEdit* Edit2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// Edits Method, RelTol and AbsTol; on Cancel nothing changes. A tolerance
// field whose formula has no value, or gives no finite number above 0,
// leaves its tolerance as it was, as the other problem dialogs leave a
// field they cannot take.
void EditMethod(ProblemState& s, Evaluator& eval, TMethodDlg& dlg);
