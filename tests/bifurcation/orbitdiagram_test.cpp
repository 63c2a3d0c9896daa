// The orbit diagram of the Roessler system against its known period
// doublings (one maximum of x1 at c = 2.5, two at 3.5, four at 4, a
// chaotic band at 5), the same bytes from one thread as from two, the
// columns handed on as they finish, and a cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "bifurcation/orbitdiagram.h"
#include "flowfixture.h"

namespace {

class OrbitDiagramTest : public FlowFixture {
 protected:
  void SetUp() override {
    Problem('3', {"-X2 - X3", "X1 + 0.2*X2", "0.2 + X3*(X1 - C)"});
    o.Param = 3;
    o.From = 2;
    o.To = 6;
    o.Start = {1, 1, 0};
  }
  OrbitDiagramOptions o;
};

// The number of groups of maxima more than `gap` apart.
int Distinct(std::vector<double> v, double gap = 1e-2) {
  std::sort(v.begin(), v.end());
  int groups = v.empty() ? 0 : 1;
  for (std::size_t i = 1; i < v.size(); ++i)
    if (v[i] - v[i - 1] > gap) ++groups;
  return groups;
}

TEST_F(OrbitDiagramTest, RoesslerDoublesItsPeriodIntoChaos) {
  ProblemFlow& f = Flow();
  const struct {
    double c;
    int maxima;
  } known[] = {{2.5, 1}, {3.5, 2}, {4, 4}};
  for (const auto& k : known) {
    OrbitColumn column;
    ASSERT_TRUE(OrbitColumnAt(f, o, k.c, nullptr, column));
    EXPECT_TRUE(column.Done);
    EXPECT_EQ(column.Failure, "");
    EXPECT_GT(column.Maxima.size(), 20u) << k.c;
    EXPECT_EQ(Distinct(column.Maxima), k.maxima) << "c = " << k.c;
  }
  OrbitColumn band;
  ASSERT_TRUE(OrbitColumnAt(f, o, 5, nullptr, band));
  EXPECT_GT(Distinct(band.Maxima), 20) << "a band, not a few points";
  const auto [lo, hi] = std::minmax_element(band.Maxima.begin(), band.Maxima.end());
  EXPECT_GT(*hi - *lo, 2);
}

TEST_F(OrbitDiagramTest, OneThreadAndTwoGiveTheSameColumns) {
  o.Values = 9;
  o.Transient = 100;
  o.Collect = 100;
  std::vector<OrbitColumn> one, two;
  o.Threads = 1;
  ASSERT_TRUE(ComputeOrbitDiagram(s, o, nullptr, {}, one));
  o.Threads = 2;
  double last = -1;
  ASSERT_TRUE(ComputeOrbitDiagram(s, o, nullptr, [&](double f) { last = f; }, two));
  EXPECT_EQ(last, 1);
  ASSERT_EQ(one.size(), 9u);
  ASSERT_EQ(two.size(), 9u);
  for (std::size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(one[i].P, 2 + 0.5 * static_cast<double>(i));
    EXPECT_TRUE(one[i].Done);
    EXPECT_FALSE(one[i].Maxima.empty());
    EXPECT_EQ(one[i].Maxima, two[i].Maxima) << i;
  }
  // The problem's own parameter is untouched.
  EXPECT_EQ(s.ParamVals[3], 0);
}

// A picture fills in as the columns come: each is handed on once, on the
// calling thread, already computed, and all of them by the end.
TEST_F(OrbitDiagramTest, EveryColumnIsHandedOnOnceWhenFinished) {
  o.Values = 12;
  o.Transient = 50;
  o.Collect = 50;
  o.Threads = 2;
  std::vector<OrbitColumn> columns;
  std::vector<int> handed(12, 0);
  const std::thread::id caller = std::this_thread::get_id();
  ASSERT_TRUE(ComputeOrbitDiagram(s, o, nullptr, {}, columns, [&](int i) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 12);
    ++handed[static_cast<std::size_t>(i)];
    EXPECT_TRUE(columns[static_cast<std::size_t>(i)].Done) << i;
    EXPECT_FALSE(columns[static_cast<std::size_t>(i)].Maxima.empty()) << i;
  }));
  EXPECT_EQ(handed, std::vector<int>(12, 1));
}

// Stops at the first question, as Cancel Draw does.
TEST_F(OrbitDiagramTest, ACancelStopsTheWork) {
  StopAtOnce stop;
  std::vector<OrbitColumn> columns;
  o.Values = 400;
  EXPECT_FALSE(ComputeOrbitDiagram(s, o, &stop, {}, columns));
  ASSERT_EQ(columns.size(), 400u);
  EXPECT_LT(std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.Done; }), 400);
}

}  // namespace
