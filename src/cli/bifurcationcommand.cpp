/*
 * Parses the options of quelm bifurcation, then either prints the special points of the rest-point
 * curves or computes the diagram for the picture. ParseBifurcationOptions walks the words with an
 * OptionReader, hands each to ReadBifurcationOption, and then checks the combination.
 * RunBifurcationCommand and ComputeBifurcationDiagram both build the problem state from the
 * options, lay out the plot geometry at a fixed window size, and continue the rest points under a
 * stop poll. ComputeBifurcationDiagram then adds the orbit diagram when asked.
 */
#include "cli/bifurcationcommand.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "base/problemstate.h"
#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "formula/evaluator.h"
#include "graph/plotgeometry.h"
#include "phaseplane/phaseplane.h"

const std::string kBifurcationUsage =
    "usage: quelm bifurcation --mode 1|2|3 --param P --range P0,P1 [options]\n"
    "       quelm bifurcation --problem FILE --param P --range P0,P1 [options]\n"
    "       quelm bifurcation ... [--orbits] --out FILE\n"
    "\n"
    "Follows the rest points of one to five autonomous equations as the\n"
    "parameter P (a .. f) goes from P0 to P1, as the Bifurcation window does:\n"
    "from every rest point inside the plotting window at P0, and from any\n"
    "further one that a scan of the range finds off the curves traced so far.\n"
    "It prints the special points of the curves, one a line, by parameter\n"
    "value:\n"
    "\n"
    "  fold P X1 ... XN                  the curve turns back (a saddle-node)\n"
    "  branch-point P X1 ... XN          curves cross (transcritical, pitchfork)\n"
    "  hopf P X1 ... XN frequency W      a complex pair of eigenvalues +-iW\n"
    "                                    crosses the imaginary axis\n"
    "\n"
    "with numbers as %.10g; nothing when the curves have none.\n"
    "\n"
    "options:\n" +
    std::string(kProblemOptionsHelp) + std::string(kWindowOptionHelp) +
    "  --param P            the parameter: a, b, c, d, e or f\n"
    "  --range P0,P1        its range, two different numbers\n"
    "  --var X              the variable of the diagram: x1 .. xN (default x1)\n"
    "  --out FILE           draw the diagram into FILE instead: .png, .svg or .pdf;\n"
    "                       the parameter across, the variable up, the curves of\n"
    "                       rest points solid where stable and dashed where\n"
    "                       unstable, their special points marked\n"
    "  --orbits             with --out: the orbit diagram too, the maxima of the\n"
    "                       variable past a transient from the initial values,\n"
    "                       computed on all cores\n"
    "  --values N           with --orbits: parameter values across the range\n"
    "                       (default 400, 2 .. 4000)\n" +
    kMaxSecondsHelp +
    "  -h, --help           print this text\n"
    "\n"
    "When the formulas read t (T, Z, or a Y that reads T) the rest points are\n"
    "those of the system frozen at t = 0, as one line on standard error says.\n"
    "\n"
    "Exit status: 0 when the special points were printed or the picture\n"
    "written; 1 when an equation does not parse, standard output or the file\n"
    "could not be written, or --max-seconds, SIGINT or SIGTERM stopped the work\n"
    "(after the points found so far; a picture is then written with what was\n"
    "computed); 2 for a bad option or value, or a mode other than 1, 2 or 3.\n";

namespace {

// The window of the graph window on a 1920 x 1080 screen, as quelm
// equilibria takes it: a pair's rest points at P0 are found on its pixels.
constexpr int kWindowWidth = 1728, kWindowHeight = 950;

// OR-ing with 0x20 folds an ASCII capital to lower case, so "C" and "c" both give 3; anything but
// a single letter a .. f is refused.
bool ReadParam(OptionReader& r, BifurcationOptions& o) {
  std::string text;
  if (!r.Value("--param", text)) return false;
  if (text.size() != 1 || (text[0] | 0x20) < 'a' || (text[0] | 0x20) > 'f')
    return r.BadValue("--param", text, "expected a, b, c, d, e or f");
  o.Param = (text[0] | 0x20) - 'a' + 1;
  return true;
}

// given records that --range appeared, since From and To default to 0 and cannot show it. List
// reads at most two numbers, so a lone number is refused here, and so are equal ends such as 1,1.
bool ReadRange(OptionReader& r, BifurcationOptions& o, bool& given) {
  std::vector<double> v;
  if (!r.List("--range", 2, v)) return false;
  if (v.size() != 2) return r.BadValue("--range", r.Current(), "expected two numbers P0,P1");
  if (v[0] == v[1]) return r.BadValue("--range", r.Current(), "the two ends must differ");
  o.From = v[0];
  o.To = v[1];
  given = true;
  return true;
}

// Accepts x1 .. x5 with either case of x, so "X3" gives 3; whether the problem has that many
// equations is checked only after every option is read.
bool ReadVar(OptionReader& r, BifurcationOptions& o) {
  std::string text;
  if (!r.Value("--var", text)) return false;
  if (text.size() != 2 || (text[0] | 0x20) != 'x' || text[1] < '1' || text[1] > '5')
    return r.BadValue("--var", text, "expected x1 .. x5");
  o.Var = text[1] - '0';
  return true;
}

// The end-pointer check refuses "", "12abc" and "4.5"; the value must then lie in 2 .. 4000, so 1
// and 4001 are bad.
bool ReadValues(OptionReader& r, BifurcationOptions& o) {
  std::string text;
  if (!r.Value("--values", text)) return false;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 2 || n > 4000)
    return r.BadValue("--values", text, "expected a whole number from 2 to 4000");
  o.Values = static_cast<int>(n);
  return true;
}

