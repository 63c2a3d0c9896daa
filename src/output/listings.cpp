#include "output/listings.h"

#include <algorithm>

namespace {

// The number of value columns after t: 1 .. 5 (a problem with none yet
// lists t and x1, as its rows do).
int Columns(const ProblemState& s) { return std::clamp(s.EquationCount, 1, 5); }

constexpr const char* kScreenHeaders[6] = {
    nullptr,
    "       t            X1",
    "       t           X1         X2",
    "      t           X1         X2         X3",
    "      t           X1         X2         X3         X4",
    "      t           X1         X2         X3          X4         X5",
};
constexpr const char* kFunctionScreenHeader = "           t             Y(t)";

struct PaperHeader {
  const char* Header;
  int Dashes;
};
constexpr PaperHeader kPaperHeaders[6] = {
    {nullptr, 0},
    {"         t           X1", 24},
    {"         t           X1           X2", 35},
    {"         t           X1            X2           X3", 42},
    {"         t           X1            X2           X3           X4", 53},
    {"         t           X1            X2           X3           X4           x5", 67},
};
constexpr PaperHeader kFunctionPaperHeader = {"         t           Y(t)", 35};

constexpr int kMargin = 10;

}  // namespace

std::string ScreenHeader(ListingKind kind, const ProblemState& s) {
  if (kind == ListingKind::Function) return kFunctionScreenHeader;
  return kScreenHeaders[Columns(s)];
}

// The rows' widths as FormatSolutionRow and FormatFunctionRow write them:
// t in 8 characters and each x in 10 (a blank between them for one
// equation); t in 10, a blank and Y(t) in 14.
std::vector<int> ScreenColumnEnds(ListingKind kind, const ProblemState& s) {
  if (kind == ListingKind::Function) return {10, 25};
  if (s.ProblemMode == '1') return {8, 19};
  std::vector<int> ends{8};
  for (int k = 1; k <= Columns(s); ++k) ends.push_back(8 + 10 * k);
  return ends;
}

// Pursuit prints the four-column header of its screen too: without it the
// printed columns would have no names.
PrintedHeader PrintHeader(ListingKind kind, const ProblemState& s) {
  const PaperHeader& p = kind == ListingKind::Function ? kFunctionPaperHeader
                                                      : kPaperHeaders[Columns(s)];
  return {p.Header, std::string(static_cast<std::size_t>(p.Dashes), '-')};
}

SolutionWindowSize SolutionWindowPlacement(const ProblemState& s, int w) {
  switch (Columns(s)) {
    case 1:
    case 2:
      return {344, 2 * w + 50, 2 * w, 0};
    case 3:
      return {344, 430, 380, 3 * w + 50};
    case 4:
      return {344, 4 * w - 10, 3 * w + 50, 380};
    default:
      return {344, 4 * w + 25, 4 * w - 20, 420};
  }
}

std::vector<PrintedLine> LayOutPrint(const PrintedHeader& header,
                                     const std::vector<std::string>& rows, int lineHeight,
                                     int pageHeight) {
  std::vector<PrintedLine> out;
  int page = 0, y = kMargin;
  bool pageEmpty = true;
  if (!header.Header.empty()) {
    out.push_back({page, kMargin, y, header.Header});
    y += lineHeight;
    out.push_back({page, kMargin, y, header.Rule});
    pageEmpty = false;
  }
  for (const std::string& row : rows) {
    y += lineHeight;
    // A line that would reach past the printable height goes to a new
    // page, so the last line of a page is never cut.
    if (y + lineHeight > pageHeight && !pageEmpty) {
      ++page;
      y = kMargin;
    }
    out.push_back({page, kMargin, y, row});
    pageEmpty = false;
  }
  return out;
}

std::string ListingFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string ListingTitle(ListingKind kind) {
  return kind == ListingKind::Solution ? "Solution Values" : "Function Values";
}

std::string SavedCaption(ListingKind kind, const std::string& fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string own = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  return " " + ListingTitle(kind) + "  " + own;
}
