// The Draw button's run without a window: the animation through the
// recording canvas, the host's events before every segment, Cancel Draw,
// and the pacing that keeps a slow computation cancellable.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/workpoll.h"
#include "formula/evaluator.h"
#include "graph/graphfixture.h"
#include "graph/pacer.h"
#include "solver/rundrawing.h"

namespace {

class RunDrawing : public GraphFixture {
 protected:
  void StartRun(char mode) {
    Start(mode);
    context = std::make_unique<GraphContext>(GraphContext{s, geometry, *image, *window, scripted});
    Blank();
  }

  ScriptedHost scripted;
  Evaluator ev{s};
};

TEST_F(RunDrawing, EverySegmentComesAfterEventsAndTheDrawDelay) {
  StartRun('1');
  s.EqnText[1] = "X1";
  s.InitX[1] = 0.01;
  const RunResult r = DrawRun(*context, ev);
  EXPECT_EQ(r.Stop, PassStop::Finished);
  ASSERT_EQ(r.Rows, 51);
  EXPECT_EQ(scripted.eventRuns, 50);
  EXPECT_EQ(scripted.delays, std::vector<int>(50, 40));
  EXPECT_FALSE(s.ContinueDrawing);
  // Row 51 (t = 5) lies just outside the image.
  for (int i = 1; i <= 41; i += 10) EXPECT_TRUE(CurveAt(s.Soln(i, 1), s.Soln(i, 2))) << "row " << i;
}

TEST_F(RunDrawing, TwoEquationsPlotTheChosenAxisVariables) {
  StartRun('2');
  s.EqnText[1] = "1";
  s.EqnText[2] = "0";
  s.InitX[1] = 0;
  s.InitX[2] = 0;
  s.HorzVar = 2;  // x2 across, x1 up: x1 = t rises along the vertical axis
  s.VertVar = 1;
  s.NoDelay = true;
  DrawRun(*context, ev);
  EXPECT_TRUE(scripted.delays == std::vector<int>(50, 0));
  for (double v : {0.5, 2.0, 4.0}) EXPECT_TRUE(CurveAt(0, v)) << v;
  EXPECT_FALSE(CurveAt(2.0, 0));  // not the x1-x2 picture
}

TEST_F(RunDrawing, CancelDrawEndsTheAnimationAtTheNextSegment) {
  StartRun('1');
  s.Backward = true;
  scripted.onEvents = [this](int n) {
    if (n == 10) s.ContinueDrawing = false;
  };
  const RunResult r = DrawRun(*context, ev);
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(scripted.delays.size(), 9u);  // the backward pass only, cut short
  EXPECT_GT(s.StepSize, 0);
  EXPECT_FALSE(s.ContinueDrawing);
}

// Two billion products take seconds: the computation must let events in
// long before its first step ends, and a cancel then must stop it without
// a stored row or a failed equation.
TEST_F(RunDrawing, ASlowPowerStaysCancellable) {
  StartRun('1');
  s.EqnText[1] = "(1.0000001+0*T)^2147483647";
  int rowsAtFirstEvents = -1;
  scripted.onEvents = [this, &rowsAtFirstEvents](int n) {
    if (n == 1) rowsAtFirstEvents = s.SolutionRows.Count();
    s.ContinueDrawing = false;
  };
  const RunResult r = DrawRun(*context, ev);
  EXPECT_EQ(rowsAtFirstEvents, 1);  // the initial point only
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(s.SolutionRows.Count(), 1);
  EXPECT_FALSE(s.EvalFailed);
  EXPECT_TRUE(scripted.delays.empty());
}

// Folded constants are kept with the formula: a cancel during folding must
// not leave a half-made constant behind.
TEST_F(RunDrawing, ACancelNeverCutsAFoldedConstantShort) {
  StartRun('1');
  Evaluator plain(s);
  const double want = plain.EvaluateFormula(std::string("1.0000001^8388607"));
  s.ContinueDrawing = false;
  Pacer cancelled(s, scripted, std::chrono::milliseconds(0));
  FormulaText text("1.0000001^8388607");
  {
    const ScopedWorkPoll poll(&cancelled);
    ev.EvaluateFormula(text);
  }
  EXPECT_GE(scripted.eventRuns, 1);
  EXPECT_EQ(ev.EvaluateFormula(text), want);
}

TEST_F(RunDrawing, PacerLetsEventsInOnlyAfterItsInterval) {
  StartRun('1');
  s.ContinueDrawing = true;
  Pacer slow(s, scripted, std::chrono::hours(1));
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(slow.KeepGoing());
  EXPECT_EQ(scripted.eventRuns, 0);
  EXPECT_TRUE(slow.ProcessNow());  // between segments: always
  EXPECT_EQ(scripted.eventRuns, 1);

  Pacer eager(s, scripted, std::chrono::milliseconds(0));
  scripted.onEvents = [this](int n) {
    if (n == 4) s.ContinueDrawing = false;
  };
  EXPECT_TRUE(eager.KeepGoing());
  EXPECT_TRUE(eager.KeepGoing());
  EXPECT_FALSE(eager.KeepGoing());
  // Once cancelled it stays so, and asks for no more events.
  s.ContinueDrawing = true;
  EXPECT_FALSE(eager.KeepGoing());
  EXPECT_FALSE(eager.ProcessNow());
  EXPECT_TRUE(eager.Stopped());
  EXPECT_EQ(scripted.eventRuns, 4);
}

}  // namespace