// Compares the end of s case-insensitively against a lower-case tail, so "Plot.PNG" ends in
// ".png"; a name shorter than the tail never matches.
bool EndsWith(const std::string& s, const char* tail) {
  const std::size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

// Each reader returns false after putting its message in the reader's error, and `return o.Help =
// true` both sets the flag and reports success. Words not handled here go to the shared analysis
// options, and a word no reader claims is refused as unexpected.
bool ReadBifurcationOption(OptionReader& r, BifurcationOptions& o, bool& range) {
  const std::string& a = r.Current();
  if (a == "--help" || a == "-h") return o.Help = true;
  if (a == "--param") return ReadParam(r, o);
  if (a == "--range") return ReadRange(r, o, range);
  if (a == "--var") return ReadVar(r, o);
  if (a == "--orbits") return o.Orbits = true;
  if (a == "--out") return r.Value(a, o.Out);
  if (a == "--values") return ReadValues(r, o);
  switch (ReadAnalysisOption(r, o, o.MaxSeconds)) {
    case OptionRead::Read: return true;
    case OptionRead::Failed: return false;
    case OptionRead::NotMine: break;
  }
  return r.Unexpected("formulas go after --eq1 .. --eq5");
}

}  // namespace

std::optional<BifurcationOptions> ParseBifurcationOptions(const std::vector<std::string>& args,
                                                          std::string& error) {
  OptionReader r("bifurcation", args, error);
  BifurcationOptions o;
  bool range = false;
  for (; !r.AtEnd(); r.Next()) {
    if (!ReadBifurcationOption(r, o, range)) return std::nullopt;
    // Help ends the parse at once, so the words after it and the checks below are skipped.
    if (o.Help) return o;
  }
  // The checks wait until every word is read, because a mode or problem given anywhere decides the
  // equation count used for --var.
  if (!CheckProblemOptions(r, o)) return std::nullopt;
  if (o.Mode < '1' || o.Mode > '3') {
    r.Fail("rest points along a parameter belong to modes 1 to 3, not mode " +
           std::string(1, o.Mode));
    return std::nullopt;
  }
  if (o.Param == 0) {
    r.Fail("--param is required");
    return std::nullopt;
  }
  if (!range) {
    r.Fail("--range is required");
    return std::nullopt;
  }
  if (!o.Out.empty() && !EndsWith(o.Out, ".png") && !EndsWith(o.Out, ".svg") &&
      !EndsWith(o.Out, ".pdf")) {
    r.BadValue("--out", o.Out, "expected a name ending in .png, .svg or .pdf");
    return std::nullopt;
  }
  // --orbits and --values only shape the picture, so without --out they are refused; Values stays
  // 0 unless --values was given.
  if (o.Out.empty() && (o.Orbits || o.Values != 0)) {
    r.Fail(std::string(o.Orbits ? "--orbits" : "--values") +
           " belongs to a picture: give --out FILE");
    return std::nullopt;
  }
  const int n = EquationCountOf(o);
  // Var was only limited to 1 .. 5 while reading; here it must not exceed the equation count, so
  // --var x3 with two equations fails.
  if (o.Var > n) {
    r.Fail("--var x" + std::to_string(o.Var) + " names no variable of " + std::to_string(n) +
           (n == 1 ? " equation" : " equations"));
    return std::nullopt;
  }
  return o;
}

// Each number is appended with a leading space by %.10g: for a point at P = 1.5 with x1 = 0.25 and
// size 1, the line is the kind name followed by " 1.5 0.25". A Hopf point then adds " frequency"
// and W.
std::string SpecialPointLine(const SpecialPoint& p, int size) {
  char number[32];
  std::string line = SpecialKindName(p.Kind);
  const auto add = [&](double v) {
    std::snprintf(number, sizeof number, " %.10g", v);
    line += number;
  };
  add(p.P);
  for (int k = 0; k < size; ++k) add(p.X[k]);
  if (p.Kind == SpecialKind::Hopf) {
    line += " frequency";
    add(p.Frequency);
  }
  return line;
}

