/*
 * Runs `quelm equilibria`. RunEquilibriaCommand parses the words with ParseEquilibriaOptions and
 * builds a ProblemState from them. It lays the plotting window out on a fixed pixel area and asks
 * AnalysePhasePlane for the rest points, then prints one EquilibriumLine for each. The table is
 * flushed to out before any note goes to err. A formula that does not parse ends the run before
 * any line is printed.
 */
#include "cli/equilibriacommand.h"

#include <cstdio>
#include <ostream>

#include "base/problemstate.h"
#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "formula/evaluator.h"
#include "graph/plotgeometry.h"
#include "phaseplane/phaseplane.h"

// The help text; its option paragraphs are the shared help strings of the problem, window and
// --max-seconds options, joined in that order.
const std::string kEquilibriaUsage =
    "usage: quelm equilibria --mode 2 [options]\n"
    "       quelm equilibria --problem FILE [options]\n"
    "\n"
    "Finds the rest points of a pair of equations X1' = f1(x1, x2),\n"
    "X2' = f2(x1, x2) inside the plotting window or on its edge, as the\n"
    "Equilibria command of the graph window does (on the graph of a 1920 x 1080\n"
    "screen, t held at 0), and prints one a line:\n"
    "\n"
    "  x1 x2 re1 im1 re2 im2 type\n"
    "\n"
    "the point, the real and imaginary parts of the Jacobian's two eigenvalues,\n"
    "and its type: saddle, stable node, unstable node, stable focus, unstable\n"
    "focus, centre (of the linearisation) or degenerate. Sorted by x1, then x2;\n"
    "nothing when the window holds none.\n"
    "\n"
    "options:\n" +
    std::string(kProblemOptionsHelp) + std::string(kWindowOptionHelp) + kMaxSecondsHelp +
    "  -h, --help           print this text\n"
    "\n"
    "When X1' or X2' reads t (T, Z, or a Y that reads T) the points are those\n"
    "of the system frozen at t = 0, as one line on standard error says.\n"
    "\n"
    "Exit status: 0 when the table was printed; 1 when X1' or X2' does not\n"
    "parse (nothing printed, one line on standard error names it), standard\n"
    "output could not be written, or --max-seconds, SIGINT or SIGTERM stopped\n"
    "the search (after the rest points found so far); 2 for a bad option or\n"
    "value, or a mode other than 2.\n";

namespace {

// The window of the graph window on a 1920 x 1080 screen: its pixels set
// the grid and what counts as one rest point.
constexpr int kWindowWidth = 1728, kWindowHeight = 950;
// The t the right-hand sides are taken at.
constexpr double kFrozenT = 0;

// Takes the option at the reader's position: help first, then whatever ReadAnalysisOption claims;
// a word it does not claim goes to Unexpected with a hint about where formulas belong.
bool ReadEquilibriaOption(OptionReader& r, EquilibriaOptions& o) {
  const std::string& a = r.Current();
  // The assignment yields true, so the option counts as read and the parse loop returns at its
  // Help check.
  if (a == "--help" || a == "-h") return o.Help = true;
  switch (ReadAnalysisOption(r, o, o.MaxSeconds)) {
    case OptionRead::Read: return true;
    case OptionRead::Failed: return false;
    case OptionRead::NotMine: break;
  }
  return r.Unexpected("formulas go after --eq1 and --eq2");
}

}  // namespace

std::optional<EquilibriaOptions> ParseEquilibriaOptions(const std::vector<std::string>& args,
                                                        std::string& error) {
  OptionReader r("equilibria", args, error);
  EquilibriaOptions o;
  // Stops at the first refused option, and at --help before the later words and the problem checks
  // are looked at.
  for (; !r.AtEnd(); r.Next()) {
    if (!ReadEquilibriaOption(r, o)) return std::nullopt;
    if (o.Help) return o;
  }
  if (!CheckProblemOptions(r, o)) return std::nullopt;
  // Mode is one character, so a mode 3 problem gets a message ending "not mode 3".
  if (o.Mode != '2') {
    r.Fail("rest points belong to a pair of equations: mode 2, not mode " + std::string(1, o.Mode));
    return std::nullopt;
  }
  return o;
}

std::string EquilibriumLine(const Equilibrium& e) {
  // 200 bytes hold six %.10g numbers of at most 17 characters each plus six blanks (108 bytes),
  // with room left for the type's words; snprintf cuts anything longer.
  char line[200];
  std::snprintf(line, sizeof line, "%.10g %.10g %.10g %.10g %.10g %.10g %s", e.X1, e.X2,
                e.Eigen[0].real(), e.Eigen[0].imag(), e.Eigen[1].real(), e.Eigen[1].imag(),
                RestPointTypeName(e.Type));
  return line;
}

int RunEquilibriaCommand(const std::vector<std::string>& args, std::ostream& out,
                         std::ostream& err) {
  std::string error;
  const std::optional<EquilibriaOptions> options = ParseEquilibriaOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  std::string stopped;
  bool frozen = false;
  if (options->Help) {
    out << kEquilibriaUsage;
  } else {
    ProblemState state;
    ApplyProblemOptions(*options, state);
    // Lays the window out on 1728 x 950 pixels as the graph window would, before the Evaluator and
    // the phase window are taken from the state.
    PlotGeometry(state).SetUp(kWindowWidth, kWindowHeight, 0, 0);
    Evaluator evaluator(state);
    const PhaseWindow window = PhaseWindowOf(state);
    PhasePlane plane;
    BatchStop stop(options->MaxSeconds);
    const ScopedWorkPoll poll(&stop);
    // A false result means the search was stopped; the rest points found so far stay in plane and
    // are still printed, and the exit status becomes 1.
    if (!AnalysePhasePlane(evaluator, kFrozenT, window, kEquilibriumParts, &stop, plane))
      stopped = stop.Reason() + "; the rest points found so far are printed";
    // Without this an unreadable formula would pass for a pair without rest points.
    if (const int k = plane.Unparsed) {
      // k names the equation that failed; returning here leaves out empty, so no partial table can
      // pass for the answer.
      err << "quelm equilibria: " << EquationFailedText(k, state.EqnText[k].str()) << '\n';
      return 1;
    }
    for (const Equilibrium& e : plane.RestPoints)
      out << EquilibriumLine(ShownRestPoint(e, window)) << '\n';
    frozen = PairReadsT(state);
  }
  // The table goes out before the notes on err; when the flush fails, the frozen-t and stop notes
  // are dropped and the status is 1.
  if (!out.flush()) {
    err << "quelm equilibria: standard output: " << StreamErrorText(out) << '\n';
    return 1;
  }
  // The frozen-t note is information only: with no stop the status stays 0.
  if (frozen)
    err << "quelm equilibria: the formulas read t: these are rest points of the system frozen at t = "
        << kFrozenT << '\n';
  if (!stopped.empty()) {
    err << "quelm equilibria: " << stopped << '\n';
    return 1;
  }
  return 0;
}
