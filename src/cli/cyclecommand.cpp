/*
 * Parses the options of quelm cycle and runs one search for a closed orbit. ParseCycleOptions
 * reads each word through ReadCycleOption, then checks the mode and the length of --from.
 * RunCycleCommand builds the problem and fills the start from --from and the initial values. It
 * then runs FindCycle under a BatchStop poll and either prints the result through CycleLines or
 * puts the reason on standard error. The status is 0 when an orbit is printed, 1 when none is
 * found, the search is stopped or output fails, and 2 for bad usage.
 */
#include "cli/cyclecommand.h"

#include <ostream>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "formula/evaluator.h"
#include "phaseplane/phaseplane.h"

const std::string kCycleUsage =
    "usage: quelm cycle --mode 2|3 [options] [--from X1,...,XN]\n"
    "       quelm cycle --problem FILE [options] [--from X1,...,XN]\n"
    "\n"
    "Looks for a closed orbit (a limit cycle) of two to five autonomous\n"
    "equations, as the Limit Cycle command of the graph window does: from the\n"
    "start it integrates past a transient, finds the solution's return to the\n"
    "section through the point it reached (the hyperplane there normal to the\n"
    "flow) and converges the orbit by Newton's method on the return map. It\n"
    "prints\n"
    "\n"
    "  period P\n"
    "  point X1 ... XN          a point of the orbit\n"
    "  multiplier RE IM         one a line: the Floquet multipliers, the trivial\n"
    "                           one (1, along the orbit) first\n"
    "  verdict V                attracting, repelling, saddle-type or neutral\n"
    "\n"
    "with numbers as %.17g, which read back as the same doubles. The orbit must\n"
    "stay inside the plotting window (in mode 3 a variable on no axis is free).\n"
    "\n"
    "options:\n" +
    std::string(kProblemOptionsHelp) + std::string(kWindowOptionHelp) +
    "  --from X1,...,XN     the start (default: the initial values); a shorter\n"
    "                       list leaves the rest at the initial values\n"
    "  --transient T        time integrated before a return is looked for,\n"
    "                       positive (default 100)\n" +
    kMaxSecondsHelp +
    "  -h, --help           print this text\n"
    "\n"
    "When the formulas read t (T, Z, or a Y that reads T) the orbit is that of\n"
    "the system frozen at t = 0, as one line on standard error says.\n"
    "\n"
    "Exit status: 0 when an orbit was found and printed; 1 when none was found\n"
    "(one line on standard error says why: the start is a rest point, the\n"
    "solution settles on one, does not return, leaves the window, Newton's\n"
    "method does not converge, an equation has no value), when --max-seconds,\n"
    "SIGINT or SIGTERM stopped the search, or standard output could not be\n"
    "written; 2 for a bad option or value, or a mode other than 2 or 3.\n";

namespace {

// --from takes up to kMaxFlowSize numbers and --transient must be positive. Other words go to the
// shared analysis options, and any word left over is refused.
bool ReadCycleOption(OptionReader& r, CycleCommandOptions& o) {
  const std::string& a = r.Current();
  if (a == "--help" || a == "-h") return o.Help = true;
  if (a == "--from") return r.List("--from", kMaxFlowSize, o.From);
  if (a == "--transient") return r.Number("--transient", o.Transient, /*positive=*/true);
  switch (ReadAnalysisOption(r, o, o.MaxSeconds)) {
    case OptionRead::Read: return true;
    case OptionRead::Failed: return false;
    case OptionRead::NotMine: break;
  }
  return r.Unexpected("formulas go after --eq1 .. --eq5, the start after --from");
}

// Joins n doubles with single spaces, each as RoundTripText writes it.
std::string Numbers(const double* x, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += (k ? " " : "") + RoundTripText(x[k]);
  return text;
}

}  // namespace

std::optional<CycleCommandOptions> ParseCycleOptions(const std::vector<std::string>& args,
                                                     std::string& error) {
  OptionReader r("cycle", args, error);
  CycleCommandOptions o;
  for (; !r.AtEnd(); r.Next()) {
    if (!ReadCycleOption(r, o)) return std::nullopt;
    // Help returns at once, skipping the checks below.
    if (o.Help) return o;
  }
  if (!CheckProblemOptions(r, o)) return std::nullopt;
  if (o.Mode != '2' && o.Mode != '3') {
    r.Fail("closed orbits belong to two to five equations: mode 2 or 3, not mode " +
           std::string(1, o.Mode));
    return std::nullopt;
  }
  const int n = EquationCountOf(o);
  // A shorter list is allowed, since the rest come from the initial values, but a longer one is
  // not: three values for two equations fail.
  if (static_cast<int>(o.From.size()) > n) {
    r.Fail("--from gives " + std::to_string(o.From.size()) + " values for " + std::to_string(n) +
           " equations");
    return std::nullopt;
  }
  return o;
}

// The lines come in the order period, point, one multiplier per entry (real part, then imaginary
// part), verdict; the point has r.Size values.
std::vector<std::string> CycleLines(const CycleResult& r) {
  std::vector<std::string> lines;
  lines.push_back("period " + RoundTripText(r.Period));
  lines.push_back("point " + Numbers(r.Point.data(), r.Size));
  for (const std::complex<double>& m : r.Multipliers)
    lines.push_back("multiplier " + RoundTripText(m.real()) + " " + RoundTripText(m.imag()));
  lines.push_back(std::string("verdict ") + CycleVerdictName(r.Verdict));
  return lines;
}

int RunCycleCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const std::optional<CycleCommandOptions> options = ParseCycleOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  std::string why;
  bool frozen = false;
  if (options->Help) {
    out << kCycleUsage;
  } else {
    ProblemState state;
    ApplyProblemOptions(*options, state);
    Evaluator evaluator(state);
    ProblemFlow flow(evaluator);
    const int n = flow.Size();
    if (const int k = flow.Unparsed()) {
      err << "quelm cycle: " << EquationFailedText(k, state.EqnText[k].str()) << '\n';
      return 1;
    }
    // Value-initialised, so entries past n hold 0.
    FlowPoint start{};
    // InitX counts from 1: with three equations and --from 1,2 the start is 1, 2 and InitX[3].
    for (int k = 0; k < n; ++k)
      start[k] = k < static_cast<int>(options->From.size()) ? options->From[k] : state.InitX[k + 1];
    CycleOptions co;
    co.Box = WindowBox(state);
    // The transient is set only when given; otherwise CycleOptions keeps its own default.
    if (options->Transient) co.Transient = *options->Transient;
    BatchStop stop(options->MaxSeconds);
    const ScopedWorkPoll poll(&stop);
    const CycleResult result = FindCycle(flow, start.data(), co, &stop);
    if (result.Failure == CycleFailure::None) {
      for (const std::string& line : CycleLines(result)) out << line << '\n';
    } else {
      // A stop reports the stop's own cause, signal or time limit; any other failure reports
      // FindCycle's message.
      why = result.Failure == CycleFailure::Stopped ? stop.Reason() : result.Message;
    }
    frozen = EquationsReadT(state, n);
  }
  // Flushing comes before the notes on standard error, so a failed write is the failure reported,
  // with status 1.
  if (!out.flush()) {
    err << "quelm cycle: standard output: " << StreamErrorText(out) << '\n';
    return 1;
  }
  // The frozen-time note is only a remark, written even when an orbit was found, and does not
  // change the status.
  if (frozen)
    err << "quelm cycle: the formulas read t: this is the system frozen at t = 0\n";
  if (!why.empty()) {
    err << "quelm cycle: " << why << '\n';
    return 1;
  }
  return 0;
}
