/*
 * Reads the list of reports, reduces a run's stored rows to the numbers a sweep reports and writes
 * them as CSV. The store is read with rows from 1, t in column 1 and x1 .. x5 in columns 2 .. 6.
 * SummariseRows takes extremes and means, and periods through RowPeriod. RowAttractor classes the
 * tail of the rows. SweepHeader and AppendSweepRow must be given the same reports and n, or the
 * fields of a row will not line up with the header.
 */
#include "sweep/sweepreport.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

std::optional<std::vector<SweepReport>> ParseSweepReports(const std::string& text,
                                                          std::string& error) {
  std::vector<SweepReport> reports;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // A trailing comma or ",," leaves an empty name, which is refused.
    const std::string name = text.substr(start, comma == std::string::npos ? comma : comma - start);
    const auto known = std::find_if(kSweepReportNames.begin(), kSweepReportNames.end(),
                                    [&name](const char* n) { return name == n; });
    if (known == kSweepReportNames.end()) {
      error = (name.empty() ? std::string("an empty name") : "unknown report '" + name + "'") +
              ": expected final, min, max, mean, period, stop or attractor, separated by commas";
      return std::nullopt;
    }
    // The position in kSweepReportNames is the enum value, so the two must list the reports in the
    // same order.
    const auto report = static_cast<SweepReport>(known - kSweepReportNames.begin());
    if (std::find(reports.begin(), reports.end(), report) != reports.end()) {
      error = "'" + name + "' is asked for twice";
      return std::nullopt;
    }
    reports.push_back(report);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return reports;
}

namespace {

// The upward crossings of a variable's mean over rows from .. to, and the
// greatest value between each crossing and the next.
struct Crossings {
  bool AtRest = true;
  std::vector<double> Times, Peaks;
};

Crossings FindCrossings(const SolutionStore& store, int from, int to, int column) {
  Crossings c;
  // At most two rows give no crossings and count as at rest.
  if (to - from < 2) return c;
  double lo = store(from, column), hi = lo, sum = 0;
  for (int i = from; i <= to; ++i) {
    const double v = store(i, column);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    sum += v;
  }
  const double mean = sum / (to - from + 1);
  const double range = hi - lo;
  // Written as !(>) so a NaN range also counts as at rest.
  if (!(range > 1e-9 * std::max(1.0, std::fabs(mean)))) return c;
  c.AtRest = false;
  // A range of 2 around mean 0 puts rearm at -0.02. After a crossing the variable must drop below
  // -0.02 before the next upward crossing counts.
  const double rearm = mean - 0.01 * range;
  bool armed = false;
  double peak = 0;
  for (int i = from; i < to; ++i) {
    const double x0 = store(i, column), x1 = store(i + 1, column);
    peak = std::max(peak, x1);
    if (x0 < rearm) armed = true;
    if (!armed || !(x0 < mean && x1 >= mean)) continue;
    const double t0 = store(i, 1), t1 = store(i + 1, 1);
    // Peaks are pushed only from the second crossing on, so each covers the span between two
    // crossings and Peaks holds one entry fewer than Times.
    if (!c.Times.empty()) c.Peaks.push_back(peak);
    // x0 = -1 at t 2 and x1 = 1 at t 3 with mean 0 put the crossing at t 2.5.
    c.Times.push_back(t0 + (mean - x0) / (x1 - x0) * (t1 - t0));
    peak = x1;
    armed = x1 < rearm;
  }
  return c;
}

// The second half of rows from .. to.
int SecondHalf(int from, int to) { return from + (to - from + 1) / 2; }

}  // namespace

std::optional<double> RowPeriod(const SolutionStore& store, int from, int to, int column) {
  const Crossings c = FindCrossings(store, SecondHalf(from, to), to, column);
  if (c.Times.size() < 2) return std::nullopt;
  // Crossings at 1, 3.1 and 5 give (5 - 1) / 2 = 2.
  return (c.Times.back() - c.Times.front()) / static_cast<double>(c.Times.size() - 1);
}

