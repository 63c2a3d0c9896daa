#include "cli/evalcommand.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "formula/evaluator.h"

const char* const kEvalUsage =
    "usage: quelm eval [--t V] [--x1 V] ... [--x5 V] [--a V] ... [--f V] [--tres V]\n"
    "                  [--y V] [--z V] [FORMULA ...]\n"
    "\n"
    "Evaluates each FORMULA with the given values bound to t, x1 .. x5, the\n"
    "parameters a .. f, the unit-step tolerance TRes and the stored values of\n"
    "Y and Z (defaults: all 0, tres 0.1). With no FORMULA it reads formulas from\n"
    "standard input, one per line. Every formula gives one line: the result as\n"
    "%.17g prints it, a blank, and ok, undefined, error or undefined+error.\n"
    "Words after -- are formulas even when they start with --.\n";

namespace {

struct Binding {
  const char* Option;
  double* Field;
};

// The options and the fields they set, in the order of the usage line.
std::vector<Binding> Bindings(ProblemState& s) {
  return {
      {"--t", &s.CurT},       {"--x1", &s.CurX[1]}, {"--x2", &s.CurX[2]}, {"--x3", &s.CurX[3]},
      {"--x4", &s.CurX[4]},   {"--x5", &s.CurX[5]}, {"--a", &s.ParA},     {"--b", &s.ParB},
      {"--c", &s.ParC},       {"--d", &s.ParD},     {"--e", &s.ParE},     {"--f", &s.ParF},
      {"--tres", &s.TRes},    {"--y", &s.YValue},   {"--z", &s.ZValue},
  };
}

double* FieldOf(std::vector<Binding>& bindings, const std::string& option) {
  for (Binding& b : bindings)
    if (option == b.Option) return b.Field;
  return nullptr;
}

void PrintResult(Evaluator& ev, const std::string& formula, std::ostream& out) {
  const double v = ev.EvaluateFormula(formula);
  out << FormatEvalLine(v, ev.EvalUndefined, ev.EvalError) << '\n';
}

}  // namespace

std::string FormatEvalLine(double value, bool undefined, bool error) {
  // A NaN reads nan whatever its sign bit, unlike "%.17g".
  const std::string s = std::isnan(value) ? "nan" : RoundTripText(value);
  if (undefined && error) return s + " undefined+error";
  if (undefined) return s + " undefined";
  if (error) return s + " error";
  return s + " ok";
}

int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  ProblemState s;
  s.TRes = 0.1;
  std::vector<Binding> bindings = Bindings(s);
  std::vector<std::string> formulas;
  bool onlyFormulas = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (onlyFormulas || a.size() < 2 || a.compare(0, 2, "--") != 0) {
      formulas.push_back(a);
      continue;
    }
    if (a == "--") {
      onlyFormulas = true;
      continue;
    }
    if (a == "--help") {
      out << kEvalUsage;
      return 0;
    }
    double* field = FieldOf(bindings, a);
    if (field == nullptr) {
      err << "quelm eval: unknown option '" << a << "'\n";
      return 2;
    }
    if (i + 1 >= args.size()) {
      err << "quelm eval: option '" << a << "' needs a value\n";
      return 2;
    }
    const std::string& value = args[++i];
    if (!ParseDecimal(value, *field)) {
      err << "quelm eval: value '" << value << "' of option '" << a << "' is not a number\n";
      return 2;
    }
  }

  Evaluator ev(s);
  if (!formulas.empty()) {
    for (const std::string& f : formulas) PrintResult(ev, f, out);
    return 0;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF line ends
    PrintResult(ev, line, out);
  }
  return 0;
}
