#include "cli/solvecommand.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "base/numbers.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "formula/evaluator.h"
#include "solver/capture.h"
#include "solver/solverun.h"

const char* const kSolveUsage =
    "usage: quelm solve --mode 1|2|3|4 [options]\n"
    "\n"
    "Computes a solution from the defaults of the mode, as the Draw button does,\n"
    "and prints its rows as the solution values listing holds them.\n"
    "\n"
    "options:\n"
    "  --mode M             1 one equation, 2 two, 3 three to five, 4 pursuit\n"
    "  --count N            number of equations in mode 3: 3, 4 or 5 (default 3)\n"
    "  --eq1 F .. --eq5 F   right-hand sides X1' .. X5'\n"
    "  --init V1,...,V5     initial values x1 .. x5\n"
    "  --domain T0,T1       t domain\n"
    "  --step H             step size, positive\n"
    "  --params A,...,F     parameters a .. f\n"
    "  --y F                Y(t)\n"
    "  --z1 F, --z2 F       the two pieces of Z(t)\n"
    "  --zperiod V          period of Z(t), positive\n"
    "  --zcut V             where Z(t) switches to its second piece\n"
    "  --speed-ratio V      pursuit: pursuer's speed / pursued's speed\n"
    "  --backward           integrate backwards from the start first\n"
    "  --precise            print t and x1 .. xN as %.17g instead of the listing rows\n"
    "  --locale-separator   one-equation rows with the decimal separator of the\n"
    "                       user's number settings, as the listing window writes\n"
    "                       them (default: a point)\n"
    "  -h, --help           print this text\n"
    "\n"
    "A value is a finite decimal number (-2.5, .5, 1e-3) within the range of a\n"
    "double. A list may hold fewer values than shown; the rest keep their defaults.\n"
    "\n"
    "Exit status: 0 when the whole run was computed and printed; 1 when it stopped\n"
    "early (an equation without a value, values out of range, more steps than the\n"
    "store holds, a pursuit that left the range) or standard output could not be\n"
    "written, after the rows computed so far and one line on standard error;\n"
    "2 for a bad option or value.\n";

namespace {

// Reads the options one by one; every failure names the option.
class OptionReader {
 public:
  OptionReader(const std::vector<std::string>& args, std::string& error)
      : args_(args), error_(error) {}

  std::optional<SolveOptions> Read() {
    SolveOptions o;
    for (pos_ = 0; pos_ < args_.size(); ++pos_) {
      if (!ReadOne(args_[pos_], o)) return std::nullopt;
      if (o.Help) return o;
    }
    if (!Check(o)) return std::nullopt;
    return o;
  }

 private:
  bool Fail(const std::string& message) {
    error_ = "quelm solve: " + message;
    return false;
  }

  bool BadValue(const std::string& name, const std::string& value, const std::string& why) {
    return Fail("bad value for " + name + ": " + Quoted(value) + " (" + why + ")");
  }

  bool Value(const std::string& name, std::string& value) {
    if (pos_ + 1 >= args_.size()) return Fail("option " + name + " needs a value");
    value = args_[++pos_];
    return true;
  }

  // A finite number; `positive` refuses 0 and below.
  bool Number(const std::string& name, std::optional<double>& out, bool positive = false) {
    std::string text;
    double v = 0;
    if (!Value(name, text)) return false;
    const NumberText status = ReadNumberText(text, v, /*nonFinite=*/false);
    if (status != NumberText::Ok) return BadValue(name, text, NumberProblem(status, false));
    if (positive && !(v > 0)) return BadValue(name, text, "expected a positive number");
    out = v;
    return true;
  }

