/*
 * Checks the plain rules behind the problem dialogs without any window: cutting an overlong time
 * domain, correcting step sizes, the fixed-width texts of domain, step and parameter fields, and
 * the parameter labels. It also covers how many rows each problem mode shows and how an equations
 * answer is stored back into the problem. Most cases are tables of inputs and expected outputs,
 * and each table row is named after the case it covers.
 */
#include "dialogs/inputrules.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

namespace {

// One domain case: start, end and resolution go in, and the end the cap should leave comes out.
struct CapRow {
  const char* name;
  double tStart, tEnd, tRes;
  double expectedEnd;
};

class DomainCap : public ::testing::TestWithParam<CapRow> {};

TEST_P(DomainCap, CutsOnlyTooLongDomains) {
  const CapRow& r = GetParam();
  ProblemState s;
  s.TStart = r.tStart;
  s.TEnd = r.tEnd;
  s.TRes = r.tRes;
  // Only TEnd may change. In the table a start of 100 gives a cut end of 1090, and a resolution of
  // 0.125 gives 1240, so the cut end depends on both TStart and TRes.
  ApplyDomainCap(s);
  EXPECT_DOUBLE_EQ(s.TEnd, r.expectedEnd);
  EXPECT_EQ(s.TStart, r.tStart);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DomainCap,
    ::testing::Values(CapRow{"too_long_becomes_990", 0, 2000, 0.1, 990},
                      CapRow{"exactly_1000_stays", 0, 1000, 0.1, 1000},
                      CapRow{"reversed_stays", 5, 0, 0.1, 0},
                      CapRow{"empty_stays", 3, 3, 0.1, 3},
                      CapRow{"shifted_start", 100, 5000, 0.1, 1090},
                      CapRow{"coarser_resolution", 0, 1300, 0.125, 1240}),
    [](const auto& info) { return std::string(info.param.name); });

// Zero and negative zero both become the default 0.1, a negative step takes its magnitude, and a
// positive step is left alone.
TEST(StepRules, ZeroAndNegative) {
  ProblemState s;
  for (auto [in, out] : {std::pair{0.0, 0.1}, {-0.05, 0.05}, {0.02, 0.02}, {-0.0, 0.1}}) {
    s.StepSize = in;
    ApplyStepRules(s);
    EXPECT_EQ(s.StepSize, out) << in;
  }
}

// A step that is not finite also falls back to 0.1, just as zero does.
TEST(StepRules, InfiniteAndUndefined) {
  ProblemState s;
  const double inf = std::numeric_limits<double>::infinity();
  for (double in : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
    s.StepSize = in;
    ApplyStepRules(s);
    EXPECT_EQ(s.StepSize, 0.1) << in;
  }
}

// Domain texts have five decimals and a leading space in place of a sign for values of zero or
// more. Step texts have no such space.
TEST(FieldTexts, FixedWidths) {
  EXPECT_EQ(DomainFieldText(0), " 0.00000");
  EXPECT_EQ(DomainFieldText(5), " 5.00000");
  EXPECT_EQ(DomainFieldText(-990), "-990.00000");
  EXPECT_EQ(StepFieldText(0.1), "0.10000");
  EXPECT_EQ(ParamFieldText(3.14159265358979), " 3.14159");
}

// The index i picks the label letter, so 1 gives a and 6 gives f. Index 6 is written "f =" with an
// extra space.
struct LabelRow {
  const char* name;
  int i;
  double value;
  const char* text;
};

class ParamLabels : public ::testing::TestWithParam<LabelRow> {};

TEST_P(ParamLabels, Text) {
  EXPECT_EQ(ParamLabelText(GetParam().i, GetParam().value), GetParam().text);
}

// In these rows, values below 0.001 in magnitude or above 1E7 are written in scientific form.
// Fixed texts longer than the field are cut, not rounded: -123456.789 becomes "-123456.78".
INSTANTIATE_TEST_SUITE_P(
    Table, ParamLabels,
    ::testing::Values(LabelRow{"two", 1, 2, "a=   2.000"},
                      LabelRow{"zero", 1, 0, "a=   0.000"},
                      LabelRow{"large_is_scientific", 3, 12345678, "c=1.235E+07"},
                      LabelRow{"small_is_scientific", 6, 0.0005, "f =5.000E-04"},
                      LabelRow{"negative_small", 2, -0.0005, "b=-5.000E-04"},
                      LabelRow{"thousandth_is_fixed", 4, 0.001, "d=   0.001"},
                      LabelRow{"ten_million_is_fixed_and_cut", 5, 1E7, "e=10000000.0"},
                      LabelRow{"long_negative_cut_to_10", 2, -123456.789, "b=-123456.78"},
                      LabelRow{"pi", 6, 3.14159265, "f =   3.142"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Modes 1 to 3 show as many rows as there are equations. Mode 4 shows the pursuit row count given
// as the second argument.
TEST(DialogRows, PerModeAndCount) {
  struct Row {
    char mode;
    int count;
    int pursuitRows;
    int rows;
  } rows[] = {{'1', 1, 4, 1}, {'2', 2, 4, 2}, {'3', 3, 4, 3}, {'3', 5, 4, 5},
              // A mode-3 count that is not 3, 4 or 5 leaves the rows as they were.
              {'3', 0, 4, 0}, {'3', 6, 4, 0}, {'4', 4, 4, 4}, {'4', 4, 2, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(1, r.mode) + " " + std::to_string(r.count));
    ProblemState s;
    s.ProblemMode = r.mode;
    s.EquationCount = r.count;
    EXPECT_EQ(DialogRows(s, r.pursuitRows), r.rows);
  }
}

// Index 0 of EqnText is never written, and rows past the end of the answer keep their old texts.
TEST(StoreEquationTexts, EmptyIsZeroAndRowsNotShownKeepTheirTexts) {
  struct Row {
    const char* name;
    std::vector<std::string> answer;
    std::array<const char*, 6> stored;
  } rows[] = {
      {"two rows", {"X2", "-X1"}, {"", "X2", "-X1", "c", "d", "e"}},
      {"cleared row", {"", "sin(t"}, {"", "0", "sin(t", "c", "d", "e"}},
      {"all five", {"1", "2", "3", "4", ""}, {"", "1", "2", "3", "4", "0"}},
      {"none shown", {}, {"", "a", "b", "c", "d", "e"}},
      // A blank is a text, not an empty one: the run finds it has no value.
      {"blank", {" "}, {"", " ", "b", "c", "d", "e"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ProblemState s;
    // Rows 1 to 5 are first filled with "a" to "e", so any row the answer does not cover is easy
    // to spot.
    for (int k = 1; k <= 5; ++k) s.EqnText[k] = std::string(1, char('a' + k - 1));
    StoreEquationTexts(s, r.answer);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(s.EqnText[k].str(), r.stored[k]) << "row " << k;
  }
}
