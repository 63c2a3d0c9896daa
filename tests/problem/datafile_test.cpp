// Text tables of measured data: what reads, what is refused with which
// line and reason, and the round trip through the table's own text.
#include "problem/datafile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Missing cells in the expected columns; because NaN never equals NaN, columns holding it are
// compared with SameCells and not with ==.
constexpr double NA = std::numeric_limits<double>::quiet_NaN();

// One table that must read, with the t column and the x columns the reader is expected to produce.
struct Good {
  const char* Name;
  std::string Text;
  std::vector<double> T;
  // Index 0 is always left empty, so {{}, {2}, {}, {1}} expects x1 = {2} and x3 = {1}, with x2
  // absent.
  std::vector<std::vector<double>> X;  // X[k] for xk; empty or absent: no such column
};

// Equal as doubles, NaN to NaN.
bool SameCells(const std::vector<double>& a, const std::vector<double>& b) {
  // Sizes are compared first so that the loop below never indexes past the end of b.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
  return true;
}

TEST(DataFile, GoodTablesRead) {
  // Headers are matched case-insensitively ("T;X1"), and a decimal comma reads as a point when
  // semicolons separate cells: "0,5;1,25" gives t 0.5 and x1 1.25. Without a header, columns map
  // to t, x1, x2 in order, and "1e2" gives t 100.
  const Good cases[] = {
      {"commas with a header", "t,x1,x2\n0,30,4\n1,47.2,6.1\n", {0, 1}, {{}, {30, 47.2}, {4, 6.1}}},
      {"no header: columns in order", "0 1.5\n2 2.5\n", {0, 2}, {{}, {1.5, 2.5}}},
      {"a header naming some variables", "t;x3;x1\n0;1;2\n", {0}, {{}, {2}, {}, {1}}},
      {"semicolons and decimal commas", "T;X1\n0,5;1,25\n1;2\n", {0.5, 1}, {{}, {1.25, 2}}},
      {"tabs, comments, blank lines, CR LF",
       "# pelts\r\n\r\nt\tx1\r\n0\t1 # first\r\n\r\n1\t2\r\n", {0, 1}, {{}, {1, 2}}},
      {"missing cells: empty and NA", "t,x1,x2\n0,,3\n1,NA,na\n2,5,\n", {0, 1, 2},
       {{}, {NA, NA, 5}, {3, NA, NA}}},
      {"blanks in runs, exponents, signs", "  0   -1e-3\n  1e2   +4\n", {0, 100}, {{}, {-1e-3, 4}}},
      {"equal t (repeated measurements)", "0,1\n0,2\n", {0, 0}, {{}, {1, 2}}},
      {"no final newline", "t,x1\n0,1", {0}, {{}, {1}}},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.Name);
    ProblemFileError error;
    const std::optional<DataTable> table = ReadDataTable(c.Text, error);
    ASSERT_TRUE(table) << error.Line << ": " << error.Reason;
    EXPECT_EQ(table->T, c.T);
    // Checks x1 to x5. A k at or past c.X.size() counts as an absent column, so short X vectors
    // need no padding.
    for (std::size_t k = 1; k <= 5; ++k) {
      const bool has = k < c.X.size() && !c.X[k].empty();
      EXPECT_EQ(table->Has[k], has) << "x" << k;
      if (has) {
        EXPECT_TRUE(SameCells(table->X[k], c.X[k])) << "x" << k;
      }
    }
  }
}

TEST(DataFile, BadTablesAreRefusedWithLineAndReason) {
  const struct {
    std::string Text;
    int Line;
    const char* Says;
  } cases[] = {
      {"", 1, "no rows"},
      {"# only a comment\n\n", 3, "no rows"},
      {"t,x1\n", 2, "no rows"},
      {"5\n", 1, "at least one variable"},
      {"0,1,2,3,4,5,6\n", 1, "at most six columns"},
      {"t,y\n0,1\n", 1, "unknown column 'y'"},
      {"x1,t\n0,1\n", 1, "t is the first column"},
      {"t,x1,x1\n0,1,2\n", 1, "appears twice"},
      {"t,x1\n0,1\n1\n", 3, "1 cell, but the table has 2 columns"},
      {"t,x1\n0,1\n1,2,3\n", 3, "3 cells"},
      {"t,x1\nNA,1\n", 2, "t is missing"},
      {"t,x1\n0,abc\n", 2, "'abc' is not a finite number"},
      {"t,x1\n0,inf\n", 2, "not a finite number"},
      {"t,x1\n0,1e999\n", 2, "not a finite number"},
      {"t,x1\n0,1\n1,1\n0.5,2\n", 4, "t decreases"},
      {"t,x1\n0,1,5\n", 2, "3 cells"},  // a decimal comma where commas separate
      {std::string("t,x1\n0,1\0", 9), 0, "not text"},
      {std::string(kDataFileMaxBytes + 1, '1'), 0, "larger than"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.substr(0, 40));
    ProblemFileError error;
    EXPECT_FALSE(ReadDataTable(c.Text, error));
    EXPECT_EQ(error.Line, c.Line);
    EXPECT_NE(error.Reason.find(c.Says), std::string::npos) << error.Reason;
  }
  std::string many = "t,x1\n";
  // Writes kDataMaxRows + 1 rows after the header. Row i stands on line i + 2, so the first row
  // over the limit (i = kDataMaxRows) is on line kDataMaxRows + 2.
  for (int i = 0; i <= kDataMaxRows; ++i) many += std::to_string(i) + ",1\n";
  ProblemFileError error;
  EXPECT_FALSE(ReadDataTable(many, error));
  EXPECT_EQ(error.Line, kDataMaxRows + 2);
}

TEST(DataFile, TheTablesTextReadsBackToTheSameDoubles) {
  DataTable t;
  t.T = {0, 1e-300, 0.1, 1.0 / 3};
  t.Has[2] = t.Has[4] = true;
  t.X[2] = {1, NA, -2.5e17, 0.1 + 0.2};
  t.X[4] = {NA, 5, 6, 7};
  const std::string text = DataTableText(t);
  // The header names only the columns marked in Has, in order (t, x2, x4), and 0 is written as a
  // bare "0".
  EXPECT_EQ(text.substr(0, 9), "t,x2,x4\n0");
  ProblemFileError error;
  const std::optional<DataTable> back = ReadDataTable(text, error);
  ASSERT_TRUE(back) << error.Reason;
  EXPECT_EQ(back->T, t.T);
  EXPECT_EQ(back->Has, t.Has);
  EXPECT_TRUE(SameCells(back->X[2], t.X[2]));
  EXPECT_TRUE(SameCells(back->X[4], t.X[4]));
  // Cells counts only the x cells that are present: x2 has 3 of 4 and x4 has 3 of 4, giving 6.
  EXPECT_EQ(back->Cells(), 6);
}

}  // namespace
