// The pursuit right-hand sides and the pursuit computation.
#include <cmath>

#include "solverfixture.h"

namespace {

class PursuitTest : public SolverFixture {
 protected:
  void SetUp() override {
    Mode('4', 4);
    s.ContinueDrawing = true;
    integrator.SetObserver(&seen);
    seen.state = &s;
  }
  // Pursued (x1, x2) at X1' = 1, X2' = 0 from (0, 0); pursuer from (0, 3).
  void Chase(double ratio, double tEnd) {
    Equations({"1", "0"});
    Init({0, 0, 0, 3});
    s.SpeedRatio = ratio;
    s.TEnd = tEnd;
  }
  double Distance(int row) const {
    return std::hypot(s.Soln(row, 2) - s.Soln(row, 4), s.Soln(row, 3) - s.Soln(row, 5));
  }

  RecordingObserver seen;
};

TEST_F(PursuitTest, DerivativesPointTheFasterPursuerAtThePursued) {
  Equations({"3", "4"});  // the pursued's speed is 5
  s.SpeedRatio = 1.5;
  s.DX[5] = 9;
  const Vec5 x{0, 0, 0, 0, -2, 0};
  s.Point.X = x;
  integrator.PursuitDerivatives(0, x);
  EXPECT_EQ(s.DX[1], 3.0);
  EXPECT_EQ(s.DX[2], 4.0);
  EXPECT_EQ(s.DX[3], 0.0);
  EXPECT_EQ(s.DX[4], 7.5);
  EXPECT_EQ(s.DX[5], 0.0);
}

TEST_F(PursuitTest, PursuerOnThePursuedKeepsTheDerivatives) {
  // With d = 0 nothing is evaluated, not even a failing X1'.
  Equations({"LN(0)", "1"});
  const Vec5 x{0, 2, 2, 2, 2, 0};
  s.Point.X = x;
  s.DX = {0, 1, 2, 3, 4, 5};
  integrator.PursuitDerivatives(0, x);
  EXPECT_EQ(s.DX, (Vec5{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(s.EvalFailed);
}

TEST_F(PursuitTest, EqualSpeedsNeverReach) {
  Chase(1.0, 30);
  const PassResult r = integrator.PursuitRun();
  ASSERT_EQ(r.Stop, PassStop::Finished);
  ASSERT_EQ(r.Rows, 301);
  for (int i = 2; i <= r.Rows; ++i) {
    SCOPED_TRACE(i);
    // The pursued runs along x2 = 0 at unit speed.
    EXPECT_NEAR(s.Soln(i, 2), s.Soln(i, 1), 1e-9);
    EXPECT_EQ(s.Soln(i, 3), 0.0);
    // The pursuer stays behind and above it, and the gap only shrinks.
    EXPECT_LT(s.Soln(i, 4), s.Soln(i, 2));
    EXPECT_GT(s.Soln(i, 5), 0.0);
    EXPECT_LE(Distance(i), Distance(i - 1) + 1e-12);
  }
  // Equal speeds: the gap tends to half the start distance, never to 0.
  EXPECT_NEAR(Distance(r.Rows), 1.5, 0.01);
}

TEST_F(PursuitTest, DoubleSpeedClosesIn) {
  // At twice the speed the pursuer reaches the pursued near t = 2.
  Chase(2.0, 2);
  const PassResult r = integrator.PursuitRun();
  ASSERT_EQ(r.Stop, PassStop::Finished);
  ASSERT_EQ(r.Rows, 21);
  EXPECT_LT(Distance(21), 0.05);
  // At equal speeds the gap at t = 2 is still more than half the start.
  Chase(1.0, 2);
  integrator.PursuitRun();
  EXPECT_GT(Distance(21), 1.5);
}

TEST_F(PursuitTest, RowsHoldTAndFourVariables) {
  Chase(1.0, 0.3);
  s.InitX[5] = 8;
  integrator.PursuitRun();
  ASSERT_EQ(seen.rows.size(), 4u);
  for (const auto& row : seen.rows) EXPECT_EQ(row.n, 4);
  EXPECT_EQ(s.SolutionRows.Count(), 4);
  EXPECT_EQ(s.EquationCount, 4);
  EXPECT_EQ(s.Soln(1, 6), 0.0);
  EXPECT_EQ(s.Soln(4, 6), 0.0);
}

TEST_F(PursuitTest, StaleFifthInitialValueDoesNotReachTheFormulas) {
  Chase(1.0, 0.1);
  Equations({"X5", "0"});
  s.InitX[5] = 7;
  integrator.PursuitRun();
  EXPECT_EQ(s.Soln(2, 2), 0.0);
}

TEST_F(PursuitTest, ObserverSeesStartAndEveryStoredStep) {
  Chase(1.0, 0.5);
  integrator.PursuitRun();
  EXPECT_EQ(seen.start, (std::array<double, 4>{0, 0, 0, 3}));
  ASSERT_EQ(seen.steps.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(seen.steps[i][k], s.Soln(i + 2, k + 2));
  }
}

TEST_F(PursuitTest, CancelBeforeAStepEndsTheRun) {
  Chase(1.0, 5);
  seen.cancelAfterStep = 3;
  const PassResult r = integrator.PursuitRun();
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(r.Rows, 4);
  EXPECT_EQ(seen.steps.size(), 3u);
  EXPECT_TRUE(s.ContinueDrawing);
}

TEST_F(PursuitTest, OutOfRangeIsDrawnAndStopsWithoutTheFlag) {
  Chase(1.0, 5);
  Equations({"2000", "0"});
  const PassResult r = integrator.PursuitRun();
  EXPECT_EQ(r.Stop, PassStop::OutOfRange);
  EXPECT_EQ(r.Rows, 1);
  EXPECT_EQ(seen.steps.size(), 1u);
  EXPECT_FALSE(s.OutOfRange);
  EXPECT_EQ(s.SolutionRows.Count(), 1);
}

TEST_F(PursuitTest, FailingVelocityStopsAndNamesTheEquation) {
  Chase(1.0, 5);
  Equations({"1", "LN(T-0.25)"});
  const PassResult r = integrator.PursuitRun();
  EXPECT_EQ(r.Stop, PassStop::EvalFailed);
  EXPECT_EQ(r.FailedEquation, 2);
  EXPECT_EQ(r.Rows, 1);
  EXPECT_TRUE(s.EvalFailed);
}

}  // namespace
