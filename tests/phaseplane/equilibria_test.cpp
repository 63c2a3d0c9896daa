// Rest points against known answers (positions, eigenvalues to 1e-6,
// types), on and off the window's edge, with a side undefined on half the
// window or with a pole, and the type rules on Jacobians given outright.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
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
    // Rest points up the line x1 = 0, whose x1 differ by rounding alone:
    // listed up the line, (0, k pi) for k = -3 .. 3.
    {"UpOneVerticalLine", "SIN(X1)", "SIN(X2)", 0, -1, 1, -10, 10,
     {{0, -3 * pi, 1, 0, -1, 0, T::Saddle},
      {0, -2 * pi, 1, 0, 1, 0, T::UnstableNode},
      {0, -pi, 1, 0, -1, 0, T::Saddle},
      {0, 0, 1, 0, 1, 0, T::UnstableNode},
      {0, pi, 1, 0, -1, 0, T::Saddle},
      {0, 2 * pi, 1, 0, 1, 0, T::UnstableNode},
      {0, 3 * pi, 1, 0, -1, 0, T::Saddle}}},
    // Two competing species: the Jacobian [[3 - 2x1 - 2x2, -2x1], [-x2, 2 - x1 - 2x2]].
    {"CompetingSpecies", "X1*(3 - X1 - 2*X2)", "X2*(2 - X1 - X2)", 0, -1, 4, -1, 3,
     {{0, 0, 3, 0, 2, 0, T::UnstableNode},
      {0, 2, -1, 0, -2, 0, T::StableNode},
      {1, 1, -1 + r2, 0, -1 - r2, 0, T::Saddle},
      {3, 0, -1, 0, -3, 0, T::StableNode}}},
};

class KnownRestPoints : public PhaseFixture, public ::testing::WithParamInterface<KnownCase> {};

