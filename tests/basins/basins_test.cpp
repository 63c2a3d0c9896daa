// Basins of attraction against what is known of the damped Duffing
// oscillator and the damped pendulum, checked start by start against an
// integration written here; the grid's symmetry, the other classes, the
// thread count and a stop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>

#include "basins/basins.h"
#include "phaseplane/phasefixture.h"

namespace {

using Field = std::function<void(double, double, double&, double&)>;

// The classical Runge-Kutta method as a textbook writes it.
void Rk4(const Field& f, double& x, double& y, double h, int steps) {
  for (int n = 0; n < steps; ++n) {
    double k1x, k1y, k2x, k2y, k3x, k3y, k4x, k4y;
    f(x, y, k1x, k1y);
    f(x + h / 2 * k1x, y + h / 2 * k1y, k2x, k2y);
    f(x + h / 2 * k2x, y + h / 2 * k2y, k3x, k3y);
    f(x + h * k3x, y + h * k3y, k4x, k4y);
    x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
    y += h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
  }
}

class Basins : public PhaseFixture {
 protected:
  void Domain(double tEnd, double step) {
    s.TStart = 0;
    s.TEnd = tEnd;
    s.StepSize = step;
    s.Method = static_cast<int>(IntegrationMethod::Rk4);
  }
  void Duffing() {
    Pair("X2", "X1 - X1^3 - 0.25*X2");
    Window(-2, 2, -2, 2);
    Domain(50, 0.05);
  }
  void Pendulum() {
    Pair("X2", "-SIN(X1) - 0.2*X2");
    Window(-10, 10, -4, 4);
    Domain(50, 0.05);
  }
  BasinMap Compute(int block, int threads = 0) {
    BasinMap map;
    BasinOptions o;
    o.Block = block;
    o.Threads = threads;
    EXPECT_EQ(ComputeBasins(s, o, nullptr, {}, map), BasinsEnd::Done);
    return map;
  }
  // The class of the rest point at (x1, x2), or -1.
  static int RestClass(const BasinMap& map, double x1, double x2) {
    for (int k = 0; k < map.RestPoints(); ++k) {
      const Equilibrium& e = map.Classes[static_cast<std::size_t>(k)].Point;
      if (std::fabs(e.X1 - x1) < 1e-6 && std::fabs(e.X2 - x2) < 1e-6) return k;
    }
    return -1;
  }
};

TEST(BasinGrid, CentresOfASymmetricWindowMirrorExactly) {
  struct Case {
    double Lo, Hi;
    int Pixels, Block, Cells;
  };
  for (const Case c : {Case{-2, 2, 1035, 4, 259}, Case{-2, 2, 616, 4, 154}, Case{-10, 10, 7, 1, 7},
                       Case{-0.3, 0.3, 100, 3, 33}, Case{-1e-3, 1e-3, 5, 40, 1}}) {
    PhaseWindow w{c.Lo, c.Hi, c.Lo, c.Hi, c.Pixels, c.Pixels};
    const BasinGrid g = BasinGridFor(w, c.Block);
    ASSERT_EQ(g.Columns, c.Cells) << c.Pixels << " " << c.Block;
    EXPECT_EQ(g.EdgeH(0), c.Lo);
    EXPECT_EQ(g.EdgeH(g.Columns), c.Hi);
    for (int i = 0; i < g.Columns; ++i) {
      EXPECT_EQ(g.H(i), -g.H(g.Columns - 1 - i)) << i;
      EXPECT_EQ(g.V(i), -g.V(g.Rows - 1 - i)) << i;
      EXPECT_LT(g.EdgeH(i), g.H(i));
      EXPECT_LT(g.H(i), g.EdgeH(i + 1));
    }
    if (g.Columns % 2 == 1) {
      EXPECT_EQ(g.H(g.Columns / 2), 0.0);
    }
  }
  // Off centre, the cells still tile the window.
  const BasinGrid g = BasinGridFor(PhaseWindow{1, 4, 0, 2, 300, 200}, 10);
  EXPECT_EQ(g.Columns, 30);
  EXPECT_EQ(g.Rows, 20);
  EXPECT_DOUBLE_EQ(g.H(0), 1.05);
  EXPECT_DOUBLE_EQ(g.V(19), 1.95);
}

TEST_F(Basins, DuffingHasTwoPointSymmetricBasinsMeetingAtTheSaddle) {
  Duffing();
  const BasinMap map = Compute(4);
  const BasinGrid& g = map.Grid;
  ASSERT_EQ(map.RestPoints(), 3);
  const int right = RestClass(map, 1, 0), left = RestClass(map, -1, 0), saddle = RestClass(map, 0, 0);
  ASSERT_GE(right, 0);
  ASSERT_GE(left, 0);
  ASSERT_GE(saddle, 0);
  EXPECT_EQ(BasinClassName(map.Classes[static_cast<std::size_t>(right)], g.Window), "(1, 0)");
  EXPECT_EQ(BasinClassName(map.Classes[static_cast<std::size_t>(left)], g.Window), "(-1, 0)");
  EXPECT_EQ(BasinClassName(map.Classes[static_cast<std::size_t>(saddle)], g.Window), "(0, 0)");
  const std::vector<int> counts = map.Counts();
  // Every cell computed; the two attractors share nearly all of them.
  int total = 0;
  for (int n : counts) total += n;
  EXPECT_EQ(total, g.Cells());
  EXPECT_GT(counts[static_cast<std::size_t>(right)] + counts[static_cast<std::size_t>(left)],
            g.Cells() * 9 / 10)
      << ::testing::PrintToString(counts);
  EXPECT_EQ(counts[static_cast<std::size_t>(map.PeriodicClass())], 0);
  // The mirror image of a class: the other attractor, or itself.
  const auto mirror = [&](int c) { return c == right ? left : c == left ? right : c; };
  int mismatches = 0;
  for (int j = 0; j < g.Rows; ++j)
    for (int i = 0; i < g.Columns; ++i)
      mismatches += map.At(i, j) != mirror(map.At(g.Columns - 1 - i, g.Rows - 1 - j));
  EXPECT_EQ(mismatches, 0);
  // The boundary runs through the saddle: the cells round the origin (and
  // the one on it, for an odd count) belong to both basins.
  std::set<int> nearOrigin;
  for (int j = (g.Rows - 1) / 2 - 1; j <= g.Rows / 2 + 1; ++j)
    for (int i = (g.Columns - 1) / 2 - 1; i <= g.Columns / 2 + 1; ++i) nearOrigin.insert(map.At(i, j));
  EXPECT_TRUE(nearOrigin.count(right) && nearOrigin.count(left))
      << ::testing::PrintToString(nearOrigin) << " " << g.Columns << "x" << g.Rows << " "
      << ::testing::PrintToString(counts);
  // Start by start, as an integration of the same method written here ends.
  const Field f = [](double x, double y, double& dx, double& dy) {
    dx = y;
    dy = x - x * x * x - 0.25 * y;
  };
  int checked = 0;
  for (int j = 3; j < g.Rows; j += 17)
    for (int i = 5; i < g.Columns; i += 23) {
      double x = g.H(i), y = g.V(j);
      Rk4(f, x, y, 0.05, 1000);
      if (std::fabs(std::fabs(x) - 1) > 0.02 || std::fabs(y) > 0.02) continue;
      EXPECT_EQ(map.At(i, j), x > 0 ? right : left) << g.H(i) << ", " << g.V(j);
      ++checked;
    }
  EXPECT_GT(checked, 60);
}

TEST_F(Basins, PendulumEndsAtTheNearestLowRestWithinTheWindow) {
  Pendulum();
  const BasinMap map = Compute(8);
  const BasinGrid& g = map.Grid;
  const double twoPi = 2 * std::numbers::pi;
  // The rest points 2k pi down, for every k with 2k pi in -10 .. 10.
  const int down[3] = {RestClass(map, -twoPi, 0), RestClass(map, 0, 0), RestClass(map, twoPi, 0)};
  const std::vector<int> counts = map.Counts();
  for (int k = 0; k < 3; ++k) {
    ASSERT_GE(down[k], 0) << k;
    EXPECT_EQ(map.Classes[static_cast<std::size_t>(down[k])].Point.Type, RestPointType::StableFocus);
    EXPECT_GT(counts[static_cast<std::size_t>(down[k])], g.Cells() / 10) << k;
  }
  // The saddles up at odd multiples of pi hold no basin of their own.
  for (int k = 0; k < map.RestPoints(); ++k)
    if (map.Classes[static_cast<std::size_t>(k)].Point.Type == RestPointType::Saddle) {
      EXPECT_LT(counts[static_cast<std::size_t>(k)], 3);
    }
  const Field f = [](double x, double y, double& dx, double& dy) {
    dx = y;
    dy = -std::sin(x) - 0.2 * y;
  };
  int checked = 0, leaving = 0;
  for (int j = 1; j < g.Rows; j += 7)
    for (int i = 2; i < g.Columns; i += 11) {
      double x = g.H(i), y = g.V(j);
      bool left = false;
      for (int part = 0; part < 100; ++part) {
        Rk4(f, x, y, 0.05, 10);
        left = left || std::fabs(x) > 30;
      }
      const double k = std::round(x / twoPi);
      if (left || std::fabs(x - k * twoPi) > 0.05 || std::fabs(y) > 0.05) continue;
      // Beyond the window, the rest point of the end is no class of its own.
      const int expected = std::fabs(k) <= 1 ? down[static_cast<int>(k) + 1] : map.LeavesClass();
      leaving += expected == map.LeavesClass();
      EXPECT_EQ(map.At(i, j), expected) << g.H(i) << ", " << g.V(j);
      ++checked;
    }
  EXPECT_GT(checked, 100);
  EXPECT_GT(leaving, 0);
}

TEST_F(Basins, OrbitsRoundACentreArePeriodicAndASaddleSendsStartsAway) {
  // Circles about the origin within the window: a periodic orbit, whatever
  // the step's chord.
  Pair("X2", "-X1");
  Window(-4, 4, -4, 4);
  Domain(20, 0.05);
  const BasinMap circles = Compute(16);
  const BasinGrid& g = circles.Grid;
  ASSERT_EQ(circles.RestPoints(), 1);
  EXPECT_EQ(circles.Classes[0].Point.Type, RestPointType::Centre);
  const double cell = 8.0 / g.Columns;
  for (int j = 0; j < g.Rows; ++j)
    for (int i = 0; i < g.Columns; ++i)
      if (const double r = std::hypot(g.H(i), g.V(j)); r > cell && r < 4 - cell) {
        EXPECT_EQ(circles.At(i, j), circles.PeriodicClass()) << g.H(i) << ", " << g.V(j);
      }
  // X1 grows as e^t, X2 dies away: every start off the line x1 = 0 leaves
  // the window; on it (the middle column of an odd count) the start ends
  // at the saddle.
  Pair("X1", "-X2");
  const BasinMap saddle = Compute(20);
  ASSERT_EQ(saddle.RestPoints(), 1);
  const int middle = saddle.Grid.Columns % 2 == 1 ? saddle.Grid.Columns / 2 : -1;
  for (int j = 0; j < saddle.Grid.Rows; ++j)
    for (int i = 0; i < saddle.Grid.Columns; ++i)
      EXPECT_EQ(saddle.At(i, j), i == middle ? 0 : saddle.LeavesClass()) << i << ", " << j;
}

TEST_F(Basins, TooShortADomainLeavesStartsUndecided) {
  Duffing();
  Domain(0.5, 0.05);
  const BasinMap map = Compute(32);
  const std::vector<int> counts = map.Counts();
  // Only starts next to a stable focus reach it in half a time unit.
  EXPECT_GT(counts[static_cast<std::size_t>(map.UndecidedClass())], map.Grid.Cells() * 9 / 10);
  Domain(50, 0);
  BasinMap none;
  EXPECT_EQ(ComputeBasins(s, {}, nullptr, {}, none), BasinsEnd::NoSteps);
  Pair("X2 +", "X1");
  EXPECT_EQ(ComputeBasins(s, {}, nullptr, {}, none), BasinsEnd::Unparsed);
}

TEST_F(Basins, SameMapOnAnyNumberOfThreadsAndWithTheAdaptiveMethod) {
  Duffing();
  const BasinMap one = Compute(12, 1);
  const BasinMap three = Compute(12, 3);
  EXPECT_EQ(one.Cells, three.Cells);
  // The same basins by Dormand-Prince, up to cells on the boundary.
  s.Method = static_cast<int>(IntegrationMethod::DormandPrince);
  const BasinMap adaptive = Compute(12);
  ASSERT_EQ(adaptive.Cells.size(), one.Cells.size());
  int differ = 0;
  for (std::size_t k = 0; k < one.Cells.size(); ++k) differ += one.Cells[k] != adaptive.Cells[k];
  EXPECT_LT(differ, static_cast<int>(one.Cells.size()) / 50);
}

TEST_F(Basins, AStopEndsTheWorkAndFillTellsEveryCellOnce) {
  Duffing();
  // Each cell comes in once, in order of the fraction done.
  std::vector<int> seen;
  double lastFraction = 0;
  BasinMap map;
  BasinOptions o;
  o.Block = 16;
  EXPECT_EQ(ComputeBasins(s, o, nullptr,
                          [&](const BasinMap& m, const std::vector<int>& cells, double fraction) {
                            for (int c : cells) {
                              EXPECT_NE(m.Cells[static_cast<std::size_t>(c)], kCellPending);
                              seen.push_back(c);
                            }
                            EXPECT_GE(fraction, lastFraction);
                            lastFraction = fraction;
                          },
                          map),
            BasinsEnd::Done);
  EXPECT_EQ(static_cast<int>(seen.size()), map.Grid.Cells());
  EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), seen.size());
  EXPECT_DOUBLE_EQ(lastFraction, 1.0);
  // A poll that says stop once the first cells came in.
  struct Stop : WorkPoll {
    bool filled = false;
    bool KeepGoing() override { return !filled; }
    bool Stopped() const override { return filled; }
  } stop;
  o.Block = 2;
  EXPECT_EQ(ComputeBasins(s, o, &stop,
                          [&](const BasinMap&, const std::vector<int>&, double) { stop.filled = true; },
                          map),
            BasinsEnd::Stopped);
  const std::vector<int> counts = map.Counts();
  int done = 0;
  for (int n : counts) done += n;
  EXPECT_GT(done, 0);
  EXPECT_LT(done, map.Grid.Cells());
}

}  // namespace
