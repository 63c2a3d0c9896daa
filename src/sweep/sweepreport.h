#pragma once
// What a sweep reports of each run, and the CSV rows it writes. Every
// statistic is taken over the rows the run stored (the forward pass when
// there is a backward one too), one row per step from the start, so a run
// that stopped early reports what it computed before it stopped.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/solutionstore.h"
#include "base/valuetypes.h"

enum class SweepReport {
  Final,      // final_t, final_x1 ..: the last row stored
  Min,        // min_x1 ..: the least value of each variable over the rows
  Max,        // max_x1 ..: the greatest
  Mean,       // mean_x1 ..: the mean over the rows (equally spaced in t)
  Period,     // period_x1 ..: see RowPeriod; empty where there is none
  Stop,       // stop: why the run ended (see the words in sweep.h)
  Attractor,  // attractor: what the run settled on (see sweep.h)
};

// The names --report takes, in the order of SweepReport.
inline constexpr std::array<const char*, 7> kSweepReportNames = {
    "final", "min", "max", "mean", "period", "stop", "attractor"};

// Reads a comma-separated list of report names, each at most once. On a
// fault returns nothing and says why in error.
std::optional<std::vector<SweepReport>> ParseSweepReports(const std::string& text,
                                                          std::string& error);

// What a run computed, reduced to the reports.
struct RunSummary {
  int N = 0;     // variables x1 .. xN
  int Rows = 0;  // rows stored, the start included
  double FinalT = 0;
  Vec5 Final{}, Min{}, Max{}, Mean{};
  std::array<std::optional<double>, 6> Period{};
  std::string Stop;
  std::string Attractor;
};

// Final, Min, Max, Mean and Period of rows 1 .. rows of the store, whose
// columns are t, x1 .. x5; n variables count.
RunSummary SummariseRows(const SolutionStore& store, int rows, int n);

// The period of one variable from rows `from` .. `to` (t in column 1, the
// variable in `column`): the mean time between its upward crossings of its
// mean over the second half of those rows, the first half being left to
// transients. A crossing lies between two rows, found by linear
// interpolation; after one, the variable must fall below the mean by 1 %
// of its range over the half before another counts, so that jitter near
// the mean counts once. None with fewer than two crossings, or when the
// variable's range over the half is at most 1e-9 * max(1, |mean|) (it is
// at rest).
std::optional<double> RowPeriod(const SolutionStore& store, int from, int to, int column);

// What rows 1 .. rows settle on, as the attractor report says it:
// "rest" when over the last tenth of the rows every variable stays within
// 1e-6 * max(1, |its last value|); "periodic" when, over the second half
// of the rows, every variable that moves (see RowPeriod) crosses its mean
// upward at least three times, the times between crossings agree within
// 1 % and the greatest values between them within 1 % of the variable's
// range; "undecided" otherwise (chaos, a slow transient, too short a run).
// A run that stopped early is classed by its stop word instead (sweep.h).
const char* RowAttractor(const SolutionStore& store, int rows, int n);

// The CSV header: the axes' names, then each report's columns for n
// variables.
std::string SweepHeader(const std::vector<std::string>& axisNames,
                        const std::vector<SweepReport>& reports, int n);

// A CSV row: the varied values, then each report's fields, numbers in the
// round-trip format ("%.17g"), an empty field for a value there is none of.
// Ends with a newline.
void AppendSweepRow(std::string& out, const std::vector<double>& values,
                    const std::vector<SweepReport>& reports, const RunSummary& summary);
