// Rest points along a parameter against the special points known in
// closed form: a fold, a pitchfork, the two folds of a hysteresis, the
// Brusselator's Hopf point and the Lorenz system's pitchfork and Hopf
// points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bifurcation/continuation.h"
#include "flowfixture.h"

namespace {

struct Expected {
  SpecialKind kind;
  double p;
  std::vector<double> x;
};

struct ContinuationCase {
  const char* name;
  char mode;
  std::vector<const char*> equations;
  int param;
  double from, to;
  double window[4];
  std::vector<Expected> special;  // by parameter value
};

// The special points found, one a line, for a failure's message.
std::string Describe(const ContinuationResult& r) {
  std::string text;
  for (const SpecialPoint& p : r.Special) {
    text += std::string(SpecialKindName(p.Kind)) + " " + std::to_string(p.P);
    for (int k = 0; k < r.Size; ++k) text += " " + std::to_string(p.X[k]);
    text += "\n";
  }
  return text;
}

class ContinuationTest : public FlowFixture {
 protected:
  ContinuationResult Continue(int param, double from, double to, bool pixels = true) {
    ContinuationOptions o;
    o.Param = param;
    o.From = from;
    o.To = to;
    o.Box = WindowBox(s);
    if (pixels) o.Window = {s.HorzMin, s.HorzMax, s.VertMin, s.VertMax, 1728, 950};
    ContinuationResult r;
    EXPECT_TRUE(ContinueRestPoints(Flow(), o, nullptr, {}, r));
    return r;
  }
  void Set(const ContinuationCase& c) {
    Problem(c.mode, {}, static_cast<int>(c.equations.size()));
    for (std::size_t k = 0; k < c.equations.size(); ++k) s.EqnText[k + 1] = c.equations[k];
    Window(c.window[0], c.window[1], c.window[2], c.window[3]);
  }
};

class KnownSpecialPoints : public ContinuationTest,
                           public ::testing::WithParamInterface<ContinuationCase> {};

TEST_P(KnownSpecialPoints, AreFoundAndLocated) {
  const ContinuationCase& c = GetParam();
  Set(c);
  const ContinuationResult r = Continue(c.param, c.from, c.to);
  ASSERT_EQ(r.Special.size(), c.special.size()) << Describe(r);
  for (std::size_t i = 0; i < c.special.size(); ++i) {
    const SpecialPoint& got = r.Special[i];
    const Expected& want = c.special[i];
    SCOPED_TRACE(std::string(SpecialKindName(got.Kind)) + " at " + std::to_string(got.P));
    EXPECT_EQ(got.Kind, want.kind);
    EXPECT_NEAR(got.P, want.p, 1e-6);
    for (std::size_t k = 0; k < want.x.size(); ++k) EXPECT_NEAR(got.X[k], want.x[k], 1e-5);
  }
  // Every curve that was traced has points, all in the range.
  ASSERT_FALSE(r.Branches.empty());
  for (const RestBranch& b : r.Branches) {
    ASSERT_FALSE(b.Points.empty());
    for (const ContinuationPoint& p : b.Points) {
      EXPECT_GE(p.P, std::min(c.from, c.to));
      EXPECT_LE(p.P, std::max(c.from, c.to));
    }
  }
}

const double kFold = 2 / (3 * std::sqrt(3.0));
// sigma = 10, beta = 8/3.
const double kBeta = 8.0 / 3;
const double kLorenzHopf = 10 * (10 + kBeta + 3) / (10 - kBeta - 1);
const double kLorenzC = std::sqrt(kBeta * (kLorenzHopf - 1));

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownSpecialPoints,
    ::testing::Values(
        ContinuationCase{"fold", '1', {"A + X1^2"}, 1, -1, 1, {0, 10, -2, 2},
                         {{SpecialKind::Fold, 0, {0}}}},
        ContinuationCase{"pitchfork", '1', {"A*X1 - X1^3"}, 1, -1, 1, {0, 10, -2, 2},
                         {{SpecialKind::BranchPoint, 0, {0}}}},
        ContinuationCase{"transcritical", '1', {"A*X1 - X1^2"}, 1, -1, 1, {0, 10, -2, 2},
                         {{SpecialKind::BranchPoint, 0, {0}}}},
        ContinuationCase{"hysteresis", '1', {"A + X1 - X1^3"}, 1, -1, 1, {0, 10, -2, 2},
                         {{SpecialKind::Fold, -kFold, {1 / std::sqrt(3.0)}},
                          {SpecialKind::Fold, kFold, {-1 / std::sqrt(3.0)}}}},
        ContinuationCase{"brusselator", '2', {"1 - (B+1)*X1 + X1^2*X2", "B*X1 - X1^2*X2"}, 2, 1,
                         3, {-5, 5, -5, 5}, {{SpecialKind::Hopf, 2, {1, 2}}}},
        ContinuationCase{"brusselator_downward", '2', {"1 - (B+1)*X1 + X1^2*X2", "B*X1 - X1^2*X2"},
                         2, 3, 1, {-5, 5, -5, 5}, {{SpecialKind::Hopf, 2, {1, 2}}}},
        ContinuationCase{"lorenz", '3',
                         {"10*(X2 - X1)", "A*X1 - X2 - X1*X3", "X1*X2 - 8/3*X3"}, 1, 0, 30,
                         {-30, 30, -30, 30},
                         {{SpecialKind::BranchPoint, 1, {0, 0, 0}},
                          {SpecialKind::Hopf, kLorenzHopf, {}},
                          {SpecialKind::Hopf, kLorenzHopf, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContinuationTest, LorenzHopfPointsSitOnBothNontrivialRestPoints) {
  Problem('3', {"10*(X2 - X1)", "A*X1 - X2 - X1*X3", "X1*X2 - 8/3*X3"});
  Window(-30, 30, -30, 30);
  const ContinuationResult r = Continue(1, 0, 30);
  int hopf = 0;
  for (const SpecialPoint& p : r.Special) {
    if (p.Kind != SpecialKind::Hopf) continue;
    ++hopf;
    EXPECT_NEAR(std::fabs(p.X[0]), kLorenzC, 1e-5);
    EXPECT_NEAR(p.X[1], p.X[0], 1e-5);
    EXPECT_NEAR(p.X[2], kLorenzHopf - 1, 1e-5);
    // The characteristic polynomial l^3 + (sigma + beta + 1) l^2 + beta (sigma + rho) l
    // + 2 sigma beta (rho - 1) has the roots +-i omega with omega^2 = beta (sigma + rho).
    EXPECT_NEAR(p.Frequency, std::sqrt(kBeta * (10 + kLorenzHopf)), 1e-5);
  }
  EXPECT_EQ(hopf, 2);
}

TEST_F(ContinuationTest, HysteresisMiddleBranchIsUnstable) {
  Problem('1', {"A + X1 - X1^3"});
  Window(0, 10, -2, 2);
  const ContinuationResult r = Continue(1, -1, 1);
  int points = 0;
  for (const RestBranch& b : r.Branches)
    for (const ContinuationPoint& p : b.Points) {
      const double x = std::fabs(p.X[0]), edge = 1 / std::sqrt(3.0);
      if (std::fabs(x - edge) < 1e-3) continue;  // at a fold the eigenvalue is 0
      EXPECT_EQ(p.Stable, x > edge) << p.P << " " << p.X[0];
      EXPECT_EQ(p.Unstable, x > edge ? 0 : 1);
      ++points;
    }
  EXPECT_GT(points, 50);
}

TEST_F(ContinuationTest, BrusselatorLosesStabilityAtItsHopfPoint) {
  Problem('2', {"1 - (B+1)*X1 + X1^2*X2", "B*X1 - X1^2*X2"});
  // Found from a lattice as well as from the window's pixels.
  const ContinuationResult r = Continue(2, 1, 3, /*pixels=*/false);
  ASSERT_EQ(r.Special.size(), 1u) << Describe(r);
  EXPECT_NEAR(r.Special[0].P, 2, 1e-6);
  EXPECT_NEAR(r.Special[0].Frequency, 1, 1e-6);
  ASSERT_EQ(r.Branches.size(), 1u);
  for (const ContinuationPoint& p : r.Branches[0].Points) {
    EXPECT_NEAR(p.X[0], 1, 1e-8);
    EXPECT_NEAR(p.X[1], p.P, 1e-8);
    if (std::fabs(p.P - 2) > 1e-6) {
      EXPECT_EQ(p.Stable, p.P < 2) << p.P;
    }
  }
  // The parameter is the caller's again.
  flow.reset();
  EXPECT_EQ(s.ParamVals[2], 0);
}

TEST_F(ContinuationTest, AStoppedPollEndsTheWork) {
  Problem('1', {"A + X1^2"});
  Window(0, 10, -2, 2);
  ContinuationOptions o;
  o.Box = WindowBox(s);
  o.From = -1;
  StopAtOnce stop;
  ContinuationResult r;
  EXPECT_FALSE(ContinueRestPoints(Flow(), o, &stop, {}, r));
}

}  // namespace

namespace {

// Past the pitchfork of X1' = A*X1 - X1^3 both new curves x = +-sqrt(a) are
// traced (stable), and the trivial one goes on unstable: the branch
// switching a picture needs, with the rest point at a = -1 the only start.
TEST_F(ContinuationTest, BothBranchesOfThePitchforkAreTraced) {
  Problem('1', {"A*X1 - X1^3"});
  Window(0, 10, -2, 2);
  const ContinuationResult r = Continue(1, -1, 1);
  for (const double a : {0.25, 0.5, 0.9}) {
    for (const double x : {std::sqrt(a), -std::sqrt(a), 0.0}) {
      // The point of the curves nearest (a, x), by linear interpolation in a.
      bool found = false, stable = false;
      for (const RestBranch& b : r.Branches)
        for (std::size_t i = 1; i < b.Points.size(); ++i) {
          const ContinuationPoint &p = b.Points[i - 1], &q = b.Points[i];
          if ((p.P - a) * (q.P - a) > 0 || p.P == q.P) continue;
          const double at = p.X[0] + (q.X[0] - p.X[0]) * (a - p.P) / (q.P - p.P);
          if (std::fabs(at - x) < 1e-3) {
            found = true;
            stable = p.Stable && q.Stable;
          }
        }
      EXPECT_TRUE(found) << "a = " << a << ", x = " << x;
      EXPECT_EQ(stable, x != 0) << "a = " << a << ", x = " << x;
    }
  }
}

}  // namespace
