#pragma once
// The Z(t) editor: the two pieces, the period and the cut, beside two fixed
// sample pictures that show how a cut and a period shape Z. It is not
// modal: the graph window stays usable while it is open.
#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TImage;
class Evaluator;
struct ProblemState;

class TZForm : public QDialog {
  Q_OBJECT
 public:
  // drawing tells whether a drawing runs: the problem must not change
  // under it, so OK waits until it has ended.
  TZForm(ProblemState& state, Evaluator& eval, std::function<bool()> drawing);

  // Fills the fields from the problem, shows the window and paints the
  // sample pictures.
  void ShowZEditor();

 private:
  void DrawZSamples();
  void OKBtnClick();
  void CancelBtnClick();
  void CreateSamples();
  void CreateInputPanel();

  ProblemState& s_;
  Evaluator& eval_;
  std::function<bool()> drawing_;

  TImage* ZImage1;
  TImage* ZImage2;
  QFrame* Panel1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
};
