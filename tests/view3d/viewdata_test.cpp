/*
 * Tests the data side of the three-dimensional view: ZoomFor maps a spin value to a zoom factor,
 * PointerTurns maps a pointer position to at most two rotations, and ViewData reads solution rows
 * into points, maxima, axis ends and labels. FillRows makes each stored value name its row and
 * column, so every expected point and maximum traces back to one cell.
 */
#include "view3d/viewdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Row i holds t = i, x1 = 100 + i, x2 = 200 + i, x3 = 300 + i, so each
// column and row can be told apart.
void FillRows(SolutionStore& soln, int rows) {
  for (int i = 1; i <= rows; ++i) {
    soln(i, 1) = i;
    soln(i, 2) = 100 + i;
    soln(i, 3) = 200 + i;
    soln(i, 4) = 300 + i;
  }
}

struct ZoomRow {
  const char* Name;
  int Value;
  double Zoom;
};

class ZoomRule : public ::testing::TestWithParam<ZoomRow> {};

TEST_P(ZoomRule, Gives) { EXPECT_DOUBLE_EQ(ZoomFor(GetParam().Value), GetParam().Zoom); }

// Negative values give the reciprocal of their size (-4 gives 0.25), so -1, 0 and 1 all give a
// zoom of 1.
INSTANTIATE_TEST_SUITE_P(SpinValues, ZoomRule,
                         ::testing::Values(ZoomRow{"MinusTwenty", -20, 1.0 / 20},
                                           ZoomRow{"MinusFour", -4, 0.25},
                                           ZoomRow{"MinusTwo", -2, 0.5}, ZoomRow{"MinusOne", -1, 1},
                                           ZoomRow{"Zero", 0, 1}, ZoomRow{"One", 1, 1},
                                           ZoomRow{"Four", 4, 4}, ZoomRow{"Twenty", 20, 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TurnRow {
  const char* Name;
  int X, Y;
  double A, B;  // degrees about (0, -X, 0) and about (0, 0, Y)
};

class PointerTurn : public ::testing::TestWithParam<TurnRow> {};

TEST_P(PointerTurn, TruncatesTowardZero) {
  const TurnRow& r = GetParam();
  const auto turns = PointerTurns(r.X, r.Y);
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_EQ(turns[0].Degrees, r.A);
  EXPECT_EQ(turns[0].Axis, (Vec3{0, -static_cast<double>(r.X), 0}));
  EXPECT_EQ(turns[1].Degrees, r.B);
  EXPECT_EQ(turns[1].Axis, (Vec3{0, 0, static_cast<double>(r.Y)}));
}

// In these rows the second turn is minus Y modulo 360: 725 gives -5 and -370 gives 10.
INSTANTIATE_TEST_SUITE_P(
    Positions, PointerTurn,
    ::testing::Values(TurnRow{"QuarterTurn", 60, 10, -90, -10},
                      TurnRow{"FullTurnIsUnturned", 330, 360, -0.0, 0},
                      TurnRow{"PastAFullTurn", 400, 725, -70, -5},
                      // Left of and above the area: the mod keeps the left operand's sign.
                      TurnRow{"LeftOfTheArea", -100, -30, 70, 30},
                      TurnRow{"FarLeft", -400, -370, 10, 10}),
    [](const auto& info) { return std::string(info.param.Name); });

// A position of zero on one axis drops that turn instead of returning a zero-degree turn.
TEST(PointerTurns, AZeroAxisIsLeftOut) {
  auto only = PointerTurns(0, 20);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].Axis, (Vec3{0, 0, 20}));
  only = PointerTurns(45, 0);
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].Axis, (Vec3{0, -45, 0}));
  EXPECT_TRUE(PointerTurns(0, 0).empty());
}

// Asking for 100 rows yields 99 points. Each point is (x2, x3, x1), so row 1 gives (201, 301,
// 101), and MaxP, MaxQ and MaxR are the largest x2, x3 and x1.
TEST(ViewData, ReadsOneRowFewerThanTheListingHas) {
  SolutionStore soln;
  FillRows(soln, 100);
  ViewData d;
  ASSERT_TRUE(d.GetData(soln, 100));
  EXPECT_EQ(d.Count(), 99);
  EXPECT_EQ(d.Point(1), (Vec3{201, 301, 101}));
  EXPECT_EQ(d.Point(99), (Vec3{299, 399, 199}));
  EXPECT_EQ(d.MaxP(), 299);
  EXPECT_EQ(d.MaxQ(), 399);
  EXPECT_EQ(d.MaxR(), 199);
}

