/*
 * Checks the pointer's text readout, and how releasing the pointer sets the initial point, each as
 * a table of rows run through one parameterised test. PointerReadout takes the axis names from the
 * mode and the selectors and prints both values with two decimals and the given separator.
 * StartFromPointer writes the horizontal value into TStart when that axis is t, or else into
 * InitX[HorzVar], and writes the vertical value into InitX[VertVar].
 */
#include "graph/pointer.h"

#include <gtest/gtest.h>

namespace {

struct ReadoutRow {
  const char* name;
  char mode;
  int horzVar, vertVar;
  double h, v;
  char separator;
  std::string text;
};

class Readout : public ::testing::TestWithParam<ReadoutRow> {};

TEST_P(Readout, Formats) {
  const ReadoutRow& r = GetParam();
  ProblemState s;
  s.ProblemMode = r.mode;
  s.HorzVar = r.horzVar;
  s.VertVar = r.vertVar;
  EXPECT_EQ(PointerReadout(s, r.h, r.v, r.separator), r.text);
}

// A value wider than five characters, as in the last row, is printed in full and not cut.
INSTANTIATE_TEST_SUITE_P(
    ByAxes, Readout,
    ::testing::Values(
        ReadoutRow{"mode1", '1', 0, 1, 1.25, -0.4, '.', "t= 1.25 , X1=-0.40"},
        // Mode '1' always plots t against x1, whatever the selectors hold.
        ReadoutRow{"mode1_ignores_selectors", '1', 2, 3, 1.25, -0.4, '.', "t= 1.25 , X1=-0.40"},
        ReadoutRow{"t_across", '2', 0, 2, 1.25, -0.4, '.', "t= 1.25 , X2=-0.40"},
        ReadoutRow{"variables", '3', 1, 3, 1.25, -0.4, '.', "X1= 1.25 , X3=-0.40"},
        ReadoutRow{"decimal_comma", '2', 1, 2, 1.25, -0.4, ',', "X1= 1,25 , X2=-0,40"},
        ReadoutRow{"wider_than_five", '1', 0, 1, -123.456, 1e6, '.',
                   "t=-123.46 , X1=1000000.00"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StartRow {
  const char* name;
  char mode;
  int horzVar, vertVar;
  double tStart, x1, x2, x3;
  // kept is what StartFromPointer returns: the old TStart 0.5 when the horizontal axis is t and
  // TStart is replaced, nullopt otherwise.
  std::optional<double> kept;
};

class PointerStart : public ::testing::TestWithParam<StartRow> {};

// The release at world (h, v) = (-5, 5) on a problem with TStart 0.5 and
// all initial values 9.
TEST_P(PointerStart, SetsTheInitialPoint) {
  const StartRow& r = GetParam();
  ProblemState s;
  s.ProblemMode = r.mode;
  s.EquationCount = 3;
  s.HorzVar = r.horzVar;
  s.VertVar = r.vertVar;
  s.TStart = 0.5;
  s.InitX.fill(9);
  // h = -5 is the release's horizontal value and v = 5 its vertical one.
  EXPECT_EQ(StartFromPointer(s, -5, 5), r.kept);
  EXPECT_EQ(s.TStart, r.tStart);
  EXPECT_EQ(s.InitX[1], r.x1);
  EXPECT_EQ(s.InitX[2], r.x2);
  EXPECT_EQ(s.InitX[3], r.x3);
}

INSTANTIATE_TEST_SUITE_P(
    ByMode, PointerStart,
    ::testing::Values(StartRow{"mode1", '1', 0, 1, -5, 5, 9, 9, 0.5},
                      StartRow{"t_across", '3', 0, 3, -5, 9, 9, 5, 0.5},
                      StartRow{"phase_plane", '2', 1, 2, 0.5, -5, 5, 9, std::nullopt},
                      StartRow{"pursuit", '4', 1, 2, 0.5, -5, 5, 9, std::nullopt},
                      // Horizontal first, then vertical: the vertical value stays.
                      StartRow{"same_variable", '3', 2, 2, 0.5, 9, 5, 9, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
