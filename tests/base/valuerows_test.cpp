// Value rows: the row texts, the decimal separator, and the lists kept as
// numbers until a line is read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/valuerows.h"

namespace {

using X = std::array<double, 6>;

// One row to format: the mode, the number of values, t, the values and the separator current at
// the append.
struct RowCase {
  const char* Name;
  char Mode;  // 0: function row
  int N;
  double T;
  X Values;  // x[1..5], or x[1] = Y(t)
  char Separator;
  std::string Text;
};
void PrintTo(const RowCase& r, std::ostream* os) { *os << r.Name; }

// A fresh ValueRows holds a placeholder line, so Clear comes first or the count would be 2.
std::string RowText(const RowCase& r) {
  ValueRows rows;
  rows.Clear();
  rows.SetDecimalSeparator(r.Separator);
  if (r.Mode == 0) rows.AppendFunction(r.T, r.Values[1]);
  else rows.AppendSolution(r.Mode, r.T, r.Values, r.N);
  EXPECT_EQ(rows.Count(), 1);
  // Line formats one row on request while Lines returns all of them; both must give the same text.
  EXPECT_EQ(rows.Line(0), rows.Lines().at(0)) << "the lazy and the stored text differ";
  // at throws if the row is missing, so a lost append fails instead of reading past the end.
  return rows.Lines().at(0);
}

class RowTexts : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowTexts, Text) { EXPECT_EQ(RowText(GetParam()), GetParam().Text); }

// A function value written as an exponent text follows the t field after eight blanks, one here
// and these seven.
const std::string k7 = "       ";  // the seven blanks before an exponent text

// Solution rows give t eight characters with three decimals, then each value four decimals in ten
// characters, or eleven in mode '1'; mode '2' keeps the point under a comma separator and a wider
// value runs into the field before it. Function rows give t ten characters; the rows show a value
// with magnitude strictly between 0.001 and 1000000 in fifteen characters with four decimals,
// while 0, 0.001, 1000000, infinity and NaN take the exponent text.
INSTANTIATE_TEST_SUITE_P(
    Formats, RowTexts,
    ::testing::Values(
        RowCase{"one equation", '1', 1, 0.5, {0, 1.5}, '.', "   0.500     1.5000"},
        RowCase{"one equation ignores further values", '1', 3, 0.5, {0, 1.5, 9, 9}, '.',
                "   0.500     1.5000"},
        RowCase{"one equation with comma", '1', 1, -0.5, {0, 1.5}, ',', "  -0,500     1,5000"},
        RowCase{"two equations", '2', 2, 0, {0, 1, 0}, '.', "   0.000    1.0000    0.0000"},
        RowCase{"two equations keep the point", '2', 2, 0, {0, 1, 0}, ',',
                "   0.000    1.0000    0.0000"},
        RowCase{"wide value touches the field before", '2', 2, 0, {0, -12345.6789, 1}, '.',
                "   0.000-12345.6789    1.0000"},
        RowCase{"five equations", '3', 5, 1.25, {0, 1, 2, 3, 4, 5}, '.',
                "   1.250    1.0000    2.0000    3.0000    4.0000    5.0000"},
        RowCase{"pursuit four values", '4', 4, 2, {0, 1, 2, 3, 4, 5}, '.',
                "   2.000    1.0000    2.0000    3.0000    4.0000"},
        RowCase{"wide t widens its field", '1', 1, 123456.789, {0, 0}, '.',
                "123456.789     0.0000"},
        RowCase{"rounding to the decimals", '2', 1, 0.0005, {0, 2.00007}, '.',
                "   0.001    2.0001"},
        RowCase{"function zero", 0, 1, 0, {0, 0}, '.', "     0.000 " + k7 + "0.000E+00"},
        RowCase{"function half", 0, 1, 1, {0, 0.5}, '.', "     1.000         0.5000"},
        RowCase{"function large", 0, 1, 2.5, {0, 1234567}, '.', "     2.500 " + k7 + "1.235E+06"},
        RowCase{"function exactly 0.001", 0, 1, 0, {0, 0.001}, '.', "     0.000 " + k7 + "1.000E-03"},
        RowCase{"function exactly 1000000", 0, 1, 0, {0, -1000000}, '.',
                "     0.000 " + k7 + "-1.000E+06"},
        RowCase{"function just inside", 0, 1, 0, {0, 999999.5}, '.', "     0.000    999999.5000"},
        RowCase{"function exponent of three digits", 0, 1, 0, {0, 1e100}, '.',
                "     0.000 " + k7 + "1.000E+100"},
        RowCase{"function with comma", 0, 1, 0.25, {0, 0.5}, ',', "     0,250         0,5000"},
        RowCase{"function exponent with comma", 0, 1, 0.25, {0, 0}, ',',
                "     0,250 " + k7 + "0,000E+00"},
        RowCase{"function infinite", 0, 1, 0, {0, HUGE_VAL}, '.', "     0.000 " + k7 + "inf"},
        RowCase{"solution not a number", '2', 1, 0, {0, std::nan("")}, '.', "   0.000       nan"},
        // A NaN's sign bit does not show in the listings.
        RowCase{"solution negative not a number", '1', 1, 0, {0, -std::nan("")}, ',',
                "   0,000        nan"},
        RowCase{"function negative not a number", 0, 1, 0, {0, -std::nan("")}, '.',
                "     0.000 " + k7 + "nan"}),
    [](const auto& info) {
      // Builds test names the same way RowName does in the numbers tests.
      std::string s;
      for (const char* p = info.param.Name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return s;
    });

// Until the first Clear the list holds one placeholder line, "Values".
TEST(ValueRows, PlaceholderUntilTheFirstClear) {
  ValueRows rows;
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Lines(), std::vector<std::string>{"Values"});
  rows.Clear();
  EXPECT_EQ(rows.Count(), 0);
  EXPECT_TRUE(rows.Lines().empty());
}

