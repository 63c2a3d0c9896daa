/*
 * Declares a dialog that holds the problem state by reference, so the state must outlive it; its
 * three number buttons set EquationCount.
 */
#pragma once
// The number-of-equations dialog: 3, 4 or 5 equations for mode '3'.
#include <QDialog>

class QPushButton;
struct ProblemState;

class TNumDlg : public QDialog {
  Q_OBJECT
 public:
  TNumDlg(ProblemState& state, QWidget* parent = nullptr);

  void Button1Click();
  void Button2Click();
  void Button3Click();

 private:
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  ProblemState& state_;
};
