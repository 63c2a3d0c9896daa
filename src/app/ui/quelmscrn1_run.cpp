// The Draw button's run: compute the passes, animate each one segment by
// segment while the window stays responsive, then report.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "base/problemstate.h"
#include "app/ui/forms.h"
#include "app/ui/formutil.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tinitdlg.h"
#include "graph/ui/graphsurfaces.h"
#include "solver/solverun.h"

namespace {

// The plotted position of the point being drawn: t against x1 in mode '1',
// the chosen axis variables otherwise.
struct PlotPoint {
  double h, v;
};

PlotPoint PlottedPosition(const ProblemState& s) {
  if (s.ProblemMode == '1') return {s.PlotT, s.PlotX[1]};
  const double h = s.HorzVar == 0 ? s.PlotT : s.PlotX[s.HorzVar];
  return {h, s.PlotX[s.VertVar]};
}

void TakeRow(ProblemState& s, int row) {
  s.PlotT = s.Soln(row, 1);
  for (int k = 1; k <= s.EquationCount && k <= 5; ++k) s.PlotX[k] = s.Soln(row, k + 1);
}

// Draws the stored rows of a pass, letting the GUI in before every segment.
class Animation : public RunObserver {
 public:
  Animation(TQuelmScrn1& window, ProblemState& state) : w_(window), s_(state) {}

  bool AnimatePass(int rows) override {
    TakeRow(s_, 1);
    PlotPoint p = PlottedPosition(s_);
    w_.PlotMoveTo(p.h, p.v);
    for (int i = 2; i <= rows; ++i) {
      ProcessMessages();
      if (!s_.ContinueDrawing) return false;
      TakeRow(s_, i);
      p = PlottedPosition(s_);
      w_.PlotLineTo(p.h, p.v);
    }
    return true;
  }

 private:
  TQuelmScrn1& w_;
  ProblemState& s_;
};

}  // namespace

void TQuelmScrn1::SetRunning(bool running) {
  running_ = running;
  // While a run draws, only Cancel Draw, the speed bar and closing the
  // window reach it: every command that draws or changes the problem waits.
  menuBar()->setEnabled(!running);
  Draw2Btn->setEnabled(!running);
  if (forms_.Main) forms_.Main->SetChoicesEnabled(!running);
}

void TQuelmScrn1::Draw2BtnClick() {
  if (running_) return;
  state_.GraphDrawn = true;
  state_.ContinueDrawing = true;
  DrawBtn->show();
  SetRunning(true);

  Animation animation(*this, state_);
  const RunResult result = DrawSolution(state_, *forms_.Eval, &animation);

  state_.ContinueDrawing = false;
  DrawBtn->hide();
  SetRunning(false);
  ShowEquations();
  TakeSnapshots();
  if (!forms_.Main->Quitting()) {  // no dialogs once the user has quit during the run
    if (state_.EvalFailed) forms_.EqnDlg->CorrectEquations();
    if (state_.OutOfRange) ShowMessage(kOutOfRangeMessage);
    if (result.StoreFull && result.Stop != PassStop::Cancelled) ShowMessage(kStoreFullMessage);
  }
  state_.HasDrawn = true;
}

void TQuelmScrn1::DrawBtnClick() { state_.ContinueDrawing = !state_.ContinueDrawing; }

void TQuelmScrn1::CancelRun() {
  if (running_) state_.ContinueDrawing = false;
}

void TQuelmScrn1::ShowEquations() {
  Label1->setText(QString("X1' = ") + QString::fromStdString(state_.EqnText[1].str()));
  if (state_.ProblemMode != '1')
    Label3->setText(QString("X2' = ") + QString::fromStdString(state_.EqnText[2].str()));
}

void TQuelmScrn1::Equation1Click() {
  forms_.EqnDlg->EditEquations();
  ShowEquations();
}

void TQuelmScrn1::Initial1Click() { forms_.InitDlg->EditInitialValues(); }

void TQuelmScrn1::ShowMessage(const QString& text) { Graph->Host().ShowMessage(text.toStdString()); }
