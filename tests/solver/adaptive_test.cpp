// The adaptive methods against known answers from the literature and
// closed-form solutions, and their rows, stops and cancels as a run has them.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/workpoll.h"
#include "solver/adaptive.h"
#include "solver/solverun.h"
#include "solverfixture.h"

namespace {

using enum IntegrationMethod;

class AdaptiveTest : public SolverFixture {
 protected:
  void Method(IntegrationMethod m, double relTol = kDefaultRelTol,
              double absTol = kDefaultAbsTol) {
    s.Method = static_cast<int>(m);
    s.RelTol = relTol;
    s.AbsTol = absTol;
  }
  void Domain(double t0, double t1, double h) {
    s.TStart = t0;
    s.TEnd = t1;
    s.StepSize = h;
  }
  // Robertson's chemical kinetics (Robertson 1966; Hairer & Wanner, Solving
  // ODEs II, problem ROBER), the classic stiff test.
  void Robertson() {
    Mode('3', 3);
    Equations({"-0.04*X1 + 1E4*X2*X3", "0.04*X1 - 1E4*X2*X3 - 3E7*X2^2", "3E7*X2^2"});
    Init({1, 0, 0});
    Domain(0, 40, 0.1);
  }
  // The Arenstorf orbit of the restricted three-body problem (Hairer,
  // Norsett & Wanner, Solving ODEs I, II.0): periodic with period kArenstorfT.
  static constexpr double kArenstorfT = 17.0652165601579625588917206249;
  void Arenstorf() {
    Mode('3', 4);
    Equations({"X3", "X4",
               "X1 + 2*X4 - (1-A)*(X1+A)/((X1+A)^2+X2^2)^1.5 - A*(X1-1+A)/((X1-1+A)^2+X2^2)^1.5",
               "X2 - 2*X3 - (1-A)*X2/((X1+A)^2+X2^2)^1.5 - A*X2/((X1-1+A)^2+X2^2)^1.5"});
    s.ParamVals[1] = 0.012277471;
    s.Point.A = 0.012277471;
    Init({0.994, 0, 0, -2.00158510637908252240537862224});
    Domain(0, kArenstorfT, kArenstorfT / 1000);
  }
  // The last row the run stored.
  double Last(const PassResult& r, int c) const { return s.Soln(r.Rows, c); }
};

TEST_F(AdaptiveTest, RobertsonWithBdfMatchesTheReferenceValues) {
  Robertson();
  Method(Bdf, 1e-8);
  const PassResult r = Compute();
  ASSERT_EQ(r.Stop, PassStop::Finished) << r.SolverMessage;
  ASSERT_EQ(r.Rows, 401);
  EXPECT_DOUBLE_EQ(Last(r, 1), s.Soln(401, 1));
  // Reference values at t = 40 (Hairer & Wanner), to five significant digits.
  EXPECT_NEAR(Last(r, 2), 0.7158271, 0.7158271 * 5e-6);
  EXPECT_NEAR(Last(r, 3), 9.185535e-6, 9.185535e-6 * 5e-6);
  EXPECT_NEAR(Last(r, 4), 0.2841637, 0.2841637 * 5e-6);
  EXPECT_GT(r.Stats.Steps, 0);
  EXPECT_LT(r.Stats.Steps, 1000);
  EXPECT_GE(r.Stats.Evaluations, r.Stats.Steps);
}

TEST_F(AdaptiveTest, RobertsonDefeatsTheFixedStep) {
  Robertson();
  Domain(0, 40, 0.01);
  const PassResult r = Compute();
  EXPECT_TRUE(r.Stop == PassStop::OutOfRange || r.Stop == PassStop::EvalFailed)
      << static_cast<int>(r.Stop);
  EXPECT_LT(r.Rows, 4001);
}

TEST_F(AdaptiveTest, ArenstorfOrbitClosesWithDormandPrinceOnly) {
  Arenstorf();
  Method(DormandPrince, 1e-10);
  const PassResult r = Compute();
  ASSERT_EQ(r.Stop, PassStop::Finished) << r.SolverMessage;
  ASSERT_EQ(r.Rows, 1001);
  EXPECT_NEAR(Last(r, 1), kArenstorfT, 1e-12);
  const double start[4] = {0.994, 0, 0, -2.00158510637908252240537862224};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(Last(r, k + 2), start[k], 1e-4) << "x" << k + 1;

  // The fixed step of 0.01 does not bring it back.
  Arenstorf();
  Method(Rk4);
  Domain(0, kArenstorfT, 0.01);
  const PassResult fixed = Compute();
  double miss = fixed.Stop == PassStop::Finished ? 0 : INFINITY;
  for (int k = 0; k < 4; ++k) miss = std::fmax(miss, std::fabs(Last(fixed, k + 2) - start[k]));
  EXPECT_GT(miss, 1e-2);
}

// X1' = -1000 (X1 - cos t), X1(0) = 0, and its closed form.
double StiffCosine(double t) {
  const double k = 1000, d = k * k + 1;
  return k / d * (k * std::cos(t) + std::sin(t)) - k * k / d * std::exp(-k * t);
}

TEST_F(AdaptiveTest, StiffCosineStaysWithinTheToleranceAndBdfNeedsFarFewerSteps) {
  SolverStats stats[2];
  int m = 0;
  for (IntegrationMethod method : {Bdf, DormandPrince}) {
    Mode('1', 1);
    Equations({"-1000*(X1 - COS(T))"});
    Init({0});
    Domain(0, 10, 0.01);
    Method(method);
    const PassResult r = Compute();
    ASSERT_EQ(r.Stop, PassStop::Finished) << r.SolverMessage;
    ASSERT_EQ(r.Rows, 1001);
    double worst = 0;
    for (int i = 1; i <= r.Rows; ++i) {
      const double exact = StiffCosine(s.Soln(i, 1));
      const double allowed = kDefaultRelTol * std::fabs(exact) + kDefaultAbsTol;
      worst = std::fmax(worst, std::fabs(s.Soln(i, 2) - exact) / allowed);
    }
    EXPECT_LE(worst, 10.0) << MethodName(method);
    stats[m++] = r.Stats;
  }
  // Dormand-Prince is held to its stability bound, about 3.3 / 1000 per step.
  EXPECT_GT(stats[1].Steps, 5 * stats[0].Steps);
  EXPECT_GT(stats[1].Steps, 2500);
  RecordProperty("bdf_steps", std::to_string(stats[0].Steps));
  RecordProperty("dopri_steps", std::to_string(stats[1].Steps));
}

// A harmonic oscillator: the global error follows the tolerance.
TEST_F(AdaptiveTest, ErrorFollowsTheTolerance) {
  for (IntegrationMethod method : {DormandPrince, Bdf}) {
    for (double tol : {1e-4, 1e-7, 1e-10}) {
      Mode('2', 2);
      Equations({"X2", "-X1"});
      Init({1, 0});
      Domain(0, 10, 0.1);
      Method(method, tol, tol * 1e-3);
      const PassResult r = Compute();
      ASSERT_EQ(r.Stop, PassStop::Finished) << r.SolverMessage;
      double worst = 0;
      for (int i = 1; i <= r.Rows; ++i)
        worst = std::fmax(worst, std::fabs(s.Soln(i, 2) - std::cos(s.Soln(i, 1))));
      EXPECT_LT(worst, 100 * tol) << MethodName(method) << " at " << tol;
      // A tolerance this loose would be met by far less than the exact solution.
      if (tol > 1e-5) {
        EXPECT_GT(worst, tol * 1e-4) << MethodName(method);
      }
    }
  }
}

TEST_F(AdaptiveTest, RowsLieOnTheFixedStepsGridForwardAndBackward) {
  for (double h : {0.1, -0.1, 0.07}) {
    Mode('2', 2);
    Equations({"X2", "-X1"});
    Init({1, 0});
    Domain(-1, 3, h);
    const PassResult fixed = Compute();
    const std::vector<double> grid = Column(1, fixed.Rows);
    Method(DormandPrince);
    const PassResult adaptive = Compute();
    ASSERT_EQ(adaptive.Rows, fixed.Rows);
    EXPECT_EQ(Column(1, adaptive.Rows), grid) << "step " << h;
    // Backward too, x1 = cos(t - t0).
    EXPECT_NEAR(s.Soln(adaptive.Rows, 2), std::cos(s.Soln(adaptive.Rows, 1) + 1), 1e-5);
  }
}

TEST_F(AdaptiveTest, StoreLimitAndRangeStopApplyToOutputRows) {
  for (IntegrationMethod method : {DormandPrince, Bdf}) {
    Mode('1', 1);
    Equations({"1"});
    Init({0});
    Domain(0, 2000, 0.1);
    Method(method);
    PassResult r = Compute();
    EXPECT_EQ(r.Stop, PassStop::StoreFull) << MethodName(method);
    EXPECT_EQ(r.Rows, kMaxSteps + 1);
    EXPECT_NEAR(s.Soln(r.Rows, 2), 999.9, 1e-6);

    // x = e^t: the rows grow until one differs from the last by 100 or more.
    Equations({"X1"});
    Init({1});
    Domain(0, 20, 0.5);
    r = Compute();
    EXPECT_EQ(r.Stop, PassStop::OutOfRange) << MethodName(method);
    const double t = s.Soln(r.Rows, 1);
    EXPECT_LT(std::exp(t) - std::exp(t - 0.5), 100.0);
    EXPECT_GE(std::exp(t + 0.5) - std::exp(t), 100.0);
    EXPECT_NEAR(s.Soln(r.Rows, 2), std::exp(t), 1e-4 * std::exp(t));
  }
}

TEST_F(AdaptiveTest, SolverFailuresStopTheRunWithItsRowsKept) {
  struct Case {
    IntegrationMethod Method;
    const char* Equation;
    double RelTol, AbsTol;
    int MinRows, MaxRows;  // the rows kept
    const char* Says;      // what the message says why
  } cases[] = {
      // Ever stiffer: the explicit pair needs ever more steps between two rows.
      {DormandPrince, "-1E6*T^3*(X1 - COS(T))", kDefaultRelTol, kDefaultAbsTol, 5, 20,
       "choose the stiff method"},
      {Bdf, "COS(T)", 1e-30, 1e-30, 1, 1, "tolerances"},
      {DormandPrince, "COS(T)", 1e-30, 1e-30, 1, 1, "tolerances"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MethodName(c.Method)) + ", " + c.Equation);
    Mode('1', 1);
    Equations({c.Equation});
    Init({1});
    Domain(0, 5, 0.1);
    Method(c.Method, c.RelTol, c.AbsTol);
    const PassResult r = Compute();
    EXPECT_EQ(r.Stop, PassStop::SolverFailed);
    EXPECT_GE(r.Rows, c.MinRows);
    EXPECT_LE(r.Rows, c.MaxRows);
    EXPECT_EQ(s.SolutionRows.Count(), r.Rows);
    EXPECT_EQ(r.SolverMessage.rfind(MethodName(c.Method), 0), 0u) << r.SolverMessage;
    EXPECT_NE(r.SolverMessage.find(c.Says), std::string::npos) << r.SolverMessage;
  }
}

