#pragma once
// Fitting a problem's parameters and initial values to measured data: the
// sum of squared differences between the solution and every present data
// cell, minimised by GSL's trust-region Levenberg-Marquardt. The solution
// comes from the problem's own method at the data's t: an adaptive method's
// dense output, or for the fixed step the cubic through the two rows around
// each t and their slopes.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/datatable.h"
#include "base/problemstate.h"
#include "base/workpoll.h"

struct FitUnknown {
  enum class Kind { Parameter, Initial };
  Kind What = Kind::Parameter;
  int Index = 1;  // a .. f as 1 .. 6; x1 .. x5 as 1 .. 5
  double Start = 0;
  double Lower = -INFINITY, Upper = INFINITY;  // optional bounds
};

// "a" .. "f", "x1" .. "x5".
std::string FitUnknownName(const FitUnknown& u);
// The unknown a name stands for (start and bounds left as they are), or nothing.
std::optional<FitUnknown> FitUnknownNamed(std::string_view name);

struct FitEstimate {
  double Value = 0;
  double StdError = NAN;  // NaN when the data leave no degree of freedom
};

struct FitResult {
  bool Ok = false;         // estimates found; otherwise Reason says why not
  bool Cancelled = false;  // stopped from outside: the estimates are where it stood
  std::string Reason;      // why it stopped, or why it could not start
  std::vector<FitEstimate> Estimates;  // in the order of the unknowns
  double StartRms = NAN;   // residual RMS at the start values
  double Rms = NAN;        // and at the estimates
  int Iterations = 0;
  int Cells = 0;           // the data cells compared
};

struct FitProgress {
  int Iteration = 0;
  double Rms = NAN;
};

// The fit of the unknowns of `problem` (modes 1-3) to `data`, with at most
// maxIterations iterations. The poll is asked at every solution of the
// model; progress is told after every iteration.
FitResult FitProblem(const ProblemState& problem, const DataTable& data,
                     const std::vector<FitUnknown>& unknowns, WorkPoll* poll = nullptr,
                     const std::function<void(const FitProgress&)>& progress = {},
                     int maxIterations = 200);

// The problem with the estimates put in: the parameters (with their
// evaluation point) and the initial values.
void ApplyFit(const std::vector<FitUnknown>& unknowns, const FitResult& result, ProblemState& s);
