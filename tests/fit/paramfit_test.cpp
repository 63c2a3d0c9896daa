// Fitting parameters and initial values to data made from known values
// (closed forms and an independent integration in the test), to noisy data,
// and to the classic lynx and hare counts.
#include "fit/paramfit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "problem/datafile.h"

namespace {

using enum IntegrationMethod;
using Kind = FitUnknown::Kind;

// n picks the mode: 1 gives '1', 2 gives '2', and any other count gives '3'. Equations go into
// EqnText from index 1. TStart is set to 0 after ApplyDefaults, so 0 holds whatever ApplyDefaults
// set.
ProblemState Problem(int n, std::initializer_list<const char*> equations) {
  ProblemState s;
  s.ProblemMode = n == 1 ? '1' : n == 2 ? '2' : '3';
  s.EquationCount = n;
  ApplyDefaults(s);
  int k = 1;
  for (const char* e : equations) s.EqnText[k++] = e;
  s.TStart = 0;
  return s;
}

// Lower and Upper are left as FitUnknown has them. The bounds test sets them itself.
FitUnknown Unknown(Kind what, int index, double start) {
  FitUnknown u;
  u.What = what;
  u.Index = index;
  u.Start = start;
  return u;
}

// The logistic equation and its closed form.
constexpr double kA = 0.7, kB = 12, kX0 = 1;
// At t=0 this gives 12/(1+11)=1, the initial value, and it rises toward B=12 at rate A.
double Logistic(double t) { return kB / (1 + (kB / kX0 - 1) * std::exp(-kA * t)); }

// 21 rows with t from 0 to 10 in steps of 0.5, and only x1 present. The distribution gets a spread
// of 1 when noise is 0, because a normal distribution needs a spread above 0; it is not sampled
// then. A fixed seed makes each noisy table the same on every run.
DataTable LogisticData(double noise = 0, unsigned seed = 1) {
  std::mt19937 random(seed);
  std::normal_distribution<double> gauss(0, noise > 0 ? noise : 1);
  DataTable d;
  d.Has[1] = true;
  for (int i = 0; i <= 20; ++i) {
    const double t = 0.5 * i;
    d.T.push_back(t);
    d.X[1].push_back(Logistic(t) + (noise > 0 ? gauss(random) : 0));
  }
  return d;
}

// The starts are 1.05 for A and 6 for B. StepSize matters for the fixed-step Rk4. The 21 cells are
// 21 rows of one column.
TEST(ParamFit, LogisticRecoversItsParametersFromHalfOffWithEachMethod) {
  for (IntegrationMethod method : {DormandPrince, Bdf, Rk4}) {
    SCOPED_TRACE(static_cast<int>(method));
    ProblemState s = Problem(1, {"A*X1*(1 - X1/B)"});
    s.InitX[1] = kX0;
    s.Method = static_cast<int>(method);
    s.StepSize = 0.01;
    const FitResult r = FitProblem(s, LogisticData(),
                                   {Unknown(Kind::Parameter, 1, kA * 1.5),
                                    Unknown(Kind::Parameter, 2, kB * 0.5)});
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_NEAR(r.Estimates[0].Value, kA, kA * 1e-6);
    EXPECT_NEAR(r.Estimates[1].Value, kB, kB * 1e-6);
    EXPECT_LT(r.Rms, 1e-6);
    EXPECT_GT(r.StartRms, 1.0);
    EXPECT_EQ(r.Cells, 21);
    EXPECT_GT(r.Iterations, 0);
  }
}

// Lotka-Volterra, the data from an RK4 of the test's own at a step of 1e-3.
constexpr std::array<double, 4> kLv = {0.55, 0.028, 0.84, 0.026};
// A sample is taken before each step, every 1000 steps of 1e-3, so rows fall at t = 0, 1, ..., 20.
// That makes 21 rows of x1 and x2, 42 cells.
DataTable LotkaVolterraData() {
  DataTable d;
  d.Has[1] = d.Has[2] = true;
  double x = 30, y = 4;
  const auto f = [](double x, double y) {
    return std::array<double, 2>{kLv[0] * x - kLv[1] * x * y, -kLv[2] * y + kLv[3] * x * y};
  };
  const double h = 1e-3;
  for (int i = 0; i <= 20000; ++i) {
    if (i % 1000 == 0) {
      d.T.push_back(i * h);
      d.X[1].push_back(x);
      d.X[2].push_back(y);
    }
    const auto k1 = f(x, y);
    const auto k2 = f(x + h / 2 * k1[0], y + h / 2 * k1[1]);
    const auto k3 = f(x + h / 2 * k2[0], y + h / 2 * k2[1]);
    const auto k4 = f(x + h * k3[0], y + h * k3[1]);
    x += h / 6 * (k1[0] + 2 * k2[0] + 2 * k3[0] + k4[0]);
    y += h / 6 * (k1[1] + 2 * k2[1] + 2 * k3[1] + k4[1]);
  }
  return d;
}

ProblemState LotkaVolterra() {
  ProblemState s = Problem(2, {"A*X1 - B*X1*X2", "-C*X2 + D*X1*X2"});
  s.InitX[1] = 30;
  s.InitX[2] = 4;
  s.Method = static_cast<int>(DormandPrince);
  return s;
}

TEST(ParamFit, LotkaVolterraRecoversItsFourParameters) {
  // Each parameter starts 50 percent above or below its true value.
  const double off[4] = {1.5, 0.5, 0.5, 1.5};
  std::vector<FitUnknown> unknowns;
  for (int j = 0; j < 4; ++j) unknowns.push_back(Unknown(Kind::Parameter, j + 1, kLv[j] * off[j]));
  const FitResult r = FitProblem(LotkaVolterra(), LotkaVolterraData(), unknowns);
  ASSERT_TRUE(r.Ok) << r.Reason;
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(r.Estimates[j].Value, kLv[j], kLv[j] * 1e-6) << j;
  EXPECT_EQ(r.Cells, 42);
}

// Noise of 0.2 is added to x1. For each of three seeds, A, B and the initial x1 are fitted from
// starts of 1, 8 and 1.3.
TEST(ParamFit, WithNoiseEachTrueValueLiesWithinThreeStandardErrors) {
  for (unsigned seed : {1u, 2u, 3u}) {
    ProblemState s = Problem(1, {"A*X1*(1 - X1/B)"});
    s.InitX[1] = 1.3;
    s.Method = static_cast<int>(DormandPrince);
    const FitResult r = FitProblem(s, LogisticData(0.2, seed),
                                   {Unknown(Kind::Parameter, 1, 1.0), Unknown(Kind::Parameter, 2, 8),
                                    Unknown(Kind::Initial, 1, 1.3)});
    ASSERT_TRUE(r.Ok) << r.Reason;
    const double truth[3] = {kA, kB, kX0};
    for (int j = 0; j < 3; ++j) {
      EXPECT_GT(r.Estimates[j].StdError, 0) << j;
      // A standard error below the true value serves as a sanity bound on its size.
      EXPECT_LT(r.Estimates[j].StdError, truth[j]) << j;
      EXPECT_NEAR(r.Estimates[j].Value, truth[j], 3 * r.Estimates[j].StdError) << "seed " << seed;
    }
    // The residual RMS estimates the noise.
    EXPECT_NEAR(r.Rms, 0.2, 0.1);
  }
}

// A is held at most 0.6, below the true 0.7, so the fit ends near the bound. It cannot then match
// the data exactly, which leaves an RMS above 1e-3.
TEST(ParamFit, BoundsHoldTheEstimates) {
  ProblemState s = Problem(1, {"A*X1*(1 - X1/B)"});
  s.InitX[1] = kX0;
  s.Method = static_cast<int>(DormandPrince);
  FitUnknown a = Unknown(Kind::Parameter, 1, 0.5);
  a.Upper = 0.6;  // the best fit lies beyond
  FitUnknown b = Unknown(Kind::Parameter, 2, 10);
  b.Lower = 0;
  const FitResult r = FitProblem(s, LogisticData(), {a, b});
  ASSERT_TRUE(r.Ok) << r.Reason;
  EXPECT_LE(r.Estimates[0].Value, 0.6);
  EXPECT_GT(r.Estimates[0].Value, 0.59);
  EXPECT_GT(r.Rms, 1e-3);
}

TEST(ParamFit, FitsThatCannotBeDoneSayWhy) {
  ProblemState s = Problem(1, {"SQRT(A - T)"});
  s.Method = static_cast<int>(DormandPrince);
  // With a start of 2 this fit must fail, and the reason must name the derivative X1'.
  FitResult r = FitProblem(s, LogisticData(), {Unknown(Kind::Parameter, 1, 2)});
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Reason.find("cannot be solved at the start"), std::string::npos) << r.Reason;
  EXPECT_NE(r.Reason.find("X1'"), std::string::npos) << r.Reason;

