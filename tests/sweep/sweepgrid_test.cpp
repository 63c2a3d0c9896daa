// The grid of a sweep: the axes as --vary reads them, the values along an
// axis, the fixed order of the runs and the shards' bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sweep/sweepgrid.h"

namespace {

// Reports a parse failure as a test failure with the parser's message, then returns a default axis
// so the calling test can go on.
SweepAxis Axis(const std::string& text) {
  std::string error;
  const std::optional<SweepAxis> a = ParseSweepAxis(text, error);
  EXPECT_TRUE(a) << text << ": " << error;
  return a.value_or(SweepAxis{});
}

// Names are read case-insensitively and stored lowercased. a..f map to parameters 1..6, x1..x5 to
// initial values with their digit as index, and step has index 0.
TEST(SweepAxis, NamesSetTheirQuantity) {
  struct Row {
    const char* Text;
    SweepQuantity Quantity;
    int Index;
    const char* Name;
  } rows[] = {
      {"a=0:1:3", SweepQuantity::Parameter, 1, "a"},
      {"F=0:1:3", SweepQuantity::Parameter, 6, "f"},
      {"x1=-1:1:3", SweepQuantity::Initial, 1, "x1"},
      {"X5=-1:1:3", SweepQuantity::Initial, 5, "x5"},
      {"Step=0.1:0.01:3", SweepQuantity::Step, 0, "step"},
  };
  for (const Row& r : rows) {
    const SweepAxis a = Axis(r.Text);
    EXPECT_EQ(a.Quantity, r.Quantity) << r.Text;
    EXPECT_EQ(a.Index, r.Index) << r.Text;
    EXPECT_EQ(a.Name, r.Name) << r.Text;
  }
}

TEST(SweepAxis, FaultsSayWhatWasExpected) {
  struct Row {
    const char* Text;
    const char* Why;
  } rows[] = {
      {"a", "expected NAME=FROM:TO:COUNT"},
      {"a=1:2", "expected NAME=FROM:TO:COUNT"},
      {"a=1:2:3:4", "expected NAME=FROM:TO:COUNT"},
      {"g=1:2:3", "NAME must be"},
      {"x6=1:2:3", "NAME must be"},
      {"t=1:2:3", "NAME must be"},
      {"=1:2:3", "NAME must be"},
      {"a=one:2:3", "FROM is not a finite"},
      {"a=1:inf:3", "TO is not a finite"},
      {"a=1:1e999:3", "TO is out of the range"},
      {"a=1:2:0", "COUNT must be a whole number"},
      {"a=1:2:-3", "COUNT must be a whole number"},
      {"a=1:2:2.5", "COUNT must be a whole number"},
      {"a=1:2:", "COUNT must be a whole number"},
      {"a=1:2:1000000000", "COUNT must be a whole number"},
      {"a=1:2:1", "a COUNT of 1 needs FROM equal to TO"},
      {"step=0:1:3", "the step must be positive"},
      {"step=0.1:-0.1:3", "the step must be positive"},
  };
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(ParseSweepAxis(r.Text, error)) << r.Text;
    // rfind from position 0 can only match at 0, so this checks that the message starts with the
    // expected prefix.
    EXPECT_EQ(error.rfind(r.Why, 0), 0u) << r.Text << ": " << error;
  }
}

TEST(SweepAxis, ValuesRunEvenlyAndEndExactly) {
  // Twenty values from 0.1 to 2.0 lie 0.1 apart. Each must be within 1e-15 of 0.1*(i+1), and both
  // ends must come out exactly.
  const SweepAxis a = Axis("a=0.1:2:20");
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(SweepValue(a, i), 0.1 * (i + 1), 1e-15) << i;
  EXPECT_EQ(SweepValue(a, 0), 0.1);
  EXPECT_EQ(SweepValue(a, 19), 2.0);
  // A falling axis 1, 0, -1 must hit zero exactly in the middle.
  const SweepAxis down = Axis("x1=1:-1:3");
  EXPECT_EQ(SweepValue(down, 1), 0.0);
  // A count of 1 is accepted when FROM equals TO.
  EXPECT_EQ(SweepValue(Axis("b=3:3:1"), 0), 3.0);
}

TEST(SweepGrid, TheFirstAxisVariesSlowest) {
  // Runs are numbered with the last axis varying fastest: run r takes index r/3 on the first axis
  // and r%3 on the second, e.g. run 4 gives {1, 20}.
  const SweepGrid g({Axis("a=0:1:2"), Axis("x1=10:30:3")});
  ASSERT_EQ(g.Runs(), 6);
  const std::vector<std::vector<double>> expected = {{0, 10}, {0, 20}, {0, 30},
                                                     {1, 10}, {1, 20}, {1, 30}};
  for (int r = 0; r < 6; ++r) EXPECT_EQ(g.Values(r), expected[r]) << r;
}

TEST(SweepGrid, RunsBeyondTheLimitAreRefused) {
  // 1048576 is 2^20 per axis. Accepting 2^40 runs and refusing 2^41 puts the limit in [2^40,
  // 2^41).
  EXPECT_TRUE(SweepRunsFit({Axis("a=0:1:1048576"), Axis("b=0:1:1048576")}));  // 2^40
  EXPECT_FALSE(SweepRunsFit({Axis("a=0:1:1048576"), Axis("b=0:1:1048576"), Axis("c=0:1:2")}));
}

TEST(SweepShard, PartsCoverTheRunsInOrderAndDifferByOneAtMost) {
  for (const std::int64_t runs : {std::int64_t{1}, std::int64_t{7}, std::int64_t{100},
                                  kMaxSweepRuns}) {
    for (const std::int64_t n : {std::int64_t{1}, std::int64_t{3}, std::int64_t{8},
                                 std::int64_t{9}, kMaxShards}) {
      // smallest starts at runs as an upper bound for any shard size.
      std::int64_t at = 0, smallest = runs, largest = 0;
      for (std::int64_t k = 1; k <= n; ++k) {
        // Each shard must begin where the previous one ended and may be empty. For example, 1 run
        // over 8 shards gives one shard of size 1 and seven of size 0.
        const SweepShard s = ShardOf(runs, k, n);
        ASSERT_EQ(s.Begin, at) << runs << " " << k << "/" << n;
        ASSERT_LE(s.Begin, s.End);
        smallest = std::min(smallest, s.End - s.Begin);
        largest = std::max(largest, s.End - s.Begin);
        at = s.End;
      }
      EXPECT_EQ(at, runs);
      EXPECT_LE(largest - smallest, 1);
    }
  }
}

TEST(SweepShard, Faults) {
  struct Row {
    const char* Text;
    const char* Why;
  } rows[] = {
      {"1", "expected K/N"},     {"1/", "expected K/N"},  {"/2", "expected K/N"},
      {"a/2", "expected K/N"},   {"-1/2", "expected K/N"}, {"1.0/2", "expected K/N"},
      {"1/2/3", "expected K/N"}, {"0/2", "K must be"},     {"3/2", "K must be"},
      {"0/0", "N must be"},      {"1/2000000", "N must be"},
  };
  for (const Row& r : rows) {
    std::string error;
    EXPECT_FALSE(ParseShard(r.Text, error)) << r.Text;
    EXPECT_EQ(error.rfind(r.Why, 0), 0u) << r.Text << ": " << error;
  }
  std::string error;
  const std::optional<ShardChoice> c = ParseShard("2/8", error);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->K, 2);
  EXPECT_EQ(c->N, 8);
}

}  // namespace
