#include "cli/solvecommand.h"

#include <cmath>
#include <ostream>

#include "base/numbers.h"
#include "formula/evaluator.h"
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
    "  --help               print this text\n"
    "\n"
    "A list may hold fewer values than shown; the rest keep their defaults.\n";

namespace {

// A finite decimal literal; one beyond the double range is refused rather
// than read as an infinity or 0.
bool ParseNumber(const std::string& text, double& value) {
  bool outOfRange = false;
  return ParseDecimal(text, value, &outOfRange) && !outOfRange;
}

bool ParseList(const std::string& text, std::size_t maxCount, std::vector<double>& values) {
  values.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    double v = 0;
    if (!ParseNumber(item, v)) return false;
    values.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return values.size() <= maxCount;
}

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

  bool Value(const std::string& name, std::string& value) {
    if (pos_ + 1 >= args_.size()) return Fail(name + " needs a value");
    value = args_[++pos_];
    return true;
  }

  bool Number(const std::string& name, std::optional<double>& out) {
    std::string text;
    double v = 0;
    if (!Value(name, text)) return false;
    if (!ParseNumber(text, v)) return Fail("bad value for " + name + ": '" + text + "'");
    out = v;
    return true;
  }

  bool List(const std::string& name, std::size_t maxCount, std::vector<double>& out) {
    std::string text;
    if (!Value(name, text)) return false;
    if (!ParseList(text, maxCount, out))
      return Fail("bad value for " + name + ": '" + text + "' (at most " +
                  std::to_string(maxCount) + " numbers, separated by commas)");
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
    if (a == "--mode") return Mode(o);
    if (a == "--count") return Count(o);
    for (int k = 1; k <= 5; ++k)
      if (a == "--eq" + std::to_string(k)) return Formula(a, o.Eqn[k]);
    if (a == "--init") return List(a, 5, o.Init);
    if (a == "--domain") return List(a, 2, o.Domain);
    if (a == "--params") return List(a, 6, o.Params);
    if (a == "--step") return Number(a, o.Step);
    if (a == "--zperiod") return Number(a, o.ZPeriod);
    if (a == "--zcut") return Number(a, o.ZCut);
    if (a == "--speed-ratio") return Number(a, o.SpeedRatio);
    if (a == "--y") return Formula(a, o.Y);
    if (a == "--z1") return Formula(a, o.Z1);
    if (a == "--z2") return Formula(a, o.Z2);
    return Fail("unknown option '" + a + "'");
  }

  bool Mode(SolveOptions& o) {
    std::string text;
    if (!Value("--mode", text)) return false;
    if (text.size() != 1 || text[0] < '1' || text[0] > '4')
      return Fail("bad value for --mode: '" + text + "' (1, 2, 3 or 4)");
    o.Mode = text[0];
    return true;
  }

  bool Count(SolveOptions& o) {
    std::string text;
    if (!Value("--count", text)) return false;
    if (text != "3" && text != "4" && text != "5")
      return Fail("bad value for --count: '" + text + "' (3, 4 or 5)");
    o.Count = text[0] - '0';
    return true;
  }

  bool Check(const SolveOptions& o) {
    if (o.Mode == 0) return Fail("--mode is required");
    if (o.Count != 0 && o.Mode != '3') return Fail("--count applies to mode 3 only");
    if (o.Step && !(*o.Step > 0)) return Fail("--step must be positive");
    if (o.ZPeriod && !(*o.ZPeriod > 0)) return Fail("--zperiod must be positive");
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

// The application's message boxes break lines with carriage returns.
std::string Lines(std::string message) {
  for (char& c : message)
    if (c == '\r') c = '\n';
  return message;
}

std::string StopMessage(const RunResult& r, const ProblemState& s) {
  switch (r.Stop) {
    case PassStop::OutOfRange: return Lines(kOutOfRangeMessage);
    case PassStop::StoreFull: return Lines(kStoreFullMessage);
    case PassStop::EvalFailed:
      if (r.FailedEquation < 1) return kEquationErrorCaption;
      return std::string(kEquationErrorCaption) + ": X" + std::to_string(r.FailedEquation) +
             "' = " + s.EqnText[r.FailedEquation].str() + " could not be evaluated";
    default: return {};
  }
}

// Keeps the numbers of every row for --precise.
class PreciseRows : public RunObserver {
 public:
  explicit PreciseRows(std::ostream& out) : out_(out) {}
  void RowAppended(double t, const Vec5& x, int n) override { out_ << PreciseRow(t, x, n) << '\n'; }

 private:
  std::ostream& out_;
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
  std::string row = RoundTripText(t);
  for (int k = 1; k <= n; ++k) {
    row += ' ';
    row += RoundTripText(x[k]);
  }
  return row;
}

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    char decimalSeparator) {
  std::string error;
  const std::optional<SolveOptions> options = ParseSolveOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  if (options->Help) {
    out << kSolveUsage;
    return 0;
  }
  ProblemState state;
  ApplySolveOptions(*options, state);
  state.SolutionRows.SetDecimalSeparator(decimalSeparator);
  Evaluator evaluator(state);
  PreciseRows precise(out);
  // As the Draw button does: the run may go on until someone cancels it.
  state.ContinueDrawing = true;
  const RunResult result = DrawSolution(state, evaluator, options->Precise ? &precise : nullptr);
  state.ContinueDrawing = false;
  if (!options->Precise)
    for (const std::string& line : state.SolutionRows.Lines()) out << line << '\n';
  out.flush();
  const std::string why = StopMessage(result, state);
  if (!why.empty()) err << why << '\n';
  return 0;
}
