/*
 * Runs the solve command: it reads the options, applies them to a fresh ProblemState, computes the
 * solution as the Draw button does, and prints the rows. ParseSolveOptions passes each argument to
 * ReadSolveOption, which tries the command's own flags, then the time limit, then the shared
 * problem options. RunSolveCommand builds the state, the Evaluator, a RunWatch and a BatchStop,
 * then calls DrawSolution. With --precise, rows are printed one by one as RunWatch receives them;
 * otherwise the listing is printed once the run ends. The stop reason and whether output flushed
 * decide the exit status.
 */
#include "cli/solvecommand.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "base/numbers.h"
#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "formula/evaluator.h"
#include "solver/capture.h"
#include "solver/solverun.h"

// The adjacent literals join into one literal at compile time; wrapping the help text in
// std::string gives the following + operators a string to append to.
const std::string kSolveUsage =
    "usage: quelm solve --mode 1|2|3|4 [options]\n"
    "       quelm solve --problem FILE [options]\n"
    "\n"
    "Computes a solution from the defaults of the mode (or a problem file's\n"
    "settings), as the Draw button does, and prints its rows as the solution\n"
    "values listing holds them.\n"
    "\n"
    "options:\n" +
    std::string(kProblemOptionsHelp) +
    "  --precise            print t and x1 .. xN as %.17g instead of the listing rows\n"
    "  --locale-separator   one-equation rows with the decimal separator of the\n"
    "                       user's number settings, as the listing window writes\n"
    "                       them (default: a point)\n" +
    kMaxSecondsHelp +
    "  -h, --help           print this text\n"
    "\n"
    "A value is a finite decimal number (-2.5, .5, 1e-3) within the range of a\n"
    "double. A list may hold fewer values than shown; the rest keep their defaults.\n"
    "\n"
    "Exit status: 0 when the whole run was computed and printed; 1 when it stopped\n"
    "early (an equation without a value, values out of range, more steps than the\n"
    "store holds, a pursuit that left the range, --max-seconds, SIGINT or SIGTERM)\n"
    "or standard output could not be written, after the rows computed so far and\n"
    "one line on standard error;\n"
    "2 for a bad option or value.\n";

