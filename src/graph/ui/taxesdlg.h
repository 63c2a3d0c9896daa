#pragma once
// The window ranges dialog: minimum and maximum of each axis, four boxes
// that take formulas. Each use gives its captions (or keeps the last ones)
// and texts and gets the four boxes back.
#include <QDialog>
#include <QString>
#include <array>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class Evaluator;
struct ProblemState;

struct AxesRequest {
  std::optional<std::array<QString, 4>> Labels;  // Label1 .. Label4; nothing keeps the last ones
  std::array<QString, 4> Texts;                  // Edit1 .. Edit4 on entry
};

class TAxesDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TAxesDlg(QWidget* parent = nullptr);

  // Runs the dialog for one use: the four boxes when confirmed, nothing on Cancel.
  std::optional<std::array<QString, 4>> Ask(const AxesRequest& request);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QFrame* Bevel1;
  std::array<QLabel*, 4> Label;    // Label1 .. Label4
  std::array<QLineEdit*, 4> Edit;  // Edit1 .. Edit4
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};

// Runs the dialog on the window ranges and applies what follows every use
// (repair, TRes, TEnd in mode '1'). Returns whether a bound changed.
bool EditWindowRanges(ProblemState& s, Evaluator& eval, TAxesDlg& dlg);
