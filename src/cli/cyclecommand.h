#pragma once
// The batch command `quelm cycle`: a closed orbit of two to five equations
// from a start, with its period, multipliers and verdict, as the Limit
// Cycle command of the graph window finds it.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "bifurcation/cycle.h"
#include "cli/problemoptions.h"

struct CycleCommandOptions : ProblemOptions {
  // --from: the leading values of the start; the others are the initial values.
  std::vector<double> From;
  std::optional<double> Transient;
  std::optional<double> MaxSeconds;
  bool Help = false;
};

extern const std::string kCycleUsage;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value, or a mode other than 2 or 3, returns nothing
// and puts a one-line message "quelm cycle: ..." in error.
std::optional<CycleCommandOptions> ParseCycleOptions(const std::vector<std::string>& args,
                                                     std::string& error);

// The lines of a found orbit: "period P", "point x1 .. xN", one
// "multiplier RE IM" a multiplier (the trivial one first), "verdict V";
// numbers as %.17g, which read back as the same doubles.
std::vector<std::string> CycleLines(const CycleResult& r);

// The whole command: 0 when an orbit was found and printed, 1 when none
// was (one line on err says why: the start is a rest point, the solution
// settles on one, does not return, leaves the window, Newton's method does
// not converge, a right-hand side has no value, --max-seconds or a signal
// stopped it) or standard output could not be written, 2 for bad usage
// (one line on err, nothing on out).
int RunCycleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
