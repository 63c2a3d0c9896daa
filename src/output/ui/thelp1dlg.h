#pragma once
// The help window: the help text in a scrolling box and a Close button. It
// stays open beside the graph window; closing it only hides it, so it
// shows the text from where it was left.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class THelp1Dlg : public QDialog {
  Q_OBJECT
 public:
  explicit THelp1Dlg(QWidget* parent = nullptr);

  // Shows the window, or brings it forward as it is when it is open.
  void ShowHelp();

 private:
  void CloseBtnClick();

  QPlainTextEdit* FHelp1;
  QPushButton* CloseBtn;
};