  DataTable one;
  one.Has[1] = true;
  one.T = {1};
  one.X[1] = {2};
  // One cell and two unknowns: the reason must give both counts.
  r = FitProblem(s, one, {Unknown(Kind::Parameter, 1, 2), Unknown(Kind::Parameter, 2, 2)});
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Reason.find("more unknowns (2) than data cells (1)"), std::string::npos) << r.Reason;

  r = FitProblem(s, one, {});
  EXPECT_FALSE(r.Ok);
  r = FitProblem(s, one, {Unknown(Kind::Initial, 2, 0)});  // x2 in a problem of one equation
  EXPECT_NE(r.Reason.find("x2 is not an unknown"), std::string::npos) << r.Reason;
}

// KeepGoing answers true for the first calls polls and false from then on, and Stopped turns true
// at that point. With 12, the thirteenth poll stops the fit.
class StopAfter : public WorkPoll {
 public:
  explicit StopAfter(int calls) : left_(calls) {}
  bool KeepGoing() override { return --left_ >= 0; }
  bool Stopped() const override { return left_ < 0; }

 private:
  int left_;
};

TEST(ParamFit, ACancelStopsTheFitWhereItStood) {
  ProblemState s = LotkaVolterra();
  std::vector<FitUnknown> unknowns;
  for (int j = 0; j < 4; ++j) unknowns.push_back(Unknown(Kind::Parameter, j + 1, kLv[j] * 1.3));
  StopAfter poll(12);
  int told = 0;
  const FitResult r = FitProblem(s, LotkaVolterraData(), unknowns, &poll,
                                 [&told](const FitProgress&) { ++told; });
  EXPECT_TRUE(r.Cancelled);
  EXPECT_FALSE(r.Ok);
  EXPECT_LE(r.Iterations, 3);
  EXPECT_LE(told, r.Iterations);
}

