/*
 * Runs `quelm eval`. ReadOptions writes each option's value straight into a ProblemState through
 * the Bindings table. One Evaluator over that state then evaluates either the formulas given as
 * words or, when there are none, each line of standard input, and every result becomes one
 * FormatEvalLine line. Bad options give status 2 before anything is printed; a failed read or
 * write gives 1 after the lines done so far.
 */
#include "cli/evalcommand.h"

#include <array>
#include <cmath>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "formula/evaluator.h"
#include "formula/scanner.h"

const char* const kEvalUsage =
    "usage: quelm eval [--t V] [--x1 V] ... [--x5 V] [--a V] ... [--f V] [--tres V]\n"
    "                  [--y V] [--z V] [FORMULA ...]\n"
    "\n"
    "Evaluates each FORMULA with the given values bound to t, x1 .. x5, the\n"
    "parameters a .. f, the unit-step tolerance TRes and the stored values of\n"
    "Y and Z (defaults: all 0, tres 0.1). With no FORMULA it reads formulas from\n"
    "standard input, one per line. Every formula gives one line: the result as\n"
    "%.17g prints it, a blank, and ok, undefined, error or undefined+error.\n"
    "Words after -- are formulas even when they start with --.\n"
    "\n"
    "A value V is a decimal number (-2.5, .5, 1e-3) within the range of a double,\n"
    "or inf, -inf or nan. -h or --help prints this text.\n"
    "\n"
    "Exit status: 0 when every formula was evaluated, whatever its result;\n"
    "1 when standard input could not be read or standard output written;\n"
    "2 for a bad option or value.\n";

namespace {

// Field points into the ProblemState given to Bindings, so it is valid only while that state
// lives.
struct Binding {
  const char* Option;
  double* Field;
};

// The options and the fields they set, in the order of the usage line.
std::array<Binding, 15> Bindings(ProblemState& s) {
  // Fifteen entries, the size written both in this return type and in FieldOf; a new option needs
  // both changed.
  return {{
      {"--t", &s.Point.T},       {"--x1", &s.Point.X[1]}, {"--x2", &s.Point.X[2]}, {"--x3", &s.Point.X[3]},
      {"--x4", &s.Point.X[4]},   {"--x5", &s.Point.X[5]}, {"--a", &s.Point.A},     {"--b", &s.Point.B},
      {"--c", &s.Point.C},       {"--d", &s.Point.D},     {"--e", &s.Point.E},     {"--f", &s.Point.F},
      {"--tres", &s.TRes},    {"--y", &s.Point.Y},   {"--z", &s.Point.Z},
  }};
}

// A plain search by exact name; it returns nullptr for a word not in the table, such as --x6.
double* FieldOf(std::array<Binding, 15>& bindings, const std::string& option) {
  for (Binding& b : bindings)
    if (option == b.Option) return b.Field;
  return nullptr;
}

struct EvalRequest {
  std::vector<std::string> Formulas;
  bool Help = false;
};

// Reads the options into the problem state; a refusal is a message.
std::optional<EvalRequest> ReadOptions(const std::vector<std::string>& args, ProblemState& s,
                                       std::string& error) {
  // Options later in args overwrite earlier ones: --t 1 --t 2 leaves t at 2.
  auto bindings = Bindings(s);
  EvalRequest request;
  bool onlyFormulas = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // After --, even --help is a formula; before it, help returns at once and the later words are
    // not checked.
    if (!onlyFormulas && (a == "--help" || a == "-h")) {
      request.Help = true;
      return request;
    }
    // A word that does not begin with two dashes is a formula, so 2*a or -x1 is evaluated; the
    // word after an option is taken as its value below, so --t -1 binds -1.
    if (onlyFormulas || a.size() < 2 || a.compare(0, 2, "--") != 0) {
      request.Formulas.push_back(a);
      continue;
    }
    if (a == "--") {
      onlyFormulas = true;
      continue;
    }
    double* field = FieldOf(bindings, a);
    if (field == nullptr) {
      error = "unknown option " + Quoted(a);
      return std::nullopt;
    }
    if (i + 1 >= args.size()) {
      error = "option " + a + " needs a value";
      return std::nullopt;
    }
    const std::string& value = args[++i];
    // nonFinite lets inf, -inf and nan through, as the usage promises.
    const NumberText status = ReadNumberText(value, *field, /*nonFinite=*/true);
    if (status != NumberText::Ok) {
      error = "bad value for " + a + ": " + Quoted(value) + " (" + NumberProblem(status, true) + ")";
      return std::nullopt;
    }
  }
  return request;
}

