// Rest points against known answers (positions, eigenvalues to 1e-6,
// types), on and off the window's edge, with a side undefined on half the
// window or with a pole, and the type rules on Jacobians given outright.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "phasefixture.h"

namespace {

constexpr double pi = std::numbers::pi;

struct Expected {
  double x1, x2;
  double re1, im1, re2, im2;
  RestPointType type;
};

struct KnownCase {
  const char* name;
  const char* x1, *x2;
  double a;  // the parameter a
  double h0, h1, v0, v1;
  std::vector<Expected> points;  // sorted by x1, then x2
};

const double r3 = std::sqrt(3.0) / 2, r2 = std::sqrt(2.0);
using T = RestPointType;

const KnownCase kKnown[] = {
    {"LotkaVolterra", "X1 - X1*X2", "-X2 + X1*X2", 0, -5, 5, -5, 5,
     {{0, 0, 1, 0, -1, 0, T::Saddle}, {1, 1, 0, 1, 0, -1, T::Centre}}},
    {"Pendulum", "X2", "-SIN(X1)", 0, -7, 7, -7, 7,
     {{-2 * pi, 0, 0, 1, 0, -1, T::Centre},
      {-pi, 0, 1, 0, -1, 0, T::Saddle},
      {0, 0, 0, 1, 0, -1, T::Centre},
      {pi, 0, 1, 0, -1, 0, T::Saddle},
      {2 * pi, 0, 0, 1, 0, -1, T::Centre}}},
    {"DampedPendulum", "X2", "-SIN(X1) - A*X2", 1, -7, 7, -7, 7,
     {{-2 * pi, 0, -0.5, r3, -0.5, -r3, T::StableFocus},
      {-pi, 0, (-1 + std::sqrt(5.0)) / 2, 0, (-1 - std::sqrt(5.0)) / 2, 0, T::Saddle},
      {0, 0, -0.5, r3, -0.5, -r3, T::StableFocus},
      {pi, 0, (-1 + std::sqrt(5.0)) / 2, 0, (-1 - std::sqrt(5.0)) / 2, 0, T::Saddle},
      {2 * pi, 0, -0.5, r3, -0.5, -r3, T::StableFocus}}},
    {"VanDerPol", "X2", "(1 - X1^2)*X2 - X1", 0, -5, 5, -5, 5,
     {{0, 0, 0.5, r3, 0.5, -r3, T::UnstableFocus}}},
    // Two branches of X1' = 0 meet the one of X2' = 0 twice.
    {"TwoBranches", "X2^2 - 1", "X1", 0, -5, 5, -5, 5,
     {{0, -1, 0, r2, 0, -r2, T::Centre}, {0, 1, r2, 0, -r2, 0, T::Saddle}}},
    {"StableNode", "-X1", "-2*X2 + X1", 0, -5, 5, -5, 5,
     {{0, 0, -1, 0, -2, 0, T::StableNode}}},
    {"UnstableNodeOffCentre", "X1 - 2.5", "2*(X2 + 1.25)", 0, -5, 5, -5, 5,
     {{2.5, -1.25, 2, 0, 1, 0, T::UnstableNode}}},
    // A saddle-node: the nullclines touch, and Newton's method slows down there.
    {"Degenerate", "X1^2 - X2", "X2", 0, -5, 5, -5, 5, {{0, 0, 0, 0, 0, 0, T::Degenerate}}},
    // X1' has no value left of x1 = 0; X2' is defined everywhere.
    {"UndefinedOnHalf", "SQRT(X1) - 1", "X2 - X1", 0, -5, 5, -5, 5,
     {{1, 1, 1, 0, 0.5, 0, T::UnstableNode}}},
    // Sign changes across the poles of TAN are no rest points.
    {"Poles", "TAN(X1)", "X2", 0, -5, 5, -5, 5,
     {{-pi, 0, 1, 0, 1, 0, T::UnstableNode},
      {0, 0, 1, 0, 1, 0, T::UnstableNode},
      {pi, 0, 1, 0, 1, 0, T::UnstableNode}}},
    {"OnTheCorner", "X1 - X1*X2", "-X2 + X1*X2", 0, 0, 5, 0, 5,
     {{0, 0, 1, 0, -1, 0, T::Saddle}, {1, 1, 0, 1, 0, -1, T::Centre}}},
    // The window's edges as typed: pi rounded just inside the rest points.
    {"OnTypedEdges", "X2", "-SIN(X1)", 0, -3.14159265358979, 3.14159265358979, -2, 2,
     {{-pi, 0, 1, 0, -1, 0, T::Saddle}, {0, 0, 0, 1, 0, -1, T::Centre}, {pi, 0, 1, 0, -1, 0, T::Saddle}}},
    {"NoneInTheWindow", "X1 - X1*X2", "-X2 + X1*X2", 0, 2, 5, 2, 5, {}},
    {"NoneAnywhere", "1", "X1", 0, -5, 5, -5, 5, {}},
    {"NoneWhereUndefined", "SQRT(-1 - X1*X1)", "X2", 0, -5, 5, -5, 5, {}},
    // Rest points that are not isolated are no list of points.
    {"EverywhereAtRest", "0", "0", 0, -5, 5, -5, 5, {}},
    {"ALineOfRestPoints", "X1 - X2", "2*(X1 - X2)", 0, -5, 5, -5, 5, {}},
};

class KnownRestPoints : public PhaseFixture, public ::testing::WithParamInterface<KnownCase> {};

TEST_P(KnownRestPoints, PositionsEigenvaluesAndTypes) {
  const KnownCase& c = GetParam();
  Pair(c.x1, c.x2);
  s.ParA = c.a;
  Window(c.h0, c.h1, c.v0, c.v1);
  const PhasePlane plane = Analyse();
  ASSERT_EQ(plane.RestPoints.size(), c.points.size());
  for (size_t i = 0; i < c.points.size(); ++i) {
    const Equilibrium& e = plane.RestPoints[i];
    const Expected& want = c.points[i];
    SCOPED_TRACE(i);
    // Newton's method settles to rounding; a double root only to about 1e-8.
    const double where = want.type == T::Degenerate ? 1e-6 : 1e-12;
    EXPECT_NEAR(e.X1, want.x1, where);
    EXPECT_NEAR(e.X2, want.x2, where);
    EXPECT_EQ(e.Type, want.type) << RestPointTypeName(e.Type);
    if (want.type == T::Degenerate) continue;
    EXPECT_NEAR(e.Eigen[0].real(), want.re1, 1e-6);
    EXPECT_NEAR(e.Eigen[0].imag(), want.im1, 1e-6);
    EXPECT_NEAR(e.Eigen[1].real(), want.re2, 1e-6);
    EXPECT_NEAR(e.Eigen[1].imag(), want.im2, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, KnownRestPoints, ::testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhaseFixture, AnalysisLeavesTheEvaluationPointAsItWas) {
  Pair("X1 - X1*X2", "SQRT(X1)");
  s.CurT = 2.5;
  s.CurX = {0, 7, 8, 9, 10, 11};
  s.DX = {0, 1, 2, 3, 4, 5};
  s.EvalFailed = false;
  Analyse();
  EXPECT_EQ(s.CurT, 2.5);
  EXPECT_EQ(s.CurX, (Vec5{0, 7, 8, 9, 10, 11}));
  EXPECT_EQ(s.DX, (Vec5{0, 1, 2, 3, 4, 5}));
  EXPECT_FALSE(s.EvalFailed);
}

TEST_F(PhaseFixture, RestPointsCloserThanAPixelAreOne) {
  // Two rest points a tenth of a pixel apart, and two three pixels apart.
  const double px = HorzPixel();
  const std::string near = Exact(0.1 * px), far = Exact(3 * px);
  Pair(("X1*(X1 - " + near + ")").c_str(), "X2");
  EXPECT_EQ(Analyse().RestPoints.size(), 1u);
  Pair(("X1*(X1 - " + far + ")").c_str(), "X2");
  EXPECT_EQ(Analyse().RestPoints.size(), 2u);
}

TEST_F(PhaseFixture, AStopEndsTheAnalysis) {
  Pair("X2", "-SIN(X1)");
  Pacer& pacer = Watchdog();
  scripted.onEvents = [this](int) { s.ContinueDrawing = false; };
  PhasePlane plane;
  EXPECT_FALSE(AnalysePhasePlane(ev, 0, PhaseWindowOf(s), kAllPhaseParts, &pacer, plane));
  EXPECT_TRUE(plane.RestPoints.empty());
}

struct TypeCase {
  const char* name;
  Jacobian2 j;
  RestPointType type;
  double re1, im1, re2, im2;
};

const TypeCase kTypes[] = {
    {"Saddle", {1, 0, 0, -1}, T::Saddle, 1, 0, -1, 0},
    {"SmallSaddle", {1e-8, 0, 0, -1e-8}, T::Saddle, 1e-8, 0, -1e-8, 0},
    {"StableNode", {-1, 0, 0, -2}, T::StableNode, -1, 0, -2, 0},
    {"UnstableNode", {1, 0, 0, 2}, T::UnstableNode, 2, 0, 1, 0},
    {"DefectiveNode", {-1, 1, 0, -1}, T::StableNode, -1, 0, -1, 0},
    {"StableFocus", {-1, -2, 2, -1}, T::StableFocus, -1, 2, -1, -2},
    {"UnstableFocus", {1, -2, 2, 1}, T::UnstableFocus, 1, 2, 1, -2},
    {"Centre", {0, -1, 1, 0}, T::Centre, 0, 1, 0, -1},
    {"CentreWithinTolerance", {1e-9, -1, 1, 0}, T::Centre, 5e-10, 1, 5e-10, -1},
    {"FocusBeyondTolerance", {-1e-6, -1, 1, 0}, T::StableFocus, -5e-7, 1, -5e-7, -1},
    {"ZeroEigenvalue", {0, 0, 0, -1}, T::Degenerate, 0, 0, -1, 0},
    {"NearlyZeroEigenvalue", {0, 1, 1e-9, 0}, T::Degenerate, std::sqrt(1e-9), 0, -std::sqrt(1e-9), 0},
    {"Zero", {0, 0, 0, 0}, T::Degenerate, 0, 0, 0, 0},
};

class RestPointTypes : public ::testing::TestWithParam<TypeCase> {};

TEST_P(RestPointTypes, FollowTheEigenvalues) {
  const TypeCase& c = GetParam();
  EXPECT_EQ(Classify(c.j), c.type) << RestPointTypeName(Classify(c.j));
  const auto eig = EigenvaluesOf(c.j);
  const double tol = 1e-6 * std::max(1e-6, std::abs(c.re1) + std::abs(c.im1));
  EXPECT_NEAR(eig[0].real(), c.re1, tol);
  EXPECT_NEAR(eig[0].imag(), c.im1, tol);
  EXPECT_NEAR(eig[1].real(), c.re2, tol);
  EXPECT_NEAR(eig[1].imag(), c.im2, tol);
}

INSTANTIATE_TEST_SUITE_P(Jacobians, RestPointTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