TEST(ParamFit, LynxAndHareCountsFollowTheirCycles) {
  // WQUELM_TEST_DATA_DIR is a string macro naming the data folder. ReadDataTable fills error when
  // it returns nothing.
  std::ifstream in(std::string(WQUELM_TEST_DATA_DIR) + "/lynx_hare.csv");
  std::stringstream text;
  text << in.rdbuf();
  ProblemFileError error;
  const std::optional<DataTable> data = ReadDataTable(text.str(), error);
  ASSERT_TRUE(data) << error.Reason;
  ASSERT_EQ(data->Rows(), 21);
  ProblemState s = LotkaVolterra();
  // Four parameters and both initial values are fitted from rough starts. The fit is judged by the
  // RMS falling below half its start value and by each estimate being positive with a smaller
  // standard error.
  const FitResult r =
      FitProblem(s, *data,
                 {Unknown(Kind::Parameter, 1, 0.5), Unknown(Kind::Parameter, 2, 0.02),
                  Unknown(Kind::Parameter, 3, 0.9), Unknown(Kind::Parameter, 4, 0.03),
                  Unknown(Kind::Initial, 1, 30), Unknown(Kind::Initial, 2, 4)});
  ASSERT_TRUE(r.Ok) << r.Reason;
  EXPECT_LT(r.Rms, 0.5 * r.StartRms);
  for (const FitEstimate& e : r.Estimates) {
    EXPECT_GT(e.Value, 0);
    EXPECT_LT(e.StdError, e.Value);
  }
  std::string report;
  for (const FitEstimate& e : r.Estimates) report += std::to_string(e.Value) + " ± " + std::to_string(e.StdError) + "; ";
  // RecordProperty stores the estimates in the test's report. The line on standard output shows
  // them in the log as well.
  RecordProperty("estimates", report + "rms " + std::to_string(r.Rms) + " from " + std::to_string(r.StartRms));
  std::cout << "lynx-hare: " << report << "rms " << r.Rms << " from " << r.StartRms << ", "
            << r.Iterations << " iterations\n";
}

}  // namespace