// One line of in, of which only the first kEvalLineKept characters are kept,
// so that memory stays flat whatever the line's length; false at the end of
// the input or on a read error (in.bad()).
bool ReadLine(std::istream& in, std::string& line) {
  std::array<char, kEvalLineKept + 1> buffer;
  in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  // gcount counts the newline that getline extracts, so an empty line gives 1 and only the end of
  // input gives 0.
  std::streamsize taken = in.gcount();
  if (in.bad() || taken == 0) return false;
  // failbit with characters taken means 1024 were stored and no newline followed. A 3000-character
  // line keeps its first 1024; the other 1976 and the newline are skipped. A line of exactly 1024
  // characters and a newline does not fail.
  if (in.fail()) {
    // The buffer filled before the line ended: skip the rest of it.
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (in.bad()) return false;
  } else if (!in.eof()) {
    // A last line without a newline ends at eof and has nothing to subtract.
    --taken;  // the newline
  }
  line.assign(buffer.data(), static_cast<std::size_t>(taken));
  if (!line.empty() && line.back() == '\r') line.pop_back();  // CR LF line ends
  return true;
}

int WriteFailed(std::ostream& out, std::ostream& err) {
  err << "quelm eval: standard output: " << StreamErrorText(out) << '\n';
  return 1;
}

// Evaluates every formula of in; the exit status.
int EvaluateInput(Evaluator& ev, std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  // out is checked after each line, so output that can no longer be written ends the loop instead
  // of reading all of in.
  while (ReadLine(in, line)) {
    const double v = ev.EvaluateFormula(line);
    out << FormatEvalLine(v, ev.EvalUndefined, ev.EvalError) << '\n';
    if (!out) return WriteFailed(out, err);
  }
  if (in.bad()) {
    out.flush();
    err << "quelm eval: standard input: " << StreamErrorText(in) << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

std::string FormatEvalLine(double value, bool undefined, bool error) {
  // A NaN reads nan whatever its sign bit, unlike "%.17g".
  const std::string s = std::isnan(value) ? "nan" : RoundTripText(value);
  // Both flags give undefined+error; for example, 0.5 with only error set prints "0.5 error".
  if (undefined && error) return s + " undefined+error";
  if (undefined) return s + " undefined";
  if (error) return s + " error";
  return s + " ok";
}

int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  ProblemState s;
  // Set before ReadOptions, so --tres replaces it.
  s.TRes = 0.1;
  std::string error;
  const std::optional<EvalRequest> request = ReadOptions(args, s, error);
  if (!request) {
    err << "quelm eval: " << error << '\n';
    return 2;
  }
  if (request->Help) {
    out << kEvalUsage;
  } else if (!request->Formulas.empty()) {
    Evaluator ev(s);
    for (const std::string& f : request->Formulas) {
      const double v = ev.EvaluateFormula(f);
      out << FormatEvalLine(v, ev.EvalUndefined, ev.EvalError) << '\n';
    }
  } else {
    Evaluator ev(s);
    const int status = EvaluateInput(ev, in, out, err);
    // A failed read or write has already printed its message, so the final flush is skipped.
    if (status != 0) return status;
  }
  if (!out.flush()) return WriteFailed(out, err);
  return 0;
}
