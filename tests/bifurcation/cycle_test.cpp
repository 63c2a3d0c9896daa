// Closed orbits against known answers: the van der Pol oscillator (period
// and amplitude from the literature, the contracting multiplier from the
// divergence integrated here), the radial normal form of a Hopf
// bifurcation (circle, period and multiplier in closed form) forward,
// backward and with an unstable third direction, and the failures a user
// meets.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "bifurcation/cycle.h"
#include "flowfixture.h"

namespace {

constexpr double kPi = std::numbers::pi;
const char* const kVanDerPol[] = {"X2", "(1 - X1^2)*X2 - X1"};
const char* const kHopf[] = {"A*X1 - X2 - X1*(X1^2+X2^2)", "X1 + A*X2 - X2*(X1^2+X2^2)"};

class CycleTest : public FlowFixture {
 protected:
  CycleResult Find(std::initializer_list<double> start, double transient = 100) {
    CycleOptions o;
    o.Box = WindowBox(s);
    o.Transient = transient;
    FlowPoint x{};
    std::copy(start.begin(), start.end(), x.begin());
    return FindCycle(Flow(), x.data(), o, nullptr);
  }
};

// exp of the integral of div f = 1 - x1^2 over one period of the van der
// Pol orbit, from its known highest point (x1 = 2.0086198609, x2 = 0) by
// the classical Runge-Kutta method at a step of T / 100000.
double VanDerPolDivergenceExp() {
  const double T = 6.6632868593;
  const int steps = 100000;
  const double h = T / steps;
  const auto f = [](const double* y, double* d) {
    d[0] = y[1];
    d[1] = (1 - y[0] * y[0]) * y[1] - y[0];
    d[2] = 1 - y[0] * y[0];
  };
  double y[3] = {2.0086198609, 0, 0}, k[4][3], t[3];
  for (int i = 0; i < steps; ++i) {
    f(y, k[0]);
    for (int j = 0; j < 3; ++j) t[j] = y[j] + h / 2 * k[0][j];
    f(t, k[1]);
    for (int j = 0; j < 3; ++j) t[j] = y[j] + h / 2 * k[1][j];
    f(t, k[2]);
    for (int j = 0; j < 3; ++j) t[j] = y[j] + h * k[2][j];
    f(t, k[3]);
    for (int j = 0; j < 3; ++j) y[j] += h / 6 * (k[0][j] + 2 * k[1][j] + 2 * k[2][j] + k[3][j]);
  }
  return std::exp(y[2]);
}

TEST_F(CycleTest, VanDerPolHasItsKnownPeriodAmplitudeAndMultiplier) {
  Problem('2', {kVanDerPol[0], kVanDerPol[1]});
  const CycleResult r = Find({0.5, 0.5});
  ASSERT_EQ(r.Failure, CycleFailure::None) << r.Message;
  EXPECT_NEAR(r.Period, 6.6632868593, 1e-7);
  EXPECT_NEAR(r.Max[0], 2.0086198609, 1e-7);
  EXPECT_NEAR(r.Min[0], -2.0086198609, 1e-7);
  ASSERT_EQ(r.Multipliers.size(), 2u);
  EXPECT_NEAR(std::abs(r.Multipliers[0] - 1.0), 0, 1e-7);
  const double expected = VanDerPolDivergenceExp();
  EXPECT_NEAR(r.Multipliers[1].real() / expected, 1, 1e-6);
  EXPECT_EQ(r.Multipliers[1].imag(), 0);
  EXPECT_EQ(r.Verdict, CycleVerdict::Attracting);
  // The orbit closes, and every sample lies on the same closed curve: its
  // point comes back after one period.
  ASSERT_EQ(r.Orbit.size(), 401u);
  EXPECT_NEAR(r.Orbit.back()[0], r.Point[0], 1e-7);
  EXPECT_NEAR(r.Orbit.back()[1], r.Point[1], 1e-7);
}

struct HopfCase {
  const char* name;
  bool backward;   // time reversed: the circle repels
  double transient;
  double multiplier;
  CycleVerdict verdict;
};

class HopfCycle : public CycleTest, public ::testing::WithParamInterface<HopfCase> {};

TEST_P(HopfCycle, IsTheCircleOfRadiusSqrtA) {
  const HopfCase& c = GetParam();
  if (c.backward) {
    Problem('2', {"-(A*X1 - X2 - X1*(X1^2+X2^2))", "-(X1 + A*X2 - X2*(X1^2+X2^2))"});
  } else {
    Problem('2', {kHopf[0], kHopf[1]});
  }
  Param(1, 0.5);
  // Backward, the start must lie close to the circle: the solution runs away from it.
  const CycleResult r = Find({c.backward ? 0.70710 : 0.2, 0}, c.transient);
  ASSERT_EQ(r.Failure, CycleFailure::None) << r.Message;
  EXPECT_NEAR(r.Period, 2 * kPi, 1e-7);
  for (const FlowPoint& p : r.Orbit) EXPECT_NEAR(std::hypot(p[0], p[1]), std::sqrt(0.5), 1e-8);
  ASSERT_EQ(r.Multipliers.size(), 2u);
  EXPECT_NEAR(r.Multipliers[0].real(), 1, 1e-7);
  EXPECT_NEAR(r.Multipliers[1].real() / c.multiplier, 1, 1e-6);
  EXPECT_EQ(r.Verdict, c.verdict);
  // The parameter is the caller's again afterwards.
  flow.reset();
  EXPECT_EQ(s.Point.A, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, HopfCycle,
    ::testing::Values(HopfCase{"forward", false, 100, std::exp(-4 * kPi * 0.5), CycleVerdict::Attracting},
                      HopfCase{"backward", true, 0, std::exp(4 * kPi * 0.5), CycleVerdict::Repelling}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CycleTest, AnUnstableThirdDirectionMakesASaddleTypeOrbit) {
  Problem('3', {kHopf[0], kHopf[1], "X3"});
  Param(1, 0.5);
  const CycleResult r = Find({0.3, 0.1, 0});
  ASSERT_EQ(r.Failure, CycleFailure::None) << r.Message;
  EXPECT_NEAR(r.Period, 2 * kPi, 1e-7);
  ASSERT_EQ(r.Multipliers.size(), 3u);
  EXPECT_NEAR(r.Multipliers[0].real(), 1, 1e-7);
  // By decreasing modulus: exp(2 pi) along x3, exp(-2 pi) across the circle.
  EXPECT_NEAR(r.Multipliers[1].real() / std::exp(2 * kPi), 1, 1e-6);
  EXPECT_NEAR(r.Multipliers[2].real() / std::exp(-2 * kPi), 1, 1e-6);
  EXPECT_EQ(r.Verdict, CycleVerdict::SaddleType);
}

TEST_F(CycleTest, BelowTheHopfPointTheSolutionSettlesOnTheRestPoint) {
  Problem('2', {kHopf[0], kHopf[1]});
  Param(1, -0.5);
  const CycleResult r = Find({0.5, 0});
  EXPECT_EQ(r.Failure, CycleFailure::SettlesAtRest);
  EXPECT_NE(r.Message.find("settles on a rest point near (0, 0)"), std::string::npos) << r.Message;
}

TEST_F(CycleTest, AStartOnARestPointIsRefused) {
  Problem('2', {kVanDerPol[0], kVanDerPol[1]});
  const CycleResult r = Find({0, 0});
  EXPECT_EQ(r.Failure, CycleFailure::StartsAtRest);
  EXPECT_EQ(r.Message, "the start (0, 0) is a rest point: no closed orbit passes through it");
}

TEST_F(CycleTest, AnOrbitLargerThanTheWindowLeavesIt) {
  Problem('2', {kVanDerPol[0], kVanDerPol[1]});
  Window(-1.5, 1.5, -5, 5);
  CycleResult r = Find({0.5, 0});
  EXPECT_EQ(r.Failure, CycleFailure::LeavesWindow);
  EXPECT_EQ(r.Message.rfind("the solution leaves the window near (1.5", 0), 0u) << r.Message;
  r = Find({3, 0});
  EXPECT_EQ(r.Failure, CycleFailure::LeavesWindow);
  EXPECT_EQ(r.Message, "the start (3, 0) lies outside the window");
}

TEST_F(CycleTest, ASteadyDriftNeverReturns) {
  Problem('2', {"1", "0"});
  Window(-1e9, 1e9, -1e9, 1e9);
  const CycleResult r = Find({0, 0}, 1);
  EXPECT_EQ(r.Failure, CycleFailure::NoReturn);
  EXPECT_EQ(r.Message.rfind("the solution does not come back to the section through (1, 0)", 0), 0u)
      << r.Message;
}

TEST_F(CycleTest, OneEquationHasNoClosedOrbit) {
  Problem('1', {"X1*(1 - X1)"});
  EXPECT_EQ(Find({0.5}).Failure, CycleFailure::OneEquation);
}

TEST_F(CycleTest, AnEquationWithoutValueSaysWhich) {
  Problem('2', {"X2", "SQRT(X1 - 1) - X1"});
  const CycleResult r = Find({0.5, 0});
  EXPECT_EQ(r.Failure, CycleFailure::EquationFailed);
  EXPECT_NE(r.Message.find("X2'"), std::string::npos) << r.Message;
}

TEST_F(CycleTest, AStoppedPollEndsTheSearch) {
  Problem('2', {kVanDerPol[0], kVanDerPol[1]});
  CycleOptions o;
  o.Box = WindowBox(s);
  StopAtOnce stop;
  FlowPoint x{0.5, 0.5};
  double reported = -1;
  const CycleResult r = FindCycle(Flow(), x.data(), o, &stop, [&](double f) { reported = f; });
  EXPECT_EQ(r.Failure, CycleFailure::Stopped);
  // Stopped within the transient, the first part of the work.
  EXPECT_GE(reported, 0);
  EXPECT_LT(reported, 0.4);
}

}  // namespace
