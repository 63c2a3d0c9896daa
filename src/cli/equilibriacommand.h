#pragma once
// The batch command `quelm equilibria`: the rest points of a pair of
// equations over a window, one a line, as the Equilibria command of the
// graph window finds them.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/problemoptions.h"
#include "phaseplane/equilibria.h"

struct EquilibriaOptions : ProblemOptions {
  std::optional<double> MaxSeconds;
  bool Help = false;
};

extern const std::string kEquilibriaUsage;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value, or a mode other than 2, returns nothing and
// puts a one-line message "quelm equilibria: ..." in error.
std::optional<EquilibriaOptions> ParseEquilibriaOptions(const std::vector<std::string>& args,
                                                        std::string& error);

// A rest point's line: x1, x2, the real and imaginary parts of both
// eigenvalues as "%.10g", one blank apart, then the type's words.
std::string EquilibriumLine(const Equilibrium& e);

// The whole command: 0 when the table was printed (also when it is empty),
// 1 when standard output could not be written or --max-seconds, SIGINT or
// SIGTERM stopped the search (the rest points found so far are printed,
// one line on err says why), 2 for bad usage (one line on err, nothing on
// out).
int RunEquilibriaCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err);
