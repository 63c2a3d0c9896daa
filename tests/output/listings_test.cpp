// The value listings without their windows: headers on screen and paper,
// the solution window's sizes, printed pages, saved text and captions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/valuerows.h"
#include "output/listings.h"

namespace {

// Only mode and equation count are set, so the header, column and window-size functions run with
// every other field at ProblemState's defaults.
ProblemState Problem(char mode, int equations) {
  ProblemState s;
  s.ProblemMode = mode;
  s.EquationCount = equations;
  return s;
}

// Screen and Printed are the whole expected header lines, and Dashes is the length of the printed
// rule under them.
struct HeaderCase {
  const char* Name;
  ListingKind Kind;
  char Mode;
  int Equations;
  std::string Screen, Printed;
  int Dashes;
};
// Lets gtest name a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.Name; }

class Headers : public ::testing::TestWithParam<HeaderCase> {};

// Both outputs come from one ProblemState, so screen and paper may space the columns differently
// while naming the same ones.
TEST_P(Headers, ScreenAndPaper) {
  const HeaderCase& c = GetParam();
  const ProblemState s = Problem(c.Mode, c.Equations);
  EXPECT_EQ(ScreenHeader(c.Kind, s), c.Screen);
  const PrintedHeader p = PrintHeader(c.Kind, s);
  EXPECT_EQ(p.Header, c.Printed);
  EXPECT_EQ(p.Rule, std::string(static_cast<std::size_t>(c.Dashes), '-'));
}

// Each name of the screen header has a column, which ends where the
// numbers of a row written for the same problem end.
TEST_P(Headers, EachNameHasAColumnEndingWithItsNumbers) {
  const HeaderCase& c = GetParam();
  const ProblemState s = Problem(c.Mode, c.Equations);
  // The column ends are checked against a row that is really formatted, not against fixed numbers,
  // so a change to either the header or the row format shows up here.
  const std::vector<int> ends = ScreenColumnEnds(c.Kind, s);
  std::istringstream names(ScreenHeader(c.Kind, s));
  std::size_t count = 0;
  // Names are counted by splitting on whitespace, which works because no column name contains a
  // blank.
  for (std::string name; names >> name;) ++count;
  EXPECT_EQ(ends.size(), count);
  // Every value after t is 2.5, so each column must end with the last zero of its number,
  // whichever slot the column shows.
  const std::string row = c.Kind == ListingKind::Function
                              ? FormatFunctionRow(1.5, 2.5, '.')
                              : FormatSolutionRow(c.Mode, 1.5, {0, 2.5, 2.5, 2.5, 2.5, 2.5},
                                                  c.Equations, '.');
  // The last column must end exactly at the row's end, with no trailing padding.
  EXPECT_EQ(static_cast<std::size_t>(ends.back()), row.size()) << row;
  // ends holds one-past-the-last positions. row[end - 1] is the column's final digit, and
  // row[end], when it exists, is the blank before the next column.
  for (int end : ends) {
    SCOPED_TRACE(end);
    EXPECT_EQ(row[end - 1], '0') << row;  // the last decimal of 1.5 or 2.5
    if (static_cast<std::size_t>(end) < row.size()) {
      EXPECT_EQ(row[end], ' ') << row;
    }
  }
}

// Blank runs used to spell the headers. Each name follows its blanks, so the widths can be read
// off as sums: on screen in mode 1, t ends at 7 + 1 = 8 and X1 at 8 + 12 + 2 = 22.
const std::string b6(6, ' '), b7(7, ' '), b9(9, ' '), b10(10, ' '), b11(11, ' '), b12(12, ' '),
    b13(13, ' ');

// On screen, t comes after 7 blanks for one or two equations and after 6 from three on. Mode '3'
// with 0 equations gives the one-equation headers. The function listing's printed rule is 35
// dashes, the same as two equations.
INSTANTIATE_TEST_SUITE_P(
    Cases, Headers,
    ::testing::Values(
        HeaderCase{"one", ListingKind::Solution, '1', 1, b7 + "t" + b12 + "X1", b9 + "t" + b11 + "X1", 24},
        HeaderCase{"two", ListingKind::Solution, '2', 2, b7 + "t" + b11 + "X1" + b9 + "X2",
                   b9 + "t" + b11 + "X1" + b11 + "X2", 35},
        HeaderCase{"three", ListingKind::Solution, '3', 3, b6 + "t" + b11 + "X1" + b9 + "X2" + b9 + "X3",
                   b9 + "t" + b11 + "X1" + b12 + "X2" + b11 + "X3", 42},
        HeaderCase{"four", ListingKind::Solution, '3', 4,
                   b6 + "t" + b11 + "X1" + b9 + "X2" + b9 + "X3" + b9 + "X4",
                   b9 + "t" + b11 + "X1" + b12 + "X2" + b11 + "X3" + b11 + "X4", 53},
        HeaderCase{"five", ListingKind::Solution, '3', 5,
                   b6 + "t" + b11 + "X1" + b9 + "X2" + b9 + "X3" + b10 + "X4" + b9 + "X5",
                   b9 + "t" + b11 + "X1" + b12 + "X2" + b11 + "X3" + b11 + "X4" + b11 + "x5", 67},
        // Pursuit lists four values and names them on paper as on screen.
        HeaderCase{"pursuit", ListingKind::Solution, '4', 4,
                   b6 + "t" + b11 + "X1" + b9 + "X2" + b9 + "X3" + b9 + "X4",
                   b9 + "t" + b11 + "X1" + b12 + "X2" + b11 + "X3" + b11 + "X4", 53},
        HeaderCase{"three to five before a count", ListingKind::Solution, '3', 0,
                   b7 + "t" + b12 + "X1", b9 + "t" + b11 + "X1", 24},
        HeaderCase{"function", ListingKind::Function, '2', 2, b11 + "t" + b13 + "Y(t)",
                   b9 + "t" + b11 + "Y(t)", 35}),
    [](const auto& info) {
      // gtest test names may not contain blanks, so each blank becomes an underscore.
      std::string n = info.param.Name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// The sizes go by the number of columns. Modes '1' and '2' share one size, and mode '4' with four
// values matches mode '3' with four equations.
TEST(SolutionWindow, SizesByTheNumberOfColumns) {
  struct Case {
    char Mode;
    int Equations;
    SolutionWindowSize Size;
  };
  // The same width argument is passed in every case, and Left is expected to be 344 in each.
  const int w = 100;
  for (const Case& c : {Case{'1', 1, {344, 250, 200, 0}}, Case{'2', 2, {344, 250, 200, 0}},
                        Case{'3', 3, {344, 430, 380, 350}}, Case{'3', 4, {344, 390, 350, 380}},
                        Case{'4', 4, {344, 390, 350, 380}}, Case{'3', 5, {344, 425, 380, 420}}}) {
    const SolutionWindowSize z = SolutionWindowPlacement(Problem(c.Mode, c.Equations), w);
    EXPECT_EQ(z.Left, c.Size.Left) << c.Mode << c.Equations;
    EXPECT_EQ(z.WindowWidth, c.Size.WindowWidth) << c.Mode << c.Equations;
    EXPECT_EQ(z.ValuesWidth, c.Size.ValuesWidth) << c.Mode << c.Equations;
    EXPECT_EQ(z.LabelWidth, c.Size.LabelWidth) << c.Mode << c.Equations;
  }
}

// Distinct row texts let the layout test check that each row appears once and in order.
std::vector<std::string> Rows(int n) {
  std::vector<std::string> rows;
  for (int i = 0; i < n; ++i) rows.push_back("row " + std::to_string(i));
  return rows;
}

// Lines 10 high on pages 200 high: the header and rule at 10 and 20, rows
// from 30; a line whose bottom would pass 200 starts the next page at 10.
TEST(PrintedPages, EveryRowOnceTheHeaderOnceNothingCut) {
  const PrintedHeader header{"head", "----"};
  const std::vector<std::string> rows = Rows(100);
  // LayOutPrint takes the line height, then the page height. Pages count from 0, so the second
  // page is 1.
  const std::vector<PrintedLine> lines = LayOutPrint(header, rows, 10, 200);
  ASSERT_EQ(lines.size(), rows.size() + 2);
  EXPECT_EQ(lines[0].Text, "head");
  EXPECT_EQ(lines[0].Y, 10);
  EXPECT_EQ(lines[1].Text, "----");
  EXPECT_EQ(lines[1].Y, 20);
  EXPECT_EQ(lines[2].Y, 30);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PrintedLine& l = lines[i + 2];
    EXPECT_EQ(l.Text, rows[i]);
    EXPECT_EQ(l.X, 10);
    // No line may reach below the page: its bottom, Y plus the line height, stays at or above 200.
    EXPECT_LE(l.Y + 10, 200) << i;
    if (i > 0) {
      const PrintedLine& before = lines[i + 1];
      // Each row either follows the one before by one line on the same page or opens the next page
      // at Y 10.
      EXPECT_TRUE((l.Page == before.Page && l.Y == before.Y + 10) ||
                  (l.Page == before.Page + 1 && l.Y == 10))
          << i;
    }
  }
  // Page 1 holds rows at 30 .. 190 (17 rows), later pages rows at 10 .. 190 (19).
  EXPECT_EQ(lines[2 + 16].Y, 190);
  // Row 17 is the first to spill. At Y 200 its bottom would be 210, past the page, so it moves to
  // page 1 at Y 10.
  EXPECT_EQ(lines[2 + 17].Page, 1);
  EXPECT_EQ(lines[2 + 17].Y, 10);
  // Page 0 holds 17 rows and each later page 19, so 17 + 4 x 19 = 93 rows fill pages 0 to 4 and
  // the last 7 go on page 5.
  EXPECT_EQ(lines.back().Page, 5);
}

TEST(PrintedPages, WithoutAHeaderTheRowsStartOneLineDown) {
  // The top margin of 10 plus one 12-high line puts the first row at 22. The rows then step by 12:
  // 22, 34, 46.
  const std::vector<PrintedLine> lines = LayOutPrint({}, Rows(3), 12, 1000);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Y, 22);
  EXPECT_EQ(lines[2].Y, 46);
}

// A page lower than one line still takes a line a page, without looping.
TEST(PrintedPages, APageTooLowForALine) {
  // Every row here would pass the page bottom wherever it starts, so each one takes a page of its
  // own, from row 0 on page 1 to row 2 on page 3.
  const std::vector<PrintedLine> lines = LayOutPrint({"h", "-"}, Rows(3), 50, 40);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].Page, 1);
  EXPECT_EQ(lines[4].Page, 3);
}

// CR LF follows every line, an empty line becomes a bare CR LF, and no lines at all give an empty
// string.
TEST(SavedListing, EveryLineEndsWithCarriageReturnAndLineFeed) {
  EXPECT_EQ(ListingFileText({"   0.000     1.0000", "", "x"}), "   0.000     1.0000\r\n\r\nx\r\n");
  EXPECT_EQ(ListingFileText({}), "");
}

// The caption keeps only the name after the last slash, behind a leading blank, the title and two
// blanks.
TEST(SavedListing, CaptionNamesTheFileWithoutItsFolder) {
  EXPECT_EQ(SavedCaption(ListingKind::Solution, "/tmp/some/where/rows.txt"),
            " Solution Values  rows.txt");
  EXPECT_EQ(SavedCaption(ListingKind::Function, "f.txt"), " Function Values  f.txt");
  EXPECT_EQ(ListingTitle(ListingKind::Solution), "Solution Values");
  EXPECT_EQ(ListingTitle(ListingKind::Function), "Function Values");
}

}  // namespace
