#pragma once
// The one-line input dialog shared by several commands. Each use gives all
// of its texts at once and gets the answer back, so no use sees what an
// earlier one left in the dialog.
#include <QDialog>
#include <QPoint>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

struct Change1Request {
  QString Caption;  // the window title
  QString Prompt;   // Label1, above the field
  QString Name;     // Label2, a short name beside the field ("X=", "Y="); may be empty
  QString Text;     // the field's text on entry
  // Where the dialog comes up and how wide it and its field are for this
  // use; by default centred at the usual sizes.
  std::optional<QPoint> TopLeft = std::nullopt;
  int Width = 0;      // 0: the usual width
  int EditWidth = 0;  // 0: as wide as the dialog allows
};

class TChange1Dlg : public QDialog {
  Q_OBJECT
 public:
  explicit TChange1Dlg(QWidget* parent = nullptr);

  // Runs the dialog for one use: the field's text when confirmed (anything
  // but Cancel), nothing on Cancel.
  std::optional<QString> Ask(const Change1Request& request);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void LayOut(const Change1Request& request);

  QLabel* Label1;  // the prompt
  QLabel* Label2;  // a short name beside the field
  QLineEdit* Edit1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QFrame* Bevel1;  // hidden
};

// Edits StepSize; a zero step becomes 0.1, a negative one positive, and the
// domain is cut for TRes as by the domain dialog (all also after Cancel).
void EditStepSize(ProblemState& s, Evaluator& eval, TChange1Dlg& dlg);
