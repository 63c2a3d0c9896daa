#pragma once
// The batch command `quelm fit`: the problem's parameters and initial
// values fitted to measured data, with standard errors, as the Fit
// Parameters command of the graph window does it.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/datatable.h"
#include "cli/problemoptions.h"
#include "fit/paramfit.h"

struct FitCommandOptions : ProblemOptions {
  std::vector<FitUnknown> Unknowns;  // --fit NAME,...; their starts come from the problem
  std::optional<double> MaxSeconds;
  bool Help = false;
};

extern const std::string kFitUsage;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value, a data file that cannot be read or is not a
// table, or a mode other than 1 .. 3, returns nothing and puts a one-line
// message "quelm fit: ..." in error.
std::optional<FitCommandOptions> ParseFitOptions(const std::vector<std::string>& args,
                                                 std::string& error);

// The table of a fit: a header, one line per unknown (name, estimate,
// standard error), then the residual RMS at the start and at the
// estimates, the data cells, the iterations and why it stopped.
std::vector<std::string> FitLines(const std::vector<FitUnknown>& unknowns, const FitResult& r);

// The whole command: 0 when the fit found estimates and printed them, 1
// when it could not (one line on err says why), was stopped (--max-seconds,
// SIGINT, SIGTERM) or standard output could not be written, 2 for bad usage.
int RunFitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