TEST(ViewData, ThreeRowsOrFewerReadNothingAndKeepTheMaxima) {
  SolutionStore soln;
  ViewData fresh;
  for (int rows : {0, 1, 2, 3}) EXPECT_FALSE(fresh.GetData(soln, rows)) << rows;
  EXPECT_EQ(fresh.Count(), 0);
  EXPECT_EQ(fresh.MaxP(), 0);

  // A successful read of four rows sets MaxP to 203. The failed read of three rows below must
  // leave it there, even though the store now holds -5.
  FillRows(soln, 10);
  ViewData d;
  ASSERT_TRUE(d.GetData(soln, 4));
  EXPECT_EQ(d.Count(), 3);
  FillRows(soln, 0);
  soln(1, 3) = -5;
  EXPECT_FALSE(d.GetData(soln, 3));
  EXPECT_EQ(d.MaxP(), 203);
}

// Here the count equals the store's full size rather than one fewer, because the row count is cut
// to the store's size.
TEST(ViewData, ARowCountPastTheStoreReadsTheWholeStore) {
  SolutionStore soln;
  FillRows(soln, SolutionStore::Rows);
  ViewData d;
  ASSERT_TRUE(d.GetData(soln, SolutionStore::Rows + 500));
  EXPECT_EQ(d.Count(), SolutionStore::Rows);
  EXPECT_EQ(d.MaxR(), 100 + SolutionStore::Rows);
}

TEST(ViewData, NegativeMaximaTurnTheirAxesAndLabels) {
  SolutionStore soln;
  for (int i = 1; i <= 5; ++i) {
    soln(i, 2) = -i;      // x1
    soln(i, 3) = i;       // x2
    soln(i, 4) = -2 * i;  // x3: largest -2
  }
  ViewData d;
  // Rows 1 to 5 give a largest x2 of 5, a largest x3 of -2 and a largest x1 of -1. Each axis end
  // is 1.1 times that maximum, so a negative maximum points its axis the other way.
  ASSERT_TRUE(d.GetData(soln, 6));
  EXPECT_EQ(d.MaxQ(), -2);
  const auto ends = d.AxisEnds();
  EXPECT_EQ(ends[0], (Vec3{1.1 * 5, 0, 0}));
  EXPECT_EQ(ends[1], (Vec3{0, 1.1 * -2, 0}));
  EXPECT_EQ(ends[2], (Vec3{0, 0, 1.1 * -1}));
}

TEST(ViewData, LabelsStandBeyondTheAxesWithX1FlippedVertically) {
  SolutionStore soln;
  FillRows(soln, 4);
  ViewData d;
  ASSERT_TRUE(d.GetData(soln, 5));
  for (double reach : {1.1, 1.3}) {
    const auto labels = d.Labels(reach);
    EXPECT_EQ(labels[0].Text, "X2");
    EXPECT_EQ(labels[0].Anchor, (Vec3{reach * 204, 0.1, 0}));
    EXPECT_EQ(labels[0].Scale, (Vec3{0.2, 0.2, -0.2}));
    EXPECT_EQ(labels[1].Text, "X3");
    EXPECT_EQ(labels[1].Anchor, (Vec3{0.1, reach * 304, 0}));
    EXPECT_EQ(labels[1].Scale, (Vec3{0.2, 0.2, -0.2}));
    EXPECT_EQ(labels[2].Text, "X1");
    EXPECT_EQ(labels[2].Anchor, (Vec3{0.1, 0.1, reach * 104}));
    EXPECT_EQ(labels[2].Scale, (Vec3{0.2, -0.2, -0.2}));
  }
}

// With every maximum zero, only the 0.1 offsets are left.
TEST(ViewData, BeforeAnyRunTheLabelsStandAtTheOrigin) {
  const auto labels = ViewData{}.Labels(1.1);
  EXPECT_EQ(labels[0].Anchor, (Vec3{0, 0.1, 0}));
  EXPECT_EQ(labels[1].Anchor, (Vec3{0.1, 0, 0}));
  EXPECT_EQ(labels[2].Anchor, (Vec3{0.1, 0.1, 0}));
}

}  // namespace