TEST_F(AdaptiveTest, ARightHandSideWithoutAValueEndsTheRunAsWithTheFixedStep) {
  for (IntegrationMethod method : {DormandPrince, Bdf}) {
    Mode('1', 1);
    Equations({"SQRT(1 - T)"});
    Init({0});
    Domain(0, 2, 0.1);
    Method(method);
    const PassResult r = Compute();
    EXPECT_EQ(r.Stop, PassStop::EvalFailed) << MethodName(method);
    EXPECT_EQ(r.FailedEquation, 1);
    EXPECT_GE(r.Rows, 9);
    EXPECT_LE(r.Rows, 11);
    EXPECT_NEAR(s.Soln(9, 2), 2.0 / 3.0 * (1 - std::pow(0.2, 1.5)), 1e-5);
  }
}

// Z's jumps are where the solver stops and starts afresh: each stretch
// between them is smooth, so the triangle wave comes out right to within
// the tolerance however the jumps fall between the rows. (Left to the
// error control, a step growing over many jumps came out wrong by 5.)
TEST_F(AdaptiveTest, SquareWaveZIsIntegratedExactlyAcrossItsJumps) {
  struct Case {
    IntegrationMethod Method;
    double Period, Cut, Step;
  } cases[] = {
      {DormandPrince, 2, 1, 0.25}, {Bdf, 2, 1, 0.25},
      // Many jumps between two rows, and a row on every jump.
      {DormandPrince, 0.02, 0.01, 0.5}, {Bdf, 0.5, 0.25, 0.25},
      // A narrow pulse the rows never see.
      {DormandPrince, 1, 0.001, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MethodName(c.Method)) + " period " + std::to_string(c.Period));
    Mode('1', 1);
    Equations({"Z(T)"});
    s.ZText1 = "1";
    s.ZText2 = "-1";
    s.ZPeriod = c.Period;
    s.ZSwitch = c.Cut;
    Init({0});
    Domain(0, 10, c.Step);
    Method(c.Method);
    const PassResult r = Compute();
    ASSERT_EQ(r.Stop, PassStop::Finished) << r.SolverMessage;
    // x(t) = t - 2 * (the time spent on the second piece).
    const auto exact = [&c](double t) {
      const double whole = std::floor(t / c.Period), phase = t - whole * c.Period;
      const double second = whole * (c.Period - c.Cut) + std::fmax(phase - c.Cut, 0.0);
      return t - 2 * second;
    };
    for (int i = 1; i <= r.Rows; ++i)
      EXPECT_NEAR(s.Soln(i, 2), exact(s.Soln(i, 1)), 5e-5) << "t = " << s.Soln(i, 1);
  }
}

