#pragma once
// The batch command `quelm solve`: options, their effect on a problem, and
// the rows it prints. The executable only hands over argv and the streams.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "cli/problemoptions.h"
#include "solver/solverun.h"

struct SolveOptions : ProblemOptions {
  bool Precise = false;
  bool LocaleSeparator = false;  // one-equation rows with the user's decimal separator
  std::optional<double> MaxSeconds;
  bool Help = false;
};

extern const std::string kSolveUsage;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value returns nothing and puts a one-line message in error.
std::optional<SolveOptions> ParseSolveOptions(const std::vector<std::string>& args,
                                              std::string& error);

// The mode's defaults, then the options on top of them.
void ApplySolveOptions(const SolveOptions& options, ProblemState& state);

// A row as --precise prints it: t then x1 .. xn, each as "%.17g", one blank apart.
std::string PreciseRow(double t, const Vec5& x, int n);

// What the command says of a run that wanted more steps than the store
// holds (and of a Y(t) drawing that wanted more samples).
std::string TooManyStepsMessage();

// Why a run that did not do everything asked for stopped, as the one line
// the command prints on standard error (without the "quelm solve: " in
// front); empty when it did everything.
std::string RunStopMessage(const RunResult& result, const ProblemState& state);

// The whole command: returns the exit status, 0 when everything asked for
// was done; 1 when the run stopped early or out could not be written, after
// the rows computed so far and a one-line message on err (also when
// --max-seconds or SIGINT/SIGTERM stopped it); 2 for bad usage,
// with a one-line message on err and nothing on out. userSeparator reads the
// decimal separator of the user's number settings, asked for only with
// --locale-separator; one-equation rows then use it as the listing does.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    char (*userSeparator)() = &UserDecimalSeparator);
