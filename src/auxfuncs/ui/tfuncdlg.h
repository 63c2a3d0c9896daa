#pragma once
// The previous functions dialog: the five Y(t) functions drawn last, each
// written in the colour it was drawn in; the user picks one.
#include <QDialog>
#include <array>
#include <optional>

#include "base/problemstate.h"

class QPushButton;
class QRadioButton;

class TFuncDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TFuncDlg(QWidget* parent = nullptr);

  // Runs the dialog with RadioButton1 selected. With showHistory, button k
  // shows history record k ([1] .. [5]) in its colour; otherwise the buttons
  // keep what they showed before. The number of the selected button when
  // confirmed, nothing on Cancel.
  std::optional<int> Ask(const std::array<FuncRec, 6>& history, bool showHistory);

 private:
  std::array<QRadioButton*, 6> RadioButton{};  // RadioButton1 .. RadioButton5 at [1] .. [5]
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};
