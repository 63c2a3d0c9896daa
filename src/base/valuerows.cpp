#include "base/valuerows.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace {

// The listings print a NaN as nan whatever its sign bit says.
double Listed(double v) { return std::isnan(v) ? std::fabs(v) : v; }

std::string Fixed(double v, int width, int decimals, char separator = '.') {
  return FixedText(Listed(v), width, decimals, separator);
}

}  // namespace

std::string FormatSolutionRow(char mode, double t, const std::array<double, 6>& x, int n,
                              char separator) {
  if (mode == '1') return Fixed(t, 8, 3, separator) + ' ' + Fixed(x[1], 10, 4, separator);
  n = std::clamp(n, 1, 5);
  std::string s = Fixed(t, 8, 3);
  for (int k = 1; k <= n; ++k) s += Fixed(x[k], 10, 4);
  return s;
}

std::string FormatFunctionRow(double t, double y, char separator) {
  const double a = std::fabs(y);
  std::string s = Fixed(t, 10, 3, separator) + ' ';
  if (a > 0.001 && a < 1000000) return s + Fixed(y, 14, 4, separator);
  return s + "       " + ExponentText(Listed(y), separator);
}

void ValueRows::Clear() {
  lines_.clear();
  pending_.clear();
  ++generation_;
}

const std::vector<std::string>& ValueRows::Lines() const {
  Flush();
  return lines_;
}

std::string ValueRows::Line(int i) const {
  if (i < 0) return {};
  const auto k = static_cast<std::size_t>(i);
  if (k < lines_.size()) return lines_[k];
  if (k - lines_.size() < pending_.size()) return Format(pending_[k - lines_.size()]);
  return {};
}

void ValueRows::SetLines(std::vector<std::string> lines) {
  pending_.clear();
  lines_ = std::move(lines);
  ++generation_;
}

void ValueRows::Append(std::string line) {
  Flush();
  lines_.push_back(std::move(line));
}

// Rows are filled where they lie: one built aside and copied in would be
// read back in wide pieces right after being written in narrow ones, and
// that waits for the stores; a run appends one per step.
void ValueRows::AppendSolution(char mode, double t, const std::array<double, 6>& x, int n) {
  NumericRow& row = pending_.emplace_back();
  row.T = t;
  row.Mode = mode == 0 ? ' ' : mode;  // 0 marks function rows
  row.Separator = separator_;
  row.N = static_cast<std::uint8_t>(std::clamp(n, 1, 5));
  for (int k = 1; k <= 5; ++k) row.X[k - 1] = x[k];
}

void ValueRows::AppendFunction(double t, double y) {
  NumericRow& row = pending_.emplace_back();
  row.T = t;
  row.X[0] = y;
  row.Mode = 0;
  row.Separator = separator_;
  row.N = 1;
}

std::string ValueRows::Format(const NumericRow& row) {
  if (row.Mode == 0) return FormatFunctionRow(row.T, row.X[0], row.Separator);
  std::array<double, 6> x{};
  for (int k = 1; k <= 5; ++k) x[k] = row.X[k - 1];
  return FormatSolutionRow(row.Mode, row.T, x, row.N, row.Separator);
}

void ValueRows::Flush() const {
  if (pending_.empty()) return;
  lines_.reserve(lines_.size() + pending_.size());
  for (const NumericRow& row : pending_) lines_.push_back(Format(row));
  pending_.clear();
}
