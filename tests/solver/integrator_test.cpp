// The Runge-Kutta step, the run that fills the store, and their stop rules.
#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>

#include "solverfixture.h"

namespace {

using IntegratorTest = SolverFixture;

TEST_F(IntegratorTest, ExponentialAfterTenStepsIsTheClassicalRK4Value) {
  Mode('1', 1);
  Equations({"X1"});
  Init({1});
  s.TEnd = 1;
  const PassResult r = Compute();

  EXPECT_EQ(r.Stop, PassStop::Finished);
  EXPECT_EQ(r.Rows, 11);
  EXPECT_EQ(s.StepCount, 10);
  // For x' = x one RK4 step multiplies by 1 + h + h^2/2 + h^3/6 + h^4/24.
  const double h = 0.1;
  const double m = 1 + h + h * h / 2 + h * h * h / 6 + h * h * h * h / 24;
  EXPECT_NEAR(s.Soln(11, 2), std::pow(m, 10), 1e-14);
  EXPECT_NEAR(s.Soln(11, 2), 2.7182797, 1e-7);
  // t is the running sum of the half steps, never TStart + i*h.
  double t = 0;
  for (int half = 0; half < 20; ++half) t = t + h / 2;
  EXPECT_EQ(s.Soln(11, 1), t);
  EXPECT_NE(s.Soln(11, 1), 1.0);
  EXPECT_EQ(s.Point.T, t);
  EXPECT_EQ(s.Point.X[1], s.Soln(11, 2));
  EXPECT_EQ(s.Soln(12, 1), 0.0);
  EXPECT_EQ(s.SolutionRows.Count(), 11);
}

// x1' = x2, x2' = -x1 from (1, 0) is cos t, -sin t. At t = 2 the error of
// RK4 is about t*h^4/120; halving the step divides it by 2^4 = 16, which
// the test accepts between 14 and 18.
TEST_F(IntegratorTest, OscillatorConvergesWithOrderFour) {
  double previous = 0;
  for (double h : {0.2, 0.1, 0.05, 0.025}) {
    SCOPED_TRACE(h);
    Mode('2', 2);
    Equations({"X2", "-X1"});
    Init({1, 0});
    s.TStart = 0;
    s.TEnd = 2;
    s.StepSize = h;
    const PassResult r = Compute();
    ASSERT_EQ(r.Stop, PassStop::Finished);
    ASSERT_EQ(r.Rows, static_cast<int>(std::lround(2 / h)) + 1);
    const double t = s.Soln(r.Rows, 1);  // the sum of the half steps, within rounding of 2
    ASSERT_NEAR(t, 2.0, 1e-12);
    const double error =
        std::max(std::fabs(s.Soln(r.Rows, 2) - std::cos(t)), std::fabs(s.Soln(r.Rows, 3) + std::sin(t)));
    EXPECT_LT(error, h * h * h * h / 50);
    if (previous > 0) {
      EXPECT_GT(previous / error, 14.0);
      EXPECT_LT(previous / error, 18.0);
    }
    previous = error;
  }
}

TEST_F(IntegratorTest, StepDoublesAsTheStageArithmeticSays) {
  // x' = t: the stages are 0, h/2, h/2, h, so one step from 0 gives
  // (0 + 2*(h*h/2) + 2*(h*h/2) + h*h) / 6 + 0 exactly in that order.
  Mode('1', 1);
  Equations({"T"});
  s.StepSize = 0.3;
  s.TEnd = 0.3;
  Compute();
  const double h = 0.3;
  const double expected = (0.0 + 2 * (h * (0 + h / 2)) + 2 * (h * (0 + h / 2)) + h * ((0 + h / 2) + h / 2)) / 6 + 0.0;
  EXPECT_EQ(s.Soln(2, 2), expected);
  EXPECT_EQ(s.Soln(2, 1), (0 + h / 2) + h / 2);
}

struct StopCase {
  const char* name;
  char mode;
  int count;
  std::vector<const char*> eqns;
  double x1, t0, t1, h;
  int rows;
  PassStop stop;
  int failedEquation;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RunStopTest : public SolverFixture, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunStopTest, StopsWhereItShould) {
  const StopCase& c = GetParam();
  Mode(c.mode, c.count);
  for (std::size_t k = 0; k < c.eqns.size(); ++k) s.EqnText[k + 1] = c.eqns[k];
  s.InitX[1] = c.x1;
  s.TStart = c.t0;
  s.TEnd = c.t1;
  s.StepSize = c.h;
  const PassResult r = Compute();

  EXPECT_EQ(r.Stop, c.stop);
  EXPECT_EQ(r.Rows, c.rows);
  EXPECT_EQ(r.FailedEquation, c.failedEquation);
  EXPECT_EQ(s.SolutionRows.Count(), c.rows);
  EXPECT_LE(s.StepCount, kMaxSteps);
  // Every row after the last one stored with its t reads t = 0.
  if (c.rows < SolutionStore::Rows) {
    EXPECT_EQ(s.Soln(c.rows + 1, 1), 0.0);
  }
}

const double kHuge = 1e300;

INSTANTIATE_TEST_SUITE_P(
    Cases, RunStopTest,
    ::testing::Values(
        StopCase{"TEndEqualsTStart", '1', 1, {"X1"}, 1, 0, 0, 0.1, 1, PassStop::Finished, 0},
        StopCase{"TEndBeforeTStart", '1', 1, {"X1"}, 1, 0, -1, 0.1, 1, PassStop::Finished, 0},
        StopCase{"JumpOfExactly100", '1', 1, {"1000"}, 0, 0, 5, 0.1, 1, PassStop::OutOfRange, 0},
        StopCase{"JumpJustBelow100", '1', 1, {"999"}, 0, 0, 5, 0.1, 51, PassStop::Finished, 0},
        StopCase{"JumpInAnotherVariable", '2', 2, {"0", "-2000"}, 0, 0, 5, 0.1, 1, PassStop::OutOfRange, 0},
        StopCase{"FailingStartPoint", '1', 1, {"LN(X1)"}, 0, 0, 5, 0.1, 1, PassStop::EvalFailed, 1},
        StopCase{"HiddenEquationFails", '1', 1, {"1", "0", "SQRT(-1)"}, 0, 0, 5, 0.1, 1, PassStop::EvalFailed, 3},
        StopCase{"FailsInTheFifthStep", '1', 1, {"SQRT(0.45-T)"}, 0, 0, 5, 0.1, 5, PassStop::EvalFailed, 1},
        StopCase{"SyntaxError", '2', 2, {"1", "SIN(T"}, 0, 0, 5, 0.1, 1, PassStop::EvalFailed, 2},
        StopCase{"NaNStep", '1', 1, {"0*FAC(171)"}, 0, 0, 5, 0.1, 1, PassStop::OutOfRange, 0},
        StopCase{"InfiniteStep", '1', 1, {"FAC(171)"}, 0, 0, 5, 0.1, 1, PassStop::OutOfRange, 0},
        // FAC(n) is infinite from n = 171 on, so 0*FAC is NaN once x1 > 0.18.
        StopCase{"NaNInTheSecondStep", '1', 1, {"1+0*FAC(170.32+X1)"}, 0, 0, 5, 0.1, 2, PassStop::OutOfRange, 0},
        StopCase{"StoreJustHoldsTheRun", '1', 1, {"0"}, 0, 0, 999.9, 0.1, 10000, PassStop::Finished, 0},
        StopCase{"StoreFull", '1', 1, {"0"}, 0, 0, 1000, 0.1, 10000, PassStop::StoreFull, 0},
        StopCase{"StepCountBeyondInt", '1', 1, {"0"}, 0, 0, kHuge, 1e-300, 10000, PassStop::StoreFull, 0},
        StopCase{"NegativeStepCountBeyondInt", '1', 1, {"0"}, 0, 0, -kHuge, 1e-300, 1, PassStop::Finished, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntegratorTest, NegativeDomainGivesNegativeStepCount) {
  Mode('1', 1);
  s.TEnd = -1;
  Compute();
  EXPECT_EQ(s.StepCount, -10);
  EXPECT_EQ(s.Point.T, 0.0);
}

TEST_F(IntegratorTest, OutOfRangeRowKeepsItsValuesButNotItsTime) {
  Mode('1', 1);
  Equations({"1000"});
  Init({3});
  const PassResult r = Compute();
  ASSERT_EQ(r.Stop, PassStop::OutOfRange);
  EXPECT_EQ(s.MaxJump, 100.0);
  EXPECT_EQ(s.Soln(2, 1), 0.0);
  EXPECT_EQ(s.Soln(2, 2), 103.0);
  // The run ends in its first step of 50: the point and DX are those of
  // that step's last evaluation all the same.
  EXPECT_EQ(s.Point.X[1], 103.0);
  EXPECT_EQ(s.DX[1], 1000.0);
  EXPECT_EQ(s.SolutionRows.Count(), 1);
}

TEST_F(IntegratorTest, NaNStepCountsAsAnInfiniteJump) {
  Mode('2', 2);
  Equations({"1", "0*FAC(171)"});
  const PassResult r = Compute();
  ASSERT_EQ(r.Stop, PassStop::OutOfRange);
  EXPECT_EQ(s.MaxJump, std::numeric_limits<double>::infinity());
  EXPECT_EQ(s.Soln(2, 1), 0.0);
  EXPECT_TRUE(std::isnan(s.Soln(2, 3)));
  EXPECT_EQ(s.SolutionRows.Count(), 1);
}

TEST_F(IntegratorTest, StoreFullStopsAtTheLastRow) {
  Mode('1', 1);
  Equations({"1"});
  s.TEnd = 2000;
  const PassResult r = Compute();
  EXPECT_EQ(r.Stop, PassStop::StoreFull);
  EXPECT_EQ(r.StepsWanted, 20000);
  EXPECT_EQ(s.StepCount, kMaxSteps);
  EXPECT_NEAR(s.Soln(SolutionStore::Rows, 1), 999.9, 1e-6);
  EXPECT_NEAR(s.Soln(SolutionStore::Rows, 2), 999.9, 1e-6);
}

TEST_F(IntegratorTest, VariablesBeyondTheCountStartAtZeroEverywhere) {
  // X1' = X3 in mode 2: x3 is not a variable of the problem, so a stale
  // InitX[3] must not move x1, not even in the stages of the first step.
  Mode('2', 2);
  Equations({"X3", "X4+X5"});
  Init({0, 0, 7, 1, 2});
  s.TEnd = 1;
  const PassResult r = Compute();
  ASSERT_EQ(r.Rows, 11);
  for (int c = 2; c <= 6; ++c) {
    SCOPED_TRACE(c);
    for (double v : Column(c, 11)) EXPECT_EQ(v, 0.0);
  }
}

TEST_F(IntegratorTest, HiddenVariablesOfModeThree) {
  Mode('3', 3);
  Equations({"1", "X4", "X5"});
  Init({1, 2, 3, 9, 9});
  s.TEnd = 0.5;
  Compute();
  EXPECT_EQ(s.Soln(1, 2), 1.0);
  EXPECT_EQ(s.Soln(1, 3), 2.0);
  EXPECT_EQ(s.Soln(1, 4), 3.0);
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.Soln(i, 3), 2.0);
    EXPECT_EQ(s.Soln(i, 4), 3.0);
    EXPECT_EQ(s.Soln(i, 5), 0.0);
    EXPECT_EQ(s.Soln(i, 6), 0.0);
  }
}

TEST_F(IntegratorTest, FailedStageLeavesTheNewRowZeroAndThePointAtTheStage) {
  // LN(0.04 - T) has a value at t = 0 but not at t = 0.05 (stage 2).
  Mode('2', 2);
  Equations({"LN(0.04-T)", "1"});
  Init({1, 2});
  const PassResult r = Compute();
  ASSERT_EQ(r.Stop, PassStop::EvalFailed);
  EXPECT_TRUE(s.EvalFailed);
  EXPECT_EQ(s.Point.T, 0.05);
  EXPECT_EQ(s.Point.X[1], 1 + 0.1 * std::log(0.04) / 2);
  EXPECT_EQ(s.Point.X[2], 2 + 0.1 / 2);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(s.Soln(2, c), 0.0);
  EXPECT_EQ(s.MaxJump, 1.0);
}

TEST_F(IntegratorTest, YAndZFailuresDoNotStopTheRun) {
  Mode('1', 1);
  s.YText = "LN(0)";
  s.ZText1 = "SIN(";
  Equations({"1+Y(T)+Z(T)"});
  const PassResult r = Compute();
  EXPECT_EQ(r.Stop, PassStop::Finished);
  EXPECT_EQ(r.Rows, 51);
  EXPECT_NEAR(s.Soln(51, 2), 5.0, 1e-12);
}

TEST_F(IntegratorTest, NewRunClearsTheWholeStore) {
  Mode('1', 1);
  Equations({"1"});
  s.TEnd = 10;
  Compute();
  s.TEnd = 1;
  Compute();
  EXPECT_EQ(s.Soln(11, 1), 1.0000000000000002);
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(s.Soln(12, c), 0.0);
  EXPECT_EQ(s.Soln(101, 2), 0.0);
}

TEST_F(IntegratorTest, BackwardStepRunsTowardsSmallerT) {
  Mode('1', 1);
  Equations({"1"});
  s.StepSize = -0.1;
  const PassResult r = Compute();
  EXPECT_EQ(r.Rows, 51);
  EXPECT_NEAR(s.Soln(51, 1), -5.0, 1e-12);
  EXPECT_NEAR(s.Soln(51, 2), -5.0, 1e-12);
}

}  // namespace