  bool List(const std::string& name, std::size_t maxCount, std::vector<double>& out) {
    std::string text;
    if (!Value(name, text)) return false;
    out.clear();
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = text.find(',', start);
      const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
      double v = 0;
      const NumberText status = ReadNumberText(item, v, /*nonFinite=*/false);
      if (status != NumberText::Ok) {
        const std::string why = NumberProblem(status, false);
        if (item.size() == text.size()) return BadValue(name, text, why);
        return Fail("bad value for " + name + ": " + Quoted(item) + " in " + Quoted(text) + " (" +
                    why + ")");
      }
      out.push_back(v);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (out.size() > maxCount)
      return BadValue(name, text,
                      "expected at most " + std::to_string(maxCount) +
                          " numbers separated by commas");
    return true;
  }

  bool Formula(const std::string& name, std::optional<std::string>& out) {
    std::string text;
    if (!Value(name, text)) return false;
    out = text;
    return true;
  }

  bool ReadOne(const std::string& a, SolveOptions& o) {
    if (a == "--help" || a == "-h") return o.Help = true;
    if (a == "--backward") return o.Backward = true;
    if (a == "--precise") return o.Precise = true;
    if (a == "--locale-separator") return o.LocaleSeparator = true;
    if (a == "--mode") return Mode(o);
    if (a == "--count") return Count(o);
    for (int k = 1; k <= 5; ++k)
      if (a == "--eq" + std::to_string(k)) return Formula(a, o.Eqn[k]);
    if (a == "--init") return List(a, 5, o.Init);
    if (a == "--domain") return List(a, 2, o.Domain);
    if (a == "--params") return List(a, 6, o.Params);
    if (a == "--step") return Number(a, o.Step, /*positive=*/true);
    if (a == "--zperiod") return Number(a, o.ZPeriod, /*positive=*/true);
    if (a == "--zcut") return Number(a, o.ZCut);
    if (a == "--speed-ratio") return Number(a, o.SpeedRatio);
    if (a == "--y") return Formula(a, o.Y);
    if (a == "--z1") return Formula(a, o.Z1);
    if (a == "--z2") return Formula(a, o.Z2);
    if (a.rfind("-", 0) == 0) return Fail("unknown option " + Quoted(a));
    return Fail("unexpected argument " + Quoted(a) + " (formulas go after --eq1 .. --eq5)");
  }

  bool Mode(SolveOptions& o) {
    std::string text;
    if (!Value("--mode", text)) return false;
    if (text.size() != 1 || text[0] < '1' || text[0] > '4')
      return BadValue("--mode", text, "expected 1, 2, 3 or 4");
    o.Mode = text[0];
    return true;
  }

  bool Count(SolveOptions& o) {
    std::optional<double> count;
    if (!Number("--count", count)) return false;
    if (*count != 3 && *count != 4 && *count != 5)
      return BadValue("--count", args_[pos_], "expected 3, 4 or 5");
    o.Count = static_cast<int>(*count);
    return true;
  }

  bool Check(const SolveOptions& o) {
    if (o.Mode == 0) return Fail("--mode is required");
    if (o.Count != 0 && o.Mode != '3') return Fail("--count applies to mode 3 only");
    return true;
  }