TEST(ValueRows, NumericAndTextRowsKeepTheirOrder) {
  ValueRows rows;
  rows.Clear();
  // The numeric rows are kept as numbers and formatted only when a line is read.
  rows.AppendSolution('2', 0, {0, 1, 2}, 2);
  rows.Append("typed");
  rows.AppendSolution('2', 0.1, {0, 3, 4}, 2);
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.Line(1), "typed");
  EXPECT_EQ(rows.Line(2), "   0.100    3.0000    4.0000");
  // Indexes past either end give an empty text rather than failing.
  EXPECT_EQ(rows.Line(3), "");
  EXPECT_EQ(rows.Line(-1), "");
  const std::vector<std::string> expected = {"   0.000    1.0000    2.0000", "typed",
                                             "   0.100    3.0000    4.0000"};
  EXPECT_EQ(rows.Lines(), expected);
}

TEST(ValueRows, EditsReplaceRowsNotYetFormatted) {
  // A thousand unformatted rows are replaced whole by SetLines, and appending goes on after the
  // new lines.
  ValueRows rows;
  rows.Clear();
  for (int i = 0; i < 1000; ++i) rows.AppendSolution('1', i, {0, 1.0 * i}, 1);
  rows.SetLines({"only this"});
  EXPECT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.Lines(), std::vector<std::string>{"only this"});
  rows.AppendFunction(0, 0.5);
  EXPECT_EQ(rows.Count(), 2);
}

TEST(ValueRows, ARowKeepsTheSeparatorOfItsAppend) {
  ValueRows rows;
  rows.Clear();
  rows.SetDecimalSeparator(',');
  // Each row keeps the separator set when it was appended, and DecimalSeparator reports only the
  // current one.
  rows.AppendFunction(1, 2);
  rows.SetDecimalSeparator('.');
  rows.AppendFunction(1, 2);
  EXPECT_EQ(rows.Line(0), "     1,000         2,0000");
  EXPECT_EQ(rows.Line(1), "     1.000         2.0000");
  EXPECT_EQ(rows.DecimalSeparator(), '.');
}

// A window that shows the rows tells a replacement from rows added to it by
// the generation, even when the count comes out the same.
TEST(ValueRows, GenerationMovesOnReplacementOnly) {
  ValueRows rows;
  // The generation changes on Clear and SetLines and stays the same across appends.
  const auto start = rows.Generation();
  rows.Clear();
  const auto cleared = rows.Generation();
  EXPECT_NE(cleared, start);
  rows.AppendFunction(0, 1);
  rows.Append("typed");
  rows.AppendSolution('1', 0, {0, 1}, 1);
  EXPECT_EQ(rows.Generation(), cleared);
  rows.SetLines({"a", "b", "c"});
  EXPECT_NE(rows.Generation(), cleared);
  const auto edited = rows.Generation();
  // Clear and three appends give the same count of 3 as the SetLines, yet a new generation.
  rows.Clear();
  for (int i = 0; i < 3; ++i) rows.AppendFunction(i, i);
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_NE(rows.Generation(), edited);
}

}  // namespace
