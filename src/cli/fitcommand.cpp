/*
 * Runs `quelm fit`. ParseFitOptions walks the words through ReadFitOption, then checks the
 * problem, the mode, the data and the unknowns. RunFitCommand applies the options to a
 * ProblemState and takes each unknown's start value from that state. It then hands the state's
 * data and the unknowns to FitProblem under a BatchStop. A good result is printed as FitLines; a
 * failed or stopped fit prints nothing on out and one reason on err, after the flush.
 */
#include "cli/fitcommand.h"

#include <ostream>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "base/safefile.h"
#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "problem/datafile.h"

// The help text; the shared problem-option and --max-seconds help strings are joined in, with this
// command's own lines around them.
const std::string kFitUsage =
    "usage: quelm fit --mode 1|2|3 [options] --data FILE --fit NAME,...\n"
    "       quelm fit --problem FILE [options] [--data FILE] --fit NAME,...\n"
    "\n"
    "Fits parameters a .. f and initial values x1 .. x5 of the problem to\n"
    "measured data: it minimises the sum of squared differences between the\n"
    "solution (the problem's method, at the data's t) and every data cell of\n"
    "the problem's variables, starting from the problem's values, with GSL's\n"
    "trust-region Levenberg-Marquardt. It prints one line per unknown, its\n"
    "estimate and standard error (from the Jacobian at the estimates), then\n"
    "\n"
    "  rms R                    the residual RMS at the estimates\n"
    "  start_rms R              and at the start\n"
    "  cells N                  the data cells compared\n"
    "  iterations N\n"
    "  stopped WHY              why the iterations ended\n"
    "\n"
    "with numbers as %.17g, which read back as the same doubles.\n"
    "\n"
    "options:\n" +
    std::string(kProblemOptionsHelp) +
    "                       (without it, the data the problem file keeps)\n"
    "  --fit NAME,...       what to fit: a .. f, x1 .. xN\n" +
    kMaxSecondsHelp +
    "  -h, --help           print this text\n"
    "\n"
    "Exit status: 0 when estimates were found and printed; 1 when the fit\n"
    "could not be made (one line on standard error says why: the model has no\n"
    "solution at the start values, more unknowns than data cells), when\n"
    "--max-seconds, SIGINT or SIGTERM stopped it, or standard output could not\n"
    "be written; 2 for a bad option or value, a data file that cannot be read\n"
    "or is no table (its line and reason), or a mode other than 1 .. 3.\n";

namespace {

// Splits the --fit value at commas. For "a,x2", the comma at 1 gives substr(0, 1) = "a"; from 2 no
// comma is left, so substr(2, npos) = "x2". A repeated --fit replaces the earlier list, and a name
// given twice in one list is refused.
bool ReadUnknowns(OptionReader& r, FitCommandOptions& o) {
  std::string list;
  if (!r.Value("--fit", list)) return false;
  o.Unknowns.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma == std::string::npos ? comma : comma - start);
    const std::optional<FitUnknown> u = FitUnknownNamed(name);
    if (!u) return r.BadValue("--fit", name, "the unknowns are a .. f and x1 .. x5");
    for (const FitUnknown& other : o.Unknowns)
      if (other.What == u->What && other.Index == u->Index)
        return r.BadValue("--fit", name, "it is named twice");
    o.Unknowns.push_back(*u);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// Tries help, --fit, --max-seconds and the problem options in that order; a word none of them
// claims gets a hint about where formulas and unknowns go.
bool ReadFitOption(OptionReader& r, FitCommandOptions& o) {
  const std::string& a = r.Current();
  if (a == "--help" || a == "-h") return o.Help = true;
  if (a == "--fit") return ReadUnknowns(r, o);
  OptionRead read = ReadMaxSecondsOption(r, o.MaxSeconds);
  if (read == OptionRead::NotMine) read = ReadProblemOption(r, o);
  switch (read) {
    case OptionRead::Read: return true;
    case OptionRead::Failed: return false;
    case OptionRead::NotMine: break;
  }
  return r.Unexpected("formulas go after --eq1 .. --eq5, unknowns after --fit");
}

}  // namespace

