/*
 * Parses sweep axes and shard choices, numbers the runs of a grid and sets a run's values in a
 * problem. ParseSweepAxis splits NAME=FROM:TO:COUNT and checks each part. SweepGrid turns a run
 * number into one index per axis, as the digits of a mixed-radix number. SweepValue gives the
 * value at an index and ApplySweepValue writes it into a problem. ShardOf cuts the run numbers
 * into contiguous parts.
 */
#include "sweep/sweepgrid.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "base/numbers.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool ReadName(const std::string& text, SweepAxis& axis) {
  const std::string name = Lower(text);
  // "B" becomes parameter 2 and "X3" initial value 3; the name is stored lower case.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'f') {
    axis.Quantity = SweepQuantity::Parameter;
    axis.Index = name[0] - 'a' + 1;
  } else if (name.size() == 2 && name[0] == 'x' && name[1] >= '1' && name[1] <= '5') {
    axis.Quantity = SweepQuantity::Initial;
    axis.Index = name[1] - '0';
  } else if (name == "step") {
    axis.Quantity = SweepQuantity::Step;
    axis.Index = 0;
  } else {
    return false;
  }
  axis.Name = name;
  return true;
}

bool ReadEnd(const std::string& text, const char* what, double& value, std::string& error) {
  // Infinities and NaN are refused; any result other than Ok and OutOfRange is taken as text that
  // is no number.
  switch (ReadNumberText(text, value, /*nonFinite=*/false)) {
    case NumberText::Ok: return true;
    case NumberText::OutOfRange:
      error = std::string(what) + " is out of the range of a double";
      return false;
    default:
      error = std::string(what) + " is not a finite decimal number such as -2.5 or 1e-3";
      return false;
  }
}

// A whole number of at most nine digits, no sign.
bool ReadWhole(const std::string& text, std::int64_t& value) {
  // Nine digits keep the value below 10^9, so the loop cannot overflow; a sign, a space or empty
  // text fails.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool ReadCount(const std::string& text, int& count, std::string& error) {
  std::int64_t v = 0;
  // Zero is refused here, since ReadWhole accepts it.
  if (!ReadWhole(text, v) || v < 1 || v > kMaxAxisCount) {
    error = "COUNT must be a whole number from 1 to " + std::to_string(kMaxAxisCount);
    return false;
  }
  count = static_cast<int>(v);
  return true;
}

}  // namespace

std::optional<SweepAxis> ParseSweepAxis(const std::string& text, std::string& error) {
  const std::string form = "expected NAME=FROM:TO:COUNT";
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    error = form;
    return std::nullopt;
  }
  SweepAxis axis;
  if (!ReadName(text.substr(0, equals), axis)) {
    error = "NAME must be a .. f, x1 .. x5 or step";
    return std::nullopt;
  }
  std::vector<std::string> fields;
  // Splits at every colon, so "1:2" gives two fields and "1:2:3:4" four, both refused; an empty
  // field is kept and fails its own reader.
  std::size_t start = equals + 1;
  while (true) {
    const std::size_t colon = text.find(':', start);
    fields.push_back(text.substr(start, colon == std::string::npos ? colon : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (fields.size() != 3) {
    error = form;
    return std::nullopt;
  }
  if (!ReadEnd(fields[0], "FROM", axis.From, error) || !ReadEnd(fields[1], "TO", axis.To, error) ||
      !ReadCount(fields[2], axis.Count, error))
    return std::nullopt;
  if (axis.Count == 1 && axis.From != axis.To) {
    error = "a COUNT of 1 needs FROM equal to TO";
    return std::nullopt;
  }
  // Written as !(> 0) so a zero step at either end fails, and NaN with it.
  if (axis.Quantity == SweepQuantity::Step && !(axis.From > 0 && axis.To > 0)) {
    error = "the step must be positive";
    return std::nullopt;
  }
  return axis;
}

double SweepValue(const SweepAxis& axis, int i) {
  // A single-value axis, or any i at or below 0, gives From. Any i at Count - 1 or beyond gives To
  // exactly, not a rounded sum. From 0, To 1, Count 5: i = 2 gives 0.5.
  if (axis.Count < 2 || i <= 0) return axis.From;
  if (i >= axis.Count - 1) return axis.To;
  return axis.From + (axis.To - axis.From) * i / (axis.Count - 1);
}

bool SweepRunsFit(const std::vector<SweepAxis>& axes) {
  std::int64_t runs = 1;
  for (const SweepAxis& a : axes) {
    // Divides instead of multiplying, so the test cannot overflow. Two counts of 100000000 give
    // 10^16, above 2^40, and are refused at the second axis. A count below 1 is refused too.
    if (a.Count < 1 || runs > kMaxSweepRuns / a.Count) return false;
    runs *= a.Count;
  }
  return true;
}

SweepGrid::SweepGrid(std::vector<SweepAxis> axes) : axes_(std::move(axes)) {
  runs_ = 1;
  // The product is not checked here.
  for (const SweepAxis& a : axes_) runs_ *= a.Count;
}

std::vector<int> SweepGrid::Indices(std::int64_t run) const {
  std::vector<int> at(axes_.size());
  // The last axis varies fastest.
  for (std::size_t j = axes_.size(); j-- > 0;) {
    at[j] = static_cast<int>(run % axes_[j].Count);
    run /= axes_[j].Count;
  }
  return at;
}

std::vector<double> SweepGrid::Values(std::int64_t run) const {
  const std::vector<int> at = Indices(run);
  std::vector<double> values(at.size());
  for (std::size_t j = 0; j < at.size(); ++j) values[j] = SweepValue(axes_[j], at[j]);
  return values;
}

std::string SweepAxisProblem(const SweepAxis& axis, char mode, int equations) {
  if (axis.Quantity != SweepQuantity::Initial) return {};
  // Only an initial value can name a variable the problem lacks; a pursuit has four variables
  // whatever its equation count.
  const int n = mode == '4' ? 4 : equations;
  if (axis.Index <= n) return {};
  return axis.Name + " is no variable of this problem, which has x1 .. x" + std::to_string(n);
}

void ApplySweepValue(const SweepAxis& axis, double value, ProblemState& s) {
  switch (axis.Quantity) {
    case SweepQuantity::Parameter:
      s.ParamVals[axis.Index] = value;
      CopyParameters(s);
      return;
    case SweepQuantity::Initial: s.InitX[axis.Index] = value; return;
    case SweepQuantity::Step: s.StepSize = value; return;
  }
}

// 10 runs in 3 parts give [0, 3), [3, 6), [6, 10).
SweepShard ShardOf(std::int64_t runs, std::int64_t k, std::int64_t n) {
  // runs * k < 2^40 * 2^20: no overflow.
  return {runs * (k - 1) / n, runs * k / n};
}

std::optional<ShardChoice> ParseShard(const std::string& text, std::string& error) {
  const std::size_t slash = text.find('/');
  ShardChoice c;
  // A second slash, a sign or more than nine digits fails ReadWhole.
  if (slash == std::string::npos || !ReadWhole(text.substr(0, slash), c.K) ||
      !ReadWhole(text.substr(slash + 1), c.N)) {
    error = "expected K/N, whole numbers such as 2/8";
    return std::nullopt;
  }
  if (c.N < 1 || c.N > kMaxShards) {
    error = "N must be from 1 to " + std::to_string(kMaxShards);
    return std::nullopt;
  }
  if (c.K < 1 || c.K > c.N) {
    error = "K must be from 1 to N";
    return std::nullopt;
  }
  return c;
}