TEST_P(KnownRestPoints, PositionsEigenvaluesAndTypes) {
  const KnownCase& c = GetParam();
  Pair(c.x1, c.x2);
  s.Point.A = c.a;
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

// Rest points on the edge of a region where a side has no value, found from
// the cells that reach over that edge. Where a side's slope is infinite
// there (SQRT at 0) the one-sided differences make the type, so only the
// place is checked.
struct EdgeCase {
  const char* name;
  const char* x1, *x2;
  std::vector<std::array<double, 2>> points;  // sorted by x1, then x2
};

const double h2 = std::sqrt(0.5);

const EdgeCase kEdges[] = {
    {"SqrtAtTheOrigin", "SQRT(X1)", "-X2", {{0, 0}}},
    {"SqrtOffTheAxes", "SQRT(X1 - 1)", "X2 - X1", {{1, 1}}},
    // The edge a circle, met twice by x2 = x1.
    {"OnACircle", "SQRT(1 - X1^2 - X2^2)", "X1 - X2", {{-h2, -h2}, {h2, h2}}},
    {"BothSidesOnTheirEdges", "SQRT(X1)", "SQRT(X2)", {{0, 0}}},
    // X1' is 1 on its edge: the edge holds no rest point.
    {"NoZeroOnTheEdge", "SQRT(X1) + 1", "-X2", {}},
    // X2' = 0 all along x1 = 0: no isolated rest point there.
    {"ALineAlongTheEdge", "SQRT(X1)", "X2*SQRT(X1)", {}},
};

class RestPointsOnAnEdge : public PhaseFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(RestPointsOnAnEdge, AreFound) {
  const EdgeCase& c = GetParam();
  Pair(c.x1, c.x2);
  Window(-5, 5, -5, 5);
  const std::vector<Equilibrium> found = Analyse(kEquilibriumParts).RestPoints;
  ASSERT_EQ(found.size(), c.points.size());
  for (size_t i = 0; i < found.size(); ++i) {
    SCOPED_TRACE(i);
    // Newton's method ends within a halving of its last step from the edge,
    // far below a pixel; SQRT's value there is the square root of that.
    EXPECT_NEAR(found[i].X1, c.points[i][0], 1e-9);
    EXPECT_NEAR(found[i].X2, c.points[i][1], 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, RestPointsOnAnEdge, ::testing::ValuesIn(kEdges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhaseFixture, ARestPointOnAnEdgeWithAFiniteSlope) {
  // X1' = x1 (sqrt(x1) - 1), defined for x1 >= 0: slope -1 at the edge x1 = 0,
  // 1/2 at x1 = 1. The one-sided difference at the edge is good to about
  // the square root of its step.
  Pair("X1*SQRT(X1) - X1", "2*X2");
  Window(-5, 5, -5, 5);
  const std::vector<Equilibrium> found = Analyse(kEquilibriumParts).RestPoints;
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(found[0].X1, 0, 1e-9);
  EXPECT_NEAR(found[0].X2, 0, 1e-12);
  EXPECT_EQ(found[0].Type, T::Saddle);
  EXPECT_NEAR(found[0].Eigen[0].real(), 2, 1e-6);
  EXPECT_NEAR(found[0].Eigen[1].real(), -1, 1e-2);
  EXPECT_NEAR(found[1].X1, 1, 1e-12);
  EXPECT_EQ(found[1].Type, T::UnstableNode);
  EXPECT_NEAR(found[1].Eigen[0].real(), 2, 1e-6);
  EXPECT_NEAR(found[1].Eigen[1].real(), 0.5, 1e-6);
}

TEST_F(PhaseFixture, SortingGroupsX1WithinAPixel) {
  Window(-5, 5, -5, 5);
  const PhaseWindow w = PhaseWindowOf(s);
  const double px = w.PixelH();
  // x1 equal but for rounding, then a column a pixel and a half to the right.
  std::vector<Equilibrium> points(5);
  const double at[5][2] = {{1e-17, 3}, {1.5 * px, -4}, {-1e-17, -3}, {0, 0}, {1.5 * px, 4}};
  for (int i = 0; i < 5; ++i) points[i].X1 = at[i][0], points[i].X2 = at[i][1];
  SortRestPoints(points, w);
  const double want[5] = {-3, 0, 3, -4, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(points[i].X2, want[i]) << i;
}

TEST_F(PhaseFixture, AFormulaThatDoesNotParseIsNamed) {
  // Each would otherwise leave a side without a value anywhere: an empty
  // plane, as if there were neither nullclines nor rest points.
  for (const char* bad : {"X2*(", "SIN(X1", "X2 +* 3", "FOO(X1)", ""}) {
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE(std::string(bad) + " as X" + std::to_string(k) + "'");
      Pair(k == 1 ? bad : "X2", k == 2 ? bad : "-X1");
      const PhasePlane plane = Analyse();
      EXPECT_EQ(plane.Unparsed, k);
      EXPECT_TRUE(plane.RestPoints.empty());
      EXPECT_TRUE(plane.Lines.X1.empty() && plane.Lines.X2.empty());
    }
  }
  // Both bad: the first is named. Formulas without a value are no parse error.
  Pair("X2*(", "SIN(X1");
  EXPECT_EQ(Analyse().Unparsed, 1);
  Pair("SQRT(-1 - X1*X1)", "LN(X2)");
  EXPECT_EQ(Analyse().Unparsed, 0);
}

struct ReadsTCase {
  const char* name;
  const char* x1, *x2, *y;
  bool readsT;
};

class PairReadingT : public PhaseFixture, public ::testing::WithParamInterface<ReadsTCase> {};

TEST_P(PairReadingT, IsTold) {
  const ReadsTCase& c = GetParam();
  Pair(c.x1, c.x2);
  s.YText = c.y;
  EXPECT_EQ(PairReadsT(s), c.readsT);
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, PairReadingT,
    ::testing::Values(ReadsTCase{"Autonomous", "X2", "-SIN(X1)", "T", false},
                      ReadsTCase{"ForcedSecond", "X2", "-X1 + SIN(T)", "0", true},
                      ReadsTCase{"ForcedFirst", "t*X2", "-X1", "0", true},
                      // T in a function's name is no t.
                      ReadsTCase{"TanAndTrunc", "TAN(X1)", "TRUNC(X2) + ATAN(X1)", "T", false},
                      ReadsTCase{"YReadsT", "Y(0)", "-X1", "COS(T)", true},
                      ReadsTCase{"YConstant", "Y(0) - X1", "X2", "2", false},
                      ReadsTCase{"ZTakesTurns", "Z(0)", "X1", "0", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhaseFixture, AnalysisLeavesTheEvaluationPointAsItWas) {
  Pair("X1 - X1*X2", "SQRT(X1)");
  s.Point.T = 2.5;
  s.Point.X = {0, 7, 8, 9, 10, 11};
  s.DX = {0, 1, 2, 3, 4, 5};
  s.EvalFailed = false;
  Analyse();
  EXPECT_EQ(s.Point.T, 2.5);
  EXPECT_EQ(s.Point.X, (Vec5{0, 7, 8, 9, 10, 11}));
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