std::optional<FitCommandOptions> ParseFitOptions(const std::vector<std::string>& args,
                                                 std::string& error) {
  OptionReader r("fit", args, error);
  FitCommandOptions o;
  // Help stops the loop before the checks below, which run in this order: problem options, mode,
  // data, unknowns, initial values.
  for (; !r.AtEnd(); r.Next()) {
    if (!ReadFitOption(r, o)) return std::nullopt;
    if (o.Help) return o;
  }
  if (!CheckProblemOptions(r, o)) return std::nullopt;
  if (o.Mode != '1' && o.Mode != '2' && o.Mode != '3') {
    r.Fail("fitting belongs to modes 1, 2 and 3, not mode " + std::string(1, o.Mode));
    return std::nullopt;
  }
  // Data comes from --data or, without it, from a loaded problem file whose table is not empty.
  if (!o.Has("data") && !(o.Problem && !o.Problem->Data.Empty())) {
    r.Fail("--data FILE is required (the problem keeps no data)");
    return std::nullopt;
  }
  if (o.Unknowns.empty()) {
    r.Fail("--fit NAME,... is required");
    return std::nullopt;
  }
  // x1 .. xN are numbered from 1, so with two equations --fit x3 is refused with "the problem has
  // 2 equations"; parameters are not checked here.
  const int n = EquationCountOf(o);
  for (const FitUnknown& u : o.Unknowns)
    if (u.What == FitUnknown::Kind::Initial && u.Index > n) {
      r.Fail("--fit " + FitUnknownName(u) + ": the problem has " + std::to_string(n) +
             (n == 1 ? " equation" : " equations"));
      return std::nullopt;
    }
  return o;
}

std::vector<std::string> FitLines(const std::vector<FitUnknown>& unknowns, const FitResult& r) {
  std::vector<std::string> lines;
  lines.push_back("unknown estimate std_error");
  // Bounded by both sizes, so fewer estimates than unknowns give fewer lines and no index past
  // either vector.
  for (std::size_t j = 0; j < unknowns.size() && j < r.Estimates.size(); ++j)
    lines.push_back(FitUnknownName(unknowns[j]) + " " + RoundTripText(r.Estimates[j].Value) + " " +
                    RoundTripText(r.Estimates[j].StdError));
  lines.push_back("rms " + RoundTripText(r.Rms));
  lines.push_back("start_rms " + RoundTripText(r.StartRms));
  lines.push_back("cells " + std::to_string(r.Cells));
  lines.push_back("iterations " + std::to_string(r.Iterations));
  lines.push_back("stopped " + r.Reason);
  return lines;
}

int RunFitCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<FitCommandOptions> options = ParseFitOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  std::string why;
  if (options->Help) {
    out << kFitUsage;
  } else {
    ProblemState state;
    ApplyProblemOptions(*options, state);
    // Starts are read after ApplyProblemOptions, so they are the problem's values with the options
    // applied; ParamVals and InitX are indexed by the unknown's Index.
    for (FitUnknown& u : options->Unknowns)
      u.Start = u.What == FitUnknown::Kind::Parameter ? state.ParamVals[u.Index] : state.InitX[u.Index];
    BatchStop stop(options->MaxSeconds);
    const ScopedWorkPoll poll(&stop);
    const FitResult result = FitProblem(state, state.Data, options->Unknowns, &stop);
    if (result.Ok)
      for (const std::string& line : FitLines(options->Unknowns, result)) out << line << '\n';
    else
      why = result.Cancelled ? stop.Reason() : result.Reason;
  }
  // Flushed before the reason goes to err; a failed flush returns 1 without writing that reason.
  if (!out.flush()) {
    err << "quelm fit: standard output: " << StreamErrorText(out) << '\n';
    return 1;
  }
  if (!why.empty()) {
    err << "quelm fit: " << why << '\n';
    return 1;
  }
  return 0;
}
