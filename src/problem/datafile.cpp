/*
 * Reads a text table of t and up to five variables into a DataTable, and writes one back out as
 * text. ReadDataTable first rejects oversized or binary input. It then walks the text line by
 * line, removes everything from '#' on, skips blank lines, and lets the first non-blank line
 * choose the separator and the column layout, either from a header or by position. Each later
 * line, and the first line too when it holds numbers, becomes a row, checked for cell count, row
 * limit, finite numbers and a t that never decreases. DataTableText writes a comma-separated
 * header and rows, with NA for missing values, in a form ReadDataTable reads back.
 */
#include "problem/datafile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

#include "base/numbers.h"

namespace {

// Carriage returns are trimmed as well, so lines from CRLF text lose their trailing '\r'.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A cell shown in a message: short, and without control characters.
std::string Shown(std::string_view cell) {
  std::string out;
  // At most 40 characters are kept, with control characters shown as '?'. A 50-character cell
  // shows its first 40 followed by "...".
  for (char c : cell.substr(0, 40)) out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  if (cell.size() > 40) out += "...";
  return "'" + out + "'";
}

std::vector<std::string_view> Cells(std::string_view line, char separator) {
  std::vector<std::string_view> cells;
  // With blank separation, runs of spaces and tabs count as one, and leading or trailing blanks
  // give no empty cells: "1  2\t3" gives three cells.
  if (separator == ' ') {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      if (i == line.size()) break;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      cells.push_back(line.substr(start, i - start));
    }
    return cells;
  }
  // With any other separator, every separator ends a cell: "1;;3" gives three cells with an empty
  // middle one, which counts as missing, and a trailing ';' gives an empty last cell.
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = line.find(separator, start);
    cells.push_back(Trimmed(line.substr(start, at == std::string_view::npos ? line.npos : at - start)));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return cells;
}

char SeparatorOf(std::string_view line) {
  // Semicolon wins over tab and comma, so "0;1,5" is split on ';' and its comma can serve as a
  // decimal comma.
  if (line.find(';') != line.npos) return ';';
  if (line.find('\t') != line.npos) return '\t';
  if (line.find(',') != line.npos) return ',';
  return ' ';
}

// The shortest text that reads back as the same double.
std::string Shortest(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Matched without regard to case, so "NA", "na" and "Na" all mean missing.
bool Missing(std::string_view cell) { return cell.empty() || Lower(cell) == "na"; }

// A cell as a finite number (a decimal comma as a point when allowed).
bool CellNumber(std::string_view cell, bool decimalComma, double& value) {
  std::string text(cell);
  if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
  return ReadNumberText(text, value, /*nonFinite=*/false) == NumberText::Ok;
}

}  // namespace

std::optional<DataTable> ReadDataTable(std::string_view text, ProblemFileError& error) {
  // The size limit is checked before anything else is read.
  if (text.size() > kDataFileMaxBytes) {
    error = {0, "the file is larger than " + std::to_string(kDataFileMaxBytes / 1024) + " KB"};
    return std::nullopt;
  }
  if (text.find('\0') != text.npos) {
    error = {0, "the file is not text"};
    return std::nullopt;
  }
  DataTable table;
  char separator = 0;
  bool decimalComma = false;
  std::vector<int> columns;  // the variable of each column: 0 for t, k for xk
  int lineNo = 0;
  std::size_t pos = 0;
  // Using <= lets a last line with no newline be read; the loop ends through the breaks when end
  // reaches the text's size.
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // The comment is cut before trimming, so a line holding only a comment becomes blank and is
    // skipped.
    if (const std::size_t hash = line.find('#'); hash != line.npos) line = line.substr(0, hash);
    line = Trimmed(line);
    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    const auto fail = [&](std::string reason) {
      error = {lineNo, std::move(reason)};
      return std::nullopt;
    };
    if (separator == 0) {
      separator = SeparatorOf(line);
      // A decimal comma is allowed unless the comma is itself the separator.
      decimalComma = separator != ',';
      const std::vector<std::string_view> cells = Cells(line, separator);
      if (cells.size() < 2) return fail("a table needs t and at least one variable");
      if (cells.size() > 6) return fail("a table has at most six columns: t and x1 .. x5");
      // The line is a header if any cell is neither missing nor a number. "t;x1" is a header;
      // "0;1" is not, and falls through to be read as the first row.
      bool header = false;
      for (std::string_view c : cells) {
        double v = 0;
        if (!Missing(c) && !CellNumber(c, decimalComma, v)) header = true;
      }
      if (header) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
          const std::string name = Lower(cells[i]);
          int k = -1;
          if (name == "t") k = 0;
          else if (name.size() == 2 && name[0] == 'x' && name[1] >= '1' && name[1] <= '5')
            k = name[1] - '0';
          if (k < 0) return fail("unknown column " + Shown(cells[i]) + ": the columns are t, x1 .. x5");
          // Rejects t in any position but the first, and any other name in the first position.
          if ((k == 0) != (i == 0)) return fail("t is the first column, and only the first");
          if (std::find(columns.begin(), columns.end(), k) != columns.end())
            return fail("column " + Shown(cells[i]) + " appears twice");
          columns.push_back(k);
        }
        // Has[0] stays false: only variable columns are flagged.
        for (int k : columns) table.Has[k] = k > 0;
        continue;
      }
      // Without a header, columns are taken in order: three cells mean t, x1, x2.
      for (std::size_t i = 0; i < cells.size(); ++i) {
        columns.push_back(static_cast<int>(i));
        table.Has[i] = i > 0;
      }
    }
    const std::vector<std::string_view> cells = Cells(line, separator);
    if (cells.size() != columns.size())
      return fail(std::to_string(cells.size()) + (cells.size() == 1 ? " cell" : " cells") +
                  ", but the table has " + std::to_string(columns.size()) + " columns");
    // Checked before the row is added, so the table holds at most kDataMaxRows rows.
    if (table.Rows() == kDataMaxRows)
      return fail("a table has at most " + std::to_string(kDataMaxRows) + " rows");
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int k = columns[i];
      // NaN marks a missing variable cell; a missing t is rejected instead.
      double v = std::numeric_limits<double>::quiet_NaN();
      if (Missing(cells[i])) {
        if (k == 0) return fail("t is missing");
      } else if (!CellNumber(cells[i], decimalComma, v)) {
        return fail(Shown(cells[i]) + " is not a finite number");
      }
      if (k == 0) {
        // Equal t values pass; only a decrease is rejected.
        if (!table.T.empty() && v < table.T.back()) return fail("t decreases");
        table.T.push_back(v);
      } else {
        table.X[k].push_back(v);
      }
    }
    if (end == text.size()) break;
  }
  // The error names the last line counted, since no single line is at fault.
  if (table.Empty()) {
    error = {lineNo, "the table has no rows"};
    return std::nullopt;
  }
  return table;
}

std::string DataTableText(const DataTable& table) {
  // The output is always comma-separated, so numbers are written with a decimal point, which
  // matches how ReadDataTable reads a comma-separated table.
  std::string out = "t";
  for (int k = 1; k <= 5; ++k)
    if (table.Has[k]) out += ",x" + std::to_string(k);
  out += '\n';
  for (int r = 0; r < table.Rows(); ++r) {
    out += Shortest(table.T[r]);
    for (int k = 1; k <= 5; ++k) {
      if (!table.Has[k]) continue;
      const double v = table.X[k][r];
      out += ',';
      // NaN is written as NA, which ReadDataTable reads back as missing.
      out += std::isnan(v) ? std::string("NA") : Shortest(v);
    }
    out += '\n';
  }
  return out;
}
