// The passes of the Draw button's run, without pictures.
#include <cmath>

#include "solver/solverun.h"
#include "solverfixture.h"

namespace {

// Each test runs DrawSolution over the fixture's problem with a RecordingObserver, so the passes,
// rows and pursuit steps the run reports can be checked against the state it leaves behind.
class DrawSolutionTest : public SolverFixture {
 protected:
  RunResult Run() {
    // Run sets ContinueDrawing before every run, so a cancel in these tests can only come from the
    // observer, as cancelInPass or cancelAfterStep arrange.
    s.ContinueDrawing = true;
    return DrawSolution(s, ev, &seen);
  }
  RecordingObserver seen;
};

TEST_F(DrawSolutionTest, DefaultProblemIsOnePassOfFiftySegments) {
  Mode('1', 1);
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::Finished);
  // 50 steps of 0.1 plus the starting row give the 51 rows of the single forward pass.
  EXPECT_EQ(seen.passes, std::vector<int>{51});
  EXPECT_EQ(s.SolutionRows.Count(), 51);
  EXPECT_EQ(s.StepSize, 0.1);
  EXPECT_FALSE(s.OutOfRange);
  EXPECT_FALSE(r.StoreFull);
}

TEST_F(DrawSolutionTest, BackwardRowsComeBeforeTheForwardRows) {
  Mode('1', 1);
  Equations({"1"});
  s.Backward = true;
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::Finished);
  // Each pass reports 51 rows: first the backward pass from t = 0 down to -5, then the forward
  // pass from 0 up to 5. Because x1' = 1, x1 follows t, so row 51 (index 50) has x1 = -5.
  EXPECT_EQ(seen.passes, (std::vector<int>{51, 51}));
  ASSERT_EQ(seen.rows.size(), 102u);
  EXPECT_EQ(s.SolutionRows.Count(), 102);
  EXPECT_NEAR(seen.rows[50].t, -5.0, 1e-12);
  EXPECT_NEAR(seen.rows[50].x[1], -5.0, 1e-12);
  EXPECT_EQ(seen.rows[51].t, 0.0);
  EXPECT_NEAR(seen.rows[101].t, 5.0, 1e-12);
  // The store keeps the forward pass; the step is positive again.
  EXPECT_NEAR(s.Soln(51, 1), 5.0, 1e-12);
  EXPECT_EQ(s.StepSize, 0.1);
}

TEST_F(DrawSolutionTest, CancelInTheBackwardPassSkipsTheForwardPass) {
  Mode('1', 1);
  Equations({"1000"});  // out of range too: a cancelled run does not report it
  s.Backward = true;
  // The first AnimatePass returns false, which ends the run before the forward pass starts, so its
  // out-of-range is never reported.
  seen.cancelInPass = 1;
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(seen.passes.size(), 1u);
  EXPECT_EQ(s.StepSize, 0.1);
  EXPECT_TRUE(s.ContinueDrawing);
  EXPECT_FALSE(s.OutOfRange);
}

TEST_F(DrawSolutionTest, OutOfRangeIsReportedAfterTheRun) {
  Mode('1', 1);
  // Each step of 0.1 moves x1 by 100, so the pass ends out of range with only its starting row
  // reported.
  Equations({"1000"});
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::OutOfRange);
  EXPECT_EQ(seen.passes, std::vector<int>{1});
  EXPECT_TRUE(s.OutOfRange);
  EXPECT_EQ(s.MaxJump, 1.0);
}

TEST_F(DrawSolutionTest, NaNStepIsReportedAsOutOfRange) {
  Mode('2', 2);
  // FAC(171) is beyond the largest double, and 0 times infinity is NaN, so the first step yields
  // NaN. The run counts that as out of range and keeps only the starting row.
  Equations({"1", "X1*0*FAC(171)"});
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::OutOfRange);
  EXPECT_TRUE(s.OutOfRange);
  EXPECT_EQ(s.SolutionRows.Count(), 1);
}

TEST_F(DrawSolutionTest, OnlyTheLastPassDecides) {
  // 2000*U(-T) jumps only while t < 0: the backward pass leaves the range
  // in its first step, the forward pass runs to the end.
  Mode('1', 1);
  Equations({"2000*U(-T)"});
  s.Backward = true;
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::Finished);
  EXPECT_EQ(seen.passes, (std::vector<int>{1, 51}));
  EXPECT_FALSE(s.OutOfRange);
  EXPECT_EQ(s.SolutionRows.Count(), 52);
}

TEST_F(DrawSolutionTest, FailedEquationOfTheForwardPassIsNamed) {
  Mode('2', 2);
  // SQRT(0.25-T) has no value past t = 0.25. The backward pass finishes; the forward pass fails in
  // the step from 0.2 to 0.3 after listing 3 rows.
  Equations({"1", "SQRT(0.25-T)"});
  s.Backward = true;
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::EvalFailed);
  EXPECT_EQ(r.FailedEquation, 2);
  EXPECT_TRUE(s.EvalFailed);
  EXPECT_EQ(seen.passes, (std::vector<int>{51, 3}));
  EXPECT_FALSE(s.OutOfRange);
}

TEST_F(DrawSolutionTest, StaleFlagsDoNotLeakIntoTheRun) {
  Mode('4', 4);  // pursuer on the pursued: the first stages evaluate nothing
  // Leftover flags and rows from an earlier run must not make this run stop or report.
  ev.EvalError = true;
  ev.EvalUndefined = true;
  s.EvalFailed = true;
  s.OutOfRange = true;
  s.SolutionRows.Append("old row");
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::Finished);
  EXPECT_EQ(s.SolutionRows.Count(), 51);
  EXPECT_FALSE(s.OutOfRange);
}

TEST_F(DrawSolutionTest, PursuitOutOfRangeIsSilent) {
  Mode('4', 4);
  Equations({"5000", "0"});
  s.InitX[4] = 1;
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::OutOfRange);
  EXPECT_FALSE(s.OutOfRange);
  EXPECT_EQ(seen.steps.size(), 1u);
  EXPECT_TRUE(seen.passes.empty());
}

TEST_F(DrawSolutionTest, LongRunStopsAtTheLastRowAndSaysSo) {
  Mode('3', 3);
  Equations({"1", "0", "0"});
  s.Backward = true;
  // At 0.1 per step this needs more rows than the store holds, so each pass stops at
  // SolutionStore::Rows.
  s.TEnd = 1500;
  const RunResult r = Run();
  EXPECT_EQ(r.Stop, PassStop::StoreFull);
  EXPECT_TRUE(r.StoreFull);
  EXPECT_EQ(r.Rows, SolutionStore::Rows);
  EXPECT_EQ(seen.passes, (std::vector<int>{10000, 10000}));
  EXPECT_EQ(s.SolutionRows.Count(), 20000);
  EXPECT_FALSE(s.OutOfRange);
}

}  // namespace
