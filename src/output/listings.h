#pragma once
// The two value listings without their windows: the column headers on
// screen and on paper, where the solution window goes, how the lines fall
// on printed pages, the text of a saved listing and the caption after a
// save.
#include <string>
#include <vector>

#include "base/problemstate.h"

enum class ListingKind { Solution, Function };

// The header line above the rows on screen. The solution listing chooses
// it by EquationCount (pursuit: four columns).
std::string ScreenHeader(ListingKind kind, const ProblemState& s);

// Where each column of the listing's rows ends on screen, in characters
// from the start of a row (one past its last character), one for each name
// of ScreenHeader in its order. The rows' numbers are right-aligned in their
// columns, so a name that ends there stands over them.
std::vector<int> ScreenColumnEnds(ListingKind kind, const ProblemState& s);

// The header printed above the rows and the rule of dashes under it.
struct PrintedHeader {
  std::string Header;
  std::string Rule;
};
PrintedHeader PrintHeader(ListingKind kind, const ProblemState& s);

// Sizes of the solution window for the problem, w being the width of
// "000000.0000 " on the graph window's canvas. A label width of 0 leaves
// the header label as it is.
struct SolutionWindowSize {
  int Left = 344;
  int WindowWidth = 0;
  int ValuesWidth = 0;
  int LabelWidth = 0;
};
SolutionWindowSize SolutionWindowPlacement(const ProblemState& s, int w);

// Where each printed line goes, in printer pixels from the top left of the
// printable area: the header and its rule at the top of the first page, the
// rows below them, a new page whenever the next line would not fit.
struct PrintedLine {
  int Page = 0;  // 0-based
  int X = 0;
  int Y = 0;      // top of the line
  std::string Text;
};
std::vector<PrintedLine> LayOutPrint(const PrintedHeader& header,
                                     const std::vector<std::string>& rows, int lineHeight,
                                     int pageHeight);

// A saved listing: every line ended by a carriage return and a line feed.
std::string ListingFileText(const std::vector<std::string>& lines);

// The window's title and, after a save, its caption with the file's own name.
std::string ListingTitle(ListingKind kind);
std::string SavedCaption(ListingKind kind, const std::string& fileName);
