// Nullclines traced over the grid: every branch drawn in full, lines
// through grid nodes and along the window's edge, a side undefined on half
// the window, poles, and the choice in cells whose corners alternate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

#include "phasefixture.h"

namespace {

using Pieces = std::vector<WorldSegment>;

// The pieces whose both ends satisfy on(h, v).
Pieces Where(const Pieces& pieces, const std::function<bool(double, double)>& on) {
  Pieces out;
  for (const WorldSegment& p : pieces)
    if (on(p.A.h, p.A.v) && on(p.B.h, p.B.v)) out.push_back(p);
  return out;
}

// Whether the pieces' extents along one axis cover [from, to] with no gap
// wider than `gap`: where two branches cross, or where a curve turns
// across the band a test looks in, the pieces of a cell or two join the
// branches another way.
bool Covers(const Pieces& pieces, bool horizontal, double from, double to, double gap) {
  std::vector<std::pair<double, double>> spans;
  for (const WorldSegment& p : pieces) {
    const double a = horizontal ? p.A.h : p.A.v, b = horizontal ? p.B.h : p.B.v;
    spans.push_back({std::min(a, b), std::max(a, b)});
  }
  std::sort(spans.begin(), spans.end());
  double reached = from;
  for (const auto& [lo, hi] : spans) {
    if (lo > reached + gap) return false;
    reached = std::max(reached, hi);
  }
  return reached >= to - gap;
}

class NullclineTracing : public PhaseFixture {
 protected:
  // Two cells of the grid.
  double Gap() const { return 2 * std::max(HorzPixel(), VertPixel()) * 2; }
  bool Covers(const Pieces& pieces, bool horizontal, double from, double to) const {
    return ::Covers(pieces, horizontal, from, to, Gap());
  }
  // Within a pixel of the value.
  std::function<bool(double, double)> AtV(double v) {
    return [this, v](double, double y) { return std::fabs(y - v) <= VertPixel(); };
  }
  std::function<bool(double, double)> AtH(double h) {
    return [this, h](double x, double) { return std::fabs(x - h) <= HorzPixel(); };
  }
};

TEST_F(NullclineTracing, EveryBranchInFull) {
  Pair("X2^2 - 1", "X1*X1 + X2*X2 - 9");
  const PhasePlane plane = Analyse(kNullclineParts);
  // X1' = 0: the lines x2 = 1 and x2 = -1 across the whole window, nothing else.
  const Pieces upper = Where(plane.Lines.X1, AtV(1)), lower = Where(plane.Lines.X1, AtV(-1));
  EXPECT_EQ(upper.size() + lower.size(), plane.Lines.X1.size());
  EXPECT_TRUE(Covers(upper, true, s.HorzMin, s.HorzMax));
  EXPECT_TRUE(Covers(lower, true, s.HorzMin, s.HorzMax));
  // X2' = 0: the circle of radius 3, closed all round.
  for (const WorldSegment& p : plane.Lines.X2)
    EXPECT_NEAR(std::hypot(p.A.h, p.A.v), 3, HorzPixel());
  EXPECT_TRUE(Covers(Where(plane.Lines.X2, [](double, double v) { return v >= 0; }), true, -3, 3));
  EXPECT_TRUE(Covers(Where(plane.Lines.X2, [](double, double v) { return v <= 0; }), true, -3, 3));
}

TEST_F(NullclineTracing, LinesThroughNodesAndAlongTheEdge) {
  // x1 = 0 and x2 = 0 fall on grid nodes; on the window 0..5 both are its
  // edges, and still drawn along their whole length.
  Pair("X1*(1 - X2)", "X2*(X1 - 1)");
  for (double lo : {-5.0, 0.0}) {
    SCOPED_TRACE(lo);
    Window(lo, 5, lo, 5);
    const PhasePlane plane = Analyse(kNullclineParts);
    EXPECT_TRUE(Covers(Where(plane.Lines.X1, AtH(0)), false, lo, 5));
    EXPECT_TRUE(Covers(Where(plane.Lines.X1, AtV(1)), true, lo, 5));
    EXPECT_TRUE(Covers(Where(plane.Lines.X2, AtV(0)), true, lo, 5));
    EXPECT_TRUE(Covers(Where(plane.Lines.X2, AtH(1)), false, lo, 5));
  }
}

TEST_F(NullclineTracing, ASideUndefinedOnHalfTheWindow) {
  // X1' has no value left of x1 = 0; X2' still has its nullcline everywhere.
  Pair("SQRT(X1) - 1", "X2 - X1");
  const PhasePlane plane = Analyse(kNullclineParts);
  ASSERT_FALSE(plane.Lines.X1.empty());
  for (const WorldSegment& p : plane.Lines.X1) EXPECT_NEAR(p.A.h, 1, HorzPixel());
  EXPECT_TRUE(Covers(plane.Lines.X1, false, s.VertMin, s.VertMax));
  EXPECT_TRUE(Covers(plane.Lines.X2, true, s.HorzMin, s.HorzMax));
}

TEST_F(NullclineTracing, PolesAreNoNullclines) {
  // TAN changes sign at its poles +-pi/2 and +-3pi/2 as well as at its zeros.
  Pair("TAN(X1)", "1/X2");
  const PhasePlane plane = Analyse(kNullclineParts);
  const double pi = std::numbers::pi;
  for (double zero : {-pi, 0.0, pi})
    EXPECT_TRUE(Covers(Where(plane.Lines.X1, AtH(zero)), false, s.VertMin, s.VertMax)) << zero;
  for (const WorldSegment& p : plane.Lines.X1) {
    const double nearestZero = std::round(p.A.h / pi) * pi;
    EXPECT_NEAR(p.A.h, nearestZero, HorzPixel());
  }
  EXPECT_TRUE(plane.Lines.X2.empty());
}

TEST_F(NullclineTracing, AZeroTooSteepForTheGridIsStillAZero) {
  // Between two nodes ATAN goes from about -pi/2 to pi/2 in far less than
  // a pixel; a fifth of a cell from a node, the crossing interpolated
  // between them is no better than its ends, and the edge is halved.
  const PhaseGrid grid = Grid();
  const double zero = grid.H(259) + 0.2 * (grid.H(260) - grid.H(259));
  Pair(("ATAN(1E9*(X1 - " + Exact(zero) + "))").c_str(), "X2");
  const PhasePlane plane = Analyse(kNullclineParts);
  ASSERT_FALSE(plane.Lines.X1.empty());
  for (const WorldSegment& p : plane.Lines.X1) EXPECT_NEAR(p.A.h, zero, 1e-8);
  EXPECT_TRUE(Covers(plane.Lines.X1, false, s.VertMin, s.VertMax));
}

TEST_F(NullclineTracing, AJumpIsNoZero) {
  // U steps from 0 to 1: X1' - 0.5 changes sign at x1 = 1 without vanishing.
  Pair("U(X1 - 1) - 0.5", "X2");
  EXPECT_TRUE(Analyse(kNullclineParts).Lines.X1.empty());
}

TEST_F(NullclineTracing, SaddleCellsFollowTheInterpolant) {
  // (x1 - c1)(x2 - c2) = d with (c1, c2) the centre of a cell: the corners
  // alternate in sign there. The curve is a hyperbola whose branches lie
  // in the quadrants around (c1, c2) where the product has d's sign.
  const PhaseGrid grid = Grid();
  const int i = 300, j = 100;
  const double c1 = (grid.H(i) + grid.H(i + 1)) / 2, c2 = (grid.V(j) + grid.V(j + 1)) / 2;
  for (double d : {1e-6, -1e-6}) {
    SCOPED_TRACE(d);
    const std::string x1 = "(X1 - " + Exact(c1) + ")*(X2 - " + Exact(c2) + ") - " + Exact(d);
    Pair(x1.c_str(), "X2");
    const Pieces inCell = Where(Analyse(kNullclineParts).Lines.X1, [&](double h, double v) {
      return h >= grid.H(i) && h <= grid.H(i + 1) && v >= grid.V(j) && v <= grid.V(j + 1);
    });
    ASSERT_EQ(inCell.size(), 2u);
    for (const WorldSegment& p : inCell) {
      const double mh = (p.A.h + p.B.h) / 2 - c1, mv = (p.A.v + p.B.v) / 2 - c2;
      EXPECT_GT(mh * mv * d, 0) << "piece in the wrong quadrants";
    }
  }
}

TEST_F(NullclineTracing, NoSignChangeNoNullcline) {
  Pair("1", "X1*X1 + X2*X2 + 1");
  const PhasePlane plane = Analyse(kNullclineParts);
  EXPECT_TRUE(plane.Lines.X1.empty());
  EXPECT_TRUE(plane.Lines.X2.empty());
}

}  // namespace