const char* RowAttractor(const SolutionStore& store, int rows, int n) {
  rows = std::clamp(rows, 1, SolutionStore::Rows);
  n = std::clamp(n, 0, 5);
  // 100 rows test rows 90 .. 100, and 5 rows test 4 .. 5; a single row leaves tail 0 and is
  // undecided.
  const int tail = rows - std::max(rows / 10, 1);
  if (tail < 1) return "undecided";
  bool rest = true;
  // With n 0 the loop does not run and the rows count as rest.
  for (int k = 1; k <= n && rest; ++k) {
    double lo = store(tail, k + 1), hi = lo;
    for (int i = tail; i <= rows; ++i) {
      lo = std::min(lo, store(i, k + 1));
      hi = std::max(hi, store(i, k + 1));
    }
    rest = hi - lo <= 1e-6 * std::max(1.0, std::fabs(store(rows, k + 1)));
  }
  if (rest) return "rest";
  const int from = SecondHalf(1, rows);
  bool anyMoves = false;
  for (int k = 1; k <= n; ++k) {
    const Crossings c = FindCrossings(store, from, rows, k + 1);
    // A variable still over the half does not block "periodic"; only the moving ones must cross
    // regularly.
    if (c.AtRest) continue;
    anyMoves = true;
    if (c.Times.size() < 3) return "undecided";
    double lo = store(from, k + 1), hi = lo;
    for (int i = from; i <= rows; ++i) {
      lo = std::min(lo, store(i, k + 1));
      hi = std::max(hi, store(i, k + 1));
    }
    double dMin = INFINITY, dMax = -INFINITY;
    for (std::size_t i = 1; i < c.Times.size(); ++i) {
      const double d = c.Times[i] - c.Times[i - 1];
      dMin = std::min(dMin, d);
      dMax = std::max(dMax, d);
    }
    const auto [pMin, pMax] = std::minmax_element(c.Peaks.begin(), c.Peaks.end());
    // Gaps of 2.00 and 2.01 pass, while 2.00 and 2.05 fail. Three or more crossings leave at least
    // two peaks to compare.
    if (dMax - dMin > 0.01 * dMax || *pMax - *pMin > 0.01 * (hi - lo)) return "undecided";
  }
  return anyMoves ? "periodic" : "undecided";
}

RunSummary SummariseRows(const SolutionStore& store, int rows, int n) {
  RunSummary s;
  s.N = std::clamp(n, 0, 5);
  s.Rows = std::clamp(rows, 1, SolutionStore::Rows);
  // Row entry 0 is t, entry k is xk.
  const auto& last = store.Row(s.Rows);
  s.FinalT = last[0];
  for (int k = 1; k <= s.N; ++k) {
    const int col = k + 1;
    double lo = store(1, col), hi = lo, sum = 0;
    for (int i = 1; i <= s.Rows; ++i) {
      const double v = store(i, col);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
    }
    s.Final[k] = last[k];
    s.Min[k] = lo;
    s.Max[k] = hi;
    s.Mean[k] = sum / s.Rows;
    // RowPeriod itself drops the first half of rows 1 .. Rows.
    s.Period[k] = RowPeriod(store, 1, s.Rows, col);
  }
  return s;
}

namespace {

void Columns(std::string& out, const char* prefix, int n, bool withT) {
  if (withT) out += std::string(",") + prefix + "_t";
  for (int k = 1; k <= n; ++k) out += std::string(",") + prefix + "_x" + std::to_string(k);
}

void Number(std::string& out, double v) {
  char text[kRoundTripChars];
  // Every field starts with a comma; the caller removes the first one.
  out += ',';
  out.append(text, WriteRoundTrip(v, text));
}

void Numbers(std::string& out, const Vec5& v, int n) {
  for (int k = 1; k <= n; ++k) Number(out, v[k]);
}

}  // namespace

std::string SweepHeader(const std::vector<std::string>& axisNames,
                        const std::vector<SweepReport>& reports, int n) {
  std::string out;
  for (const std::string& name : axisNames) out += "," + name;
  for (const SweepReport r : reports) {
    const char* name = kSweepReportNames[static_cast<std::size_t>(r)];
    switch (r) {
      case SweepReport::Final: Columns(out, name, n, true); break;
      case SweepReport::Min:
      case SweepReport::Max:
      case SweepReport::Mean:
      case SweepReport::Period: Columns(out, name, n, false); break;
      case SweepReport::Stop:
      case SweepReport::Attractor: out += std::string(",") + name; break;
    }
  }
  // With no axes and no reports, out is empty, nothing is erased and the header is only a newline.
  out.erase(0, 1);  // the first comma
  out += '\n';
  return out;
}

void AppendSweepRow(std::string& out, const std::vector<double>& values,
                    const std::vector<SweepReport>& reports, const RunSummary& s) {
  const std::size_t begin = out.size();
  for (const double v : values) Number(out, v);
  for (const SweepReport r : reports) {
    switch (r) {
      case SweepReport::Final:
        Number(out, s.FinalT);
        Numbers(out, s.Final, s.N);
        break;
      case SweepReport::Min: Numbers(out, s.Min, s.N); break;
      case SweepReport::Max: Numbers(out, s.Max, s.N); break;
      case SweepReport::Mean: Numbers(out, s.Mean, s.N); break;
      case SweepReport::Period:
        for (int k = 1; k <= s.N; ++k) {
          // A missing period writes only its comma, which leaves an empty field.
          if (s.Period[k]) Number(out, *s.Period[k]);
          else out += ',';
        }
        break;
      case SweepReport::Stop: out += "," + s.Stop; break;
      case SweepReport::Attractor: out += "," + s.Attractor; break;
    }
  }
  // Checks the size so that a row with no fields erases nothing, and only this row's text loses
  // its comma, not what out held before.
  if (out.size() > begin) out.erase(begin, 1);  // the first comma
  out += '\n';
}
