#pragma once
// The solution rows and the function rows: the text lines that runs and the
// Y(t) drawing append to and the listing windows show, print and save.
//
// A run appends thousands of rows that nobody may ever look at, so numeric
// rows are kept as numbers and turned into text only when a line is read;
// the text is the same as if it had been written at once (each row keeps the
// decimal separator in force when it was appended). Text set by the user
// (SetLines, Append) replaces or joins them as plain lines.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ValueRows {
 public:
  ValueRows() : lines_{"Values"} {}

  void Clear();
  int Count() const { return static_cast<int>(lines_.size() + pending_.size()); }
  // Every line, formatting pending rows first.
  const std::vector<std::string>& Lines() const;
  // Line i (0-based) without formatting the others; empty when out of range.
  std::string Line(int i) const;
  // What the user left in a listing window after editing it.
  void SetLines(std::vector<std::string> lines);
  void Append(std::string line);
  // Moves on whenever the lines are replaced rather than added to (Clear,
  // SetLines): a window showing them that still sees its generation only
  // needs the lines after those it shows.
  std::uint64_t Generation() const { return generation_; }

  // A solution row: t and x[1] .. x[n] (x[0] unused) in problem mode `mode`.
  void AppendSolution(char mode, double t, const std::array<double, 6>& x, int n);
  // A function row: t and Y(t).
  void AppendFunction(double t, double y);

  // The decimal separator of the user's number settings, used by the rows
  // in the general format (one-equation solution rows, function rows).
  void SetDecimalSeparator(char separator) { separator_ = separator; }
  char DecimalSeparator() const { return separator_; }

 private:
  struct NumericRow {
    double T;
    double X[5];
    char Mode;       // problem mode, or 0 for a function row (X[0] is Y(t))
    char Separator;
    std::uint8_t N;  // number of x values
  };
  static std::string Format(const NumericRow& row);
  void Flush() const;

  mutable std::vector<std::string> lines_;
  mutable std::vector<NumericRow> pending_;  // rows after lines_, not yet text
  char separator_ = '.';
  std::uint64_t generation_ = 0;
};

// The row texts. `separator` is the decimal separator of the general format.
std::string FormatSolutionRow(char mode, double t, const std::array<double, 6>& x, int n,
                              char separator);
std::string FormatFunctionRow(double t, double y, char separator);