// A poll that stops the work once it has been asked enough.
class CountingPoll : public WorkPoll {
 public:
  explicit CountingPoll(int keepGoingCalls, long stoppedCalls = -1)
      : keepGoing_(keepGoingCalls), stopped_(stoppedCalls) {}
  bool KeepGoing() override { return --keepGoing_ >= 0; }
  bool Stopped() const override { return stopped_ >= 0 && --stopped_ < 0; }

 private:
  int keepGoing_;
  mutable long stopped_;
};

TEST_F(AdaptiveTest, CancelStopsALongStiffRunBetweenRowsAndWithinOne) {
  // Van der Pol with mu = 1000 in Lienard's form: a long stiff run.
  const auto vanDerPol = [this] {
    Mode('2', 2);
    Equations({"1000*(X1 - X1^3/3 - X2)", "X1/1000"});
    Init({2, 0});
    Domain(0, 3000, 1);
    Method(Bdf);
  };
  // Between rows: the poll says stop at its 100th question.
  vanDerPol();
  CountingPoll between(100);
  integrator.SetPoll(&between);
  PassResult r = Compute();
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(r.Rows, 101);

  // Within one interval of 1000 time units: the right-hand side sees the stop.
  vanDerPol();
  Domain(0, 3000, 1000);
  CountingPoll within(1000, 500);
  integrator.SetPoll(&within);
  r = Compute();
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(r.Rows, 1);
  EXPECT_LT(r.Stats.Evaluations, 1000);
  integrator.SetPoll(nullptr);

  // Undisturbed, it runs to the end: the limit cycle's amplitude is 2, and
  // its period close to (3 - 2 ln 2) mu (the relaxation limit): x1 comes
  // down through 0 every 1614 or so.
  vanDerPol();
  r = Compute();
  ASSERT_EQ(r.Stop, PassStop::Finished) << r.SolverMessage;
  double top = 0;
  std::vector<double> downs;
  for (int i = 2; i <= r.Rows; ++i) {
    top = std::fmax(top, std::fabs(s.Soln(i, 2)));
    if (s.Soln(i - 1, 2) > 0 && s.Soln(i, 2) <= 0) downs.push_back(s.Soln(i, 1));
  }
  EXPECT_NEAR(top, 2.0, 0.02);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_NEAR(downs[1] - downs[0], (3 - 2 * std::numbers::ln2) * 1000, 40);
}

TEST_F(AdaptiveTest, DrawSolutionSumsTheWorkOfBothPasses) {
  Mode('1', 1);
  Equations({"-X1"});
  Init({1});
  s.Backward = true;
  Method(DormandPrince);
  s.ContinueDrawing = true;
  const RunResult both = DrawSolution(s, ev);
  ASSERT_EQ(both.Stop, PassStop::Finished);
  s.Backward = false;
  const RunResult forward = DrawSolution(s, ev);
  EXPECT_GT(forward.Stats.Steps, 0);
  EXPECT_GT(both.Stats.Steps, forward.Stats.Steps);
  EXPECT_EQ(s.SolutionRows.Count(), 51);
  EXPECT_NEAR(s.Soln(51, 2), std::exp(-5.0), 1e-7);
}

}  // namespace