namespace {

bool ReadSolveOption(OptionReader& r, SolveOptions& o) {
  const std::string& a = r.Current();
  // Assigning inside the return sets the flag and yields true, so the option counts as read.
  if (a == "--help" || a == "-h") return o.Help = true;
  if (a == "--precise") return o.Precise = true;
  if (a == "--locale-separator") return o.LocaleSeparator = true;
  OptionRead read = ReadMaxSecondsOption(r, o.MaxSeconds);
  if (read == OptionRead::NotMine) read = ReadProblemOption(r, o);
  switch (read) {
    case OptionRead::Read: return true;
    case OptionRead::Failed: return false;
    case OptionRead::NotMine: break;
  }
  // Reached only when no reader claimed the argument; the hint covers a formula typed without the
  // --eq option before it.
  return r.Unexpected("formulas go after --eq1 .. --eq5");
}

// An empty result means the pass finished, which is how RunStopMessage tells a complete pass from
// one that stopped.
std::string PassStopMessage(PassStop stop, int failedEquation, const std::string& solverMessage,
                            const ProblemState& s) {
  switch (stop) {
    case PassStop::Finished: return {};
    case PassStop::OutOfRange:
      if (s.ProblemMode == '4') return "the pursuit left the range; decrease the step size or the domain";
      return "values out of range; decrease the step size or the domain";
    case PassStop::StoreFull: return TooManyStepsMessage();
    case PassStop::EvalFailed:
      // Only 1 .. 5 may index EqnText, so any other number gets the general message.
      if (failedEquation < 1 || failedEquation > 5)
        return "an equation could not be evaluated; check the equations";
      return EquationFailedText(failedEquation, s.EqnText[failedEquation].str());
    case PassStop::Cancelled: return "the run was cancelled";
    case PassStop::SolverFailed: return solverMessage;
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

// PreciseRow written at out, which has room for six numbers and their
// blanks: ten thousand rows need no string each.
char* WritePreciseRow(double t, const Vec5& x, int n, char* out) {
  // Writes t, then x[1] .. x[n] each after one blank; k is also capped at 5, the last index a Vec5
  // is read at here. With n = 2 the row is "t x1 x2".
  out = WriteRoundTrip(t, out);
  for (int k = 1; k <= n && k <= 5; ++k) {
    *out++ = ' ';
    out = WriteRoundTrip(x[k], out);
  }
  return out;
}

// What a run shows besides its rows: every row for --precise, and in a
// pursuit the moment of capture.
class RunWatch : public RunObserver {
 public:
  // The capture tolerance is a billionth of the horizontal range: HorzMin -10 and HorzMax 10 give
  // 2e-8.
  RunWatch(const ProblemState& s, std::ostream* precise)
      : s_(s), precise_(precise), capture_(1e-9 * std::fabs(s.HorzMax - s.HorzMin)) {}

  void RowAppended(double t, const Vec5& x, int n) override {
    // Without --precise the listing is printed after the run instead, so nothing is written here.
    if (!precise_) return;
    // Six numbers, each followed by a blank or, for the last, the newline added below.
    char line[6 * (kRoundTripChars + 1)];
    char* end = WritePreciseRow(t, x, n, line);
    *end++ = '\n';
    precise_->write(line, end - line);
  }
  void PursuitStart(double p1, double p2, double q1, double q2) override {
    // s_ is a reference, so each call reads the state's current time at that moment.
    capture_.Start({s_.Point.T, p1, p2, q1, q2});
  }
  void DrawPursuitStep(double p1, double p2, double q1, double q2) override {
    capture_.Step({s_.Point.T, p1, p2, q1, q2});
  }
  const CaptureWatch& Capture() const { return capture_; }

 private:
  // Held by reference: the watch must not outlive the state it was built with.
  const ProblemState& s_;
  std::ostream* precise_;
  CaptureWatch capture_;
};

}  // namespace

std::optional<SolveOptions> ParseSolveOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  OptionReader r("solve", args, error);
  SolveOptions o;
  for (; !r.AtEnd(); r.Next()) {
    if (!ReadSolveOption(r, o)) return std::nullopt;
    // Help returns at once, so later options and the cross-checks are skipped.
    if (o.Help) return o;
  }
  // Checks that need all options at once run only after the last one is read.
  if (!CheckProblemOptions(r, o)) return std::nullopt;
  return o;
}

void ApplySolveOptions(const SolveOptions& o, ProblemState& s) { ApplyProblemOptions(o, s); }

std::string PreciseRow(double t, const Vec5& x, int n) {
  char row[6 * (kRoundTripChars + 1)];
  return std::string(row, WritePreciseRow(t, x, n, row));
}

std::string TooManyStepsMessage() {
  return "too many steps: stopped after " + std::to_string(kMaxSteps) +
         " steps; increase the step size or decrease the domain";
}

// The backward pass is checked first; only when it finished does the forward pass's reason count.
std::string RunStopMessage(const RunResult& r, const ProblemState& s) {
  // The first pass that stopped early tells why; the rows of both are printed.
  const std::string backward = PassStopMessage(r.Backward.Stop, r.Backward.FailedEquation,
                                                r.Backward.SolverMessage, s);
  if (!backward.empty()) return "backward pass: " + backward;
  return PassStopMessage(r.Stop, r.FailedEquation, r.SolverMessage, s);
}

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    char (*userSeparator)()) {
  std::string error;
  const std::optional<SolveOptions> options = ParseSolveOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  std::string why;
  std::optional<std::string> caught;
  if (options->Help) {
    out << kSolveUsage;
  } else {
    ProblemState state;
    ApplySolveOptions(*options, state);
    // The user's separator is read only with --locale-separator, so the locale is otherwise left
    // alone.
    state.SolutionRows.SetDecimalSeparator(options->LocaleSeparator ? userSeparator() : '.');
    Evaluator evaluator(state);
    RunWatch watch(state, options->Precise ? &out : nullptr);
    // As the Draw button does: the run may go on until someone cancels it,
    // here the time limit or a signal.
    BatchStop stop(options->MaxSeconds);
    const ScopedWorkPoll poll(&stop);
    // Set for the run and cleared after it, as the Draw button does.
    state.ContinueDrawing = true;
    const RunResult result = DrawSolution(state, evaluator, &watch, &stop);
    state.ContinueDrawing = false;
    if (!options->Precise)
      for (const std::string& line : state.SolutionRows.Lines()) out << line << '\n';
    // A time limit or signal takes precedence over the passes' own reasons, which would only
    // describe the cancellation.
    why = stop.Stopped() ? stop.Reason() + "; the rows computed so far are printed"
                         : RunStopMessage(result, state);
    if (watch.Capture().CaughtAt()) caught = CaptureText(watch.Capture());
  }
  // The flush is checked before the stop reason, so a failed write is reported and returns 1 even
  // when the run also stopped early.
  if (!out.flush()) {
    err << "quelm solve: standard output: " << StreamErrorText(out) << '\n';
    return 1;
  }
  if (!why.empty()) {
    err << "quelm solve: " << why << '\n';
    return 1;
  }
  // A run that stopped early says only why.
  if (caught) err << "quelm solve: " << *caught << '\n';
  return 0;
}