bool ComputeBifurcationDiagram(const BifurcationOptions& o, WorkPoll& stop, BifurcationDiagram& d,
                               std::string& why) {
  // d is cleared first, so a stopped run never keeps parts of an earlier diagram.
  d = {};
  d.Param = o.Param;
  d.Var = o.Var;
  d.From = o.From;
  d.To = o.To;
  ProblemState state;
  ApplyProblemOptions(o, state);
  // The geometry is laid out as on the fixed screen window, so the rest points at P0 are searched
  // on the same pixels as that window's.
  PlotGeometry(state).SetUp(kWindowWidth, kWindowHeight, 0, 0);
  Evaluator evaluator(state);
  {
    // The flow lives only for the continuation; the orbit diagram below works from the state
    // itself.
    ProblemFlow flow(evaluator);
    if (const int k = flow.Unparsed()) {
      why = EquationFailedText(k, state.EqnText[k].str());
      return false;
    }
    ContinuationOptions co;
    co.Param = o.Param;
    co.From = o.From;
    co.To = o.To;
    co.Box = WindowBox(state);
    co.Window = PhaseWindowOf(state);
    // Set before the continuation, so a stopped run still draws the branches traced so far.
    d.HasBranches = true;
    if (!ContinueRestPoints(flow, co, &stop, {}, d.Branches)) {
      why = "the picture holds what was computed so far";
      return false;
    }
  }
  if (!o.Orbits) return true;
  OrbitDiagramOptions od;
  od.Param = o.Param;
  od.From = o.From;
  od.To = o.To;
  // A Values of 0 means --values was not given, which gives 400 parameter values.
  od.Values = o.Values > 0 ? o.Values : 400;
  od.Var = o.Var;
  // InitX counts from 1 and Start from 0; the loop stops at the equation count or at kMaxFlowSize,
  // whichever comes first.
  for (int k = 1; k <= EquationCountOf(o) && k <= kMaxFlowSize; ++k) od.Start[k - 1] = state.InitX[k];
  d.HasOrbits = true;
  std::vector<OrbitColumn> columns;
  const bool finished = ComputeOrbitDiagram(state, od, &stop, {}, columns);
  // Only finished columns enter the diagram, so after a stop the unfinished ones are left out.
  for (OrbitColumn& c : columns)
    if (c.Done) d.Orbits.push_back(std::move(c));
  if (!finished) why = "the picture holds what was computed so far";
  return finished;
}

int RunBifurcationCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
  std::string error;
  const std::optional<BifurcationOptions> options = ParseBifurcationOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  std::string stopped;
  bool frozen = false;
  if (options->Help) {
    out << kBifurcationUsage;
  } else {
    ProblemState state;
    ApplyProblemOptions(*options, state);
    // Same setup as ComputeBifurcationDiagram, so the printed points agree with the picture's.
    PlotGeometry(state).SetUp(kWindowWidth, kWindowHeight, 0, 0);
    Evaluator evaluator(state);
    ProblemFlow flow(evaluator);
    if (const int k = flow.Unparsed()) {
      err << "quelm bifurcation: " << EquationFailedText(k, state.EqnText[k].str()) << '\n';
      return 1;
    }
    ContinuationOptions co;
    co.Param = options->Param;
    co.From = options->From;
    co.To = options->To;
    co.Box = WindowBox(state);
    co.Window = PhaseWindowOf(state);
    BatchStop stop(options->MaxSeconds);
    // Installs stop as the work poll for the rest of this block.
    const ScopedWorkPoll poll(&stop);
    ContinuationResult result;
    // After a stop, result still holds the special points found so far; they are printed below,
    // and the reason is kept for standard error.
    if (!ContinueRestPoints(flow, co, &stop, {}, result))
      stopped = stop.Reason() + "; the special points found so far are printed";
    for (const SpecialPoint& p : result.Special) out << SpecialPointLine(p, result.Size) << '\n';
    frozen = EquationsReadT(state, flow.Size());
  }
  // Output is flushed before the notes on standard error, so a failed write is reported first,
  // with status 1, and no stop message follows.
  if (!out.flush()) {
    err << "quelm bifurcation: standard output: " << StreamErrorText(out) << '\n';
    return 1;
  }
  // The frozen-time note is only a remark and leaves the status unchanged.
  if (frozen)
    err << "quelm bifurcation: the formulas read t: this is the system frozen at t = 0\n";
  if (!stopped.empty()) {
    err << "quelm bifurcation: " << stopped << '\n';
    return 1;
  }
  return 0;
}