  const std::vector<std::string>& args_;
  std::string& error_;
  std::size_t pos_ = 0;
};

int EquationCountOf(const SolveOptions& o) {
  switch (o.Mode) {
    case '1': return 1;
    case '2': return 2;
    case '3': return o.Count != 0 ? o.Count : 3;
    default: return 4;
  }
}

std::string PassStopMessage(PassStop stop, int failedEquation, const ProblemState& s) {
  switch (stop) {
    case PassStop::Finished: return {};
    case PassStop::OutOfRange:
      if (s.ProblemMode == '4') return "the pursuit left the range; decrease the step size or the domain";
      return "values out of range; decrease the step size or the domain";
    case PassStop::StoreFull:
      return "too many steps: stopped after " + std::to_string(kMaxSteps) +
             " steps; increase the step size or decrease the domain";
    case PassStop::EvalFailed:
      if (failedEquation < 1 || failedEquation > 5)
        return "an equation could not be evaluated; check the equations";
      return "X" + std::to_string(failedEquation) + "' = " +
             QuotedFormula(s.EqnText[failedEquation].str()) +
             " could not be evaluated; check the equations";
    case PassStop::Cancelled: return "the run was cancelled";
  }
  return {};
}

// PreciseRow written at out, which has room for six numbers and their
// blanks: ten thousand rows need no string each.
char* WritePreciseRow(double t, const Vec5& x, int n, char* out) {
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
  RunWatch(const ProblemState& s, std::ostream* precise)
      : s_(s), precise_(precise), capture_(1e-9 * std::fabs(s.HorzMax - s.HorzMin)) {}

  void RowAppended(double t, const Vec5& x, int n) override {
    if (!precise_) return;
    char line[6 * (kRoundTripChars + 1)];
    char* end = WritePreciseRow(t, x, n, line);
    *end++ = '\n';
    precise_->write(line, end - line);
  }
  void PursuitStart(double p1, double p2, double q1, double q2) override {
    capture_.Start({s_.CurT, p1, p2, q1, q2});
  }
  void DrawPursuitStep(double p1, double p2, double q1, double q2) override {
    capture_.Step({s_.CurT, p1, p2, q1, q2});
  }
  const CaptureWatch& Capture() const { return capture_; }

 private:
  const ProblemState& s_;
  std::ostream* precise_;
  CaptureWatch capture_;
};

}  // namespace

std::optional<SolveOptions> ParseSolveOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  return OptionReader(args, error).Read();
}

void ApplySolveOptions(const SolveOptions& o, ProblemState& s) {
  s.ProblemMode = o.Mode;
  s.EquationCount = EquationCountOf(o);
  ApplyDefaults(s);
  for (int k = 1; k <= 5; ++k)
    if (o.Eqn[k]) s.EqnText[k] = *o.Eqn[k];
  for (std::size_t k = 0; k < o.Init.size(); ++k) s.InitX[k + 1] = o.Init[k];
  if (o.Domain.size() > 0) s.TStart = o.Domain[0];
  if (o.Domain.size() > 1) s.TEnd = o.Domain[1];
  if (o.Step) s.StepSize = *o.Step;
  for (std::size_t k = 0; k < o.Params.size(); ++k) s.ParamVals[k + 1] = o.Params[k];
  CopyParameters(s);
  if (o.Y) s.YText = *o.Y;
  if (o.Z1) s.ZText1 = *o.Z1;
  if (o.Z2) s.ZText2 = *o.Z2;
  if (o.ZPeriod) s.ZPeriod = *o.ZPeriod;
  if (o.ZCut) s.ZSwitch = *o.ZCut;
  if (o.SpeedRatio) s.SpeedRatio = std::fabs(*o.SpeedRatio);
  s.Backward = o.Backward;
}

std::string PreciseRow(double t, const Vec5& x, int n) {
  char row[6 * (kRoundTripChars + 1)];
  return std::string(row, WritePreciseRow(t, x, n, row));
}

std::string RunStopMessage(const RunResult& r, const ProblemState& s) {
  // The first pass that stopped early tells why; the rows of both are printed.
  const std::string backward = PassStopMessage(r.Backward.Stop, r.Backward.FailedEquation, s);
  if (!backward.empty()) return "backward pass: " + backward;
  return PassStopMessage(r.Stop, r.FailedEquation, s);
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
    state.SolutionRows.SetDecimalSeparator(options->LocaleSeparator ? userSeparator() : '.');
    Evaluator evaluator(state);
    RunWatch watch(state, options->Precise ? &out : nullptr);
    // As the Draw button does: the run may go on until someone cancels it.
    state.ContinueDrawing = true;
    const RunResult result = DrawSolution(state, evaluator, &watch);
    state.ContinueDrawing = false;
    if (!options->Precise)
      for (const std::string& line : state.SolutionRows.Lines()) out << line << '\n';
    why = RunStopMessage(result, state);
    if (watch.Capture().CaughtAt()) caught = CaptureText(watch.Capture());
  }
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
