#pragma once
// The grid of a parameter sweep: one axis for each quantity varied (a
// parameter a .. f, an initial value x1 .. x5, or the step), each with its
// values evenly from FROM to TO. The runs are numbered in a fixed order,
// the first axis varying slowest (as nested loops written in the order the
// axes were given), so that any part of the numbering can be computed
// anywhere and the parts put back together in order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/problemstate.h"

// What an axis sets in the problem.
enum class SweepQuantity { Parameter, Initial, Step };

struct SweepAxis {
  std::string Name;  // as written in the header: a .. f, x1 .. x5, step
  SweepQuantity Quantity = SweepQuantity::Parameter;
  int Index = 0;  // 1 .. 6 for a .. f, 1 .. 5 for x1 .. x5
  double From = 0, To = 0;
  int Count = 1;
};

// The most runs a sweep may hold: every run number and shard bound then
// fits a 64-bit integer with room to multiply by a shard count.
inline constexpr std::int64_t kMaxSweepRuns = std::int64_t{1} << 40;
inline constexpr std::int64_t kMaxShards = std::int64_t{1} << 20;
inline constexpr int kMaxAxisCount = 100000000;

// Reads NAME=FROM:TO:COUNT. NAME is a .. f, x1 .. x5 or step in either
// case; FROM and TO are finite numbers; COUNT a whole number from 1, and
// with 1 FROM must equal TO; a step must be positive at both ends. On a
// fault returns nothing and says why in error (without the option's name).
std::optional<SweepAxis> ParseSweepAxis(const std::string& text, std::string& error);

// Value i (0 .. Count - 1) of the axis: From + (To - From) * i / (Count - 1),
// the last one To exactly.
double SweepValue(const SweepAxis& axis, int i);

class SweepGrid {
 public:
  SweepGrid() = default;
  explicit SweepGrid(std::vector<SweepAxis> axes);

  const std::vector<SweepAxis>& Axes() const { return axes_; }
  // The number of runs: the product of the counts (1 with no axis).
  std::int64_t Runs() const { return runs_; }
  // The index of each axis's value in run r, first axis first.
  std::vector<int> Indices(std::int64_t run) const;
  // The values of run r, first axis first.
  std::vector<double> Values(std::int64_t run) const;

 private:
  std::vector<SweepAxis> axes_;
  std::int64_t runs_ = 1;
};

// Whether the product of the counts stays within kMaxSweepRuns.
bool SweepRunsFit(const std::vector<SweepAxis>& axes);

// Why an axis cannot apply to a problem with this mode and number of
// equations (x4 of a three-equation problem, the step of nothing); empty
// when it can.
std::string SweepAxisProblem(const SweepAxis& axis, char mode, int equations);

// Sets the axis's quantity in the problem: a parameter as edited and as
// formulas read it, an initial value, or the step.
void ApplySweepValue(const SweepAxis& axis, double value, ProblemState& state);

// Part K of N (1 <= K <= N): the runs [Begin, End). The N parts are
// contiguous, in order, and differ in size by at most one run.
struct SweepShard {
  std::int64_t Begin = 0, End = 0;
};
SweepShard ShardOf(std::int64_t runs, std::int64_t k, std::int64_t n);

// Reads K/N: whole numbers, 1 <= K <= N <= kMaxShards. On a fault returns
// nothing and says why in error.
struct ShardChoice {
  std::int64_t K = 1, N = 1;
};
std::optional<ShardChoice> ParseShard(const std::string& text, std::string& error);
