#pragma once
// The main menu: picks the kind of problem, or quits.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct Forms;
struct ProblemState;

class TMain : public QWidget {
  Q_OBJECT
 public:
  explicit TMain(const Forms& forms);

  void btnChoice1Click();
  void btnChoice2Click();
  void btnChoice3Click();
  void btnChoice4Click();
  void btnChoice5Click();
  // The common continuation after a choice.
  void Chosen();
  // A new choice waits while a run draws in the graph window.
  void SetChoicesEnabled(bool enabled);
  // The program is ending: a run that stops now shows no more dialogs.
  bool Quitting() const { return quitting_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReadScreenSize();
  void ResetWindowRanges();

  QPushButton* btnChoice1;
  QPushButton* btnChoice2;
  QPushButton* btnChoice3;
  QPushButton* btnChoice4;
  QPushButton* btnChoice5;
  QPlainTextEdit* Memo1;
  QLabel* Image1;
  QLabel* Panel2;
  const Forms& forms_;
  ProblemState& state_;
  bool quitting_ = false;
};
