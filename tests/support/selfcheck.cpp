/*
 * Checks one fuzz input against the reference evaluator. Check fills fifteen state slots from
 * nibbles of the first eight bytes and treats the rest as formula text. That text then goes
 * through preparation, string and FormulaText evaluation, field-text storage, Z(t) evaluation and
 * row formatting. Each helper returns an empty string on success and a description of the first
 * mismatch otherwise, and Check returns at the first non-empty one. The checker owns the
 * ProblemState and overwrites its slots and EvalFailed at the start of every Check, so earlier
 * inputs leave only values the header does not set.
 */
#include "support/selfcheck.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "formula/mathrules.h"
#include "support/referenceevaluator.h"
#include "formula/scanner.h"
#include "base/valuerows.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Sixteen entries, so any 4-bit nibble indexes the table. Both signs of zero, a subnormal, the
// infinities and NaN are included to probe the evaluators' edge behaviour.
const double kValues[16] = {
    0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 3.0, -2.5,
    1e-300, 5e-324, 1e300, -1e300, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(), 0.1,
};

// The reference's text rewriting is quadratic; beyond this the two
// preparations are compared on a prefix only.
constexpr std::size_t kPrepareCompareLimit = 4096;

// Compares bit patterns instead of using ==. This lets a NaN result match the same NaN and tells
// 0.0 from -0.0, where == would reject every NaN and accept a wrong zero sign.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Outcome(double v, bool undefined, bool error) {
  char buf[64];
  // %.17g prints enough digits to tell any two distinct finite doubles apart. The two suffixes add
  // at most 16 characters, so 64 bytes suffice.
  std::snprintf(buf, sizeof buf, "%.17g%s%s", v, undefined ? " undefined" : "",
                error ? " error" : "");
  return buf;
}

std::string Describe(const char* what, std::string_view text, double got, bool gu, bool ge,
                     const FormulaResult& want) {
  std::string s = what;
  s += " differs for \"";
  // Only the first 300 characters of the text are quoted, keeping messages short for long fuzz
  // inputs.
  s.append(text.substr(0, 300));
  s += "\": got " + Outcome(got, gu, ge) + ", want " +
       Outcome(want.Value, want.Undefined, want.Error);
  return s;
}

// Index 0..14 names the same slot here, in Check's nibble loop and in Snapshot, so all three agree
// on which value sits where.
double* SlotField(ProblemState& s, int i) {
  double* fields[15] = {&s.Point.T,     &s.Point.X[1], &s.Point.X[2], &s.Point.X[3], &s.Point.X[4],
                        &s.Point.X[5],  &s.Point.A,    &s.Point.B,    &s.Point.C,    &s.Point.D,
                        &s.Point.E,     &s.Point.F,    &s.TRes,    &s.Point.Y,  &s.Point.Z};
  return fields[i];
}

// Every number a formula reads or an evaluation could disturb.
std::string Snapshot(ProblemState& s) {
  std::string bytes;
  // Slots are copied as raw bytes, so a change of NaN payload or of zero sign also counts as a
  // change.
  for (int i = 0; i < 15; ++i) bytes.append(reinterpret_cast<const char*>(SlotField(s, i)), 8);
  const double others[] = {s.TStart, s.TEnd, s.StepSize, s.ZPeriod, s.ZSwitch, s.MaxJump};
  bytes.append(reinterpret_cast<const char*>(others), sizeof others);
  bytes += s.EvalFailed ? '1' : '0';
  return bytes;
}

std::string CheckFormula(Evaluator& ev, ProblemState& s, std::string_view text) {
  // The reference runs before the snapshot is taken, so only the compiled evaluations below are
  // held to leaving the state unchanged.
  const FormulaResult want = ReferenceEvaluateFormula(text, s);
  const std::string before = Snapshot(s);

  const double v1 = ev.EvaluateFormula(std::string(text));
  if (!SameBits(v1, want.Value) || ev.EvalUndefined != want.Undefined || ev.EvalError != want.Error)
    return Describe("compiled string evaluation", text, v1, ev.EvalUndefined, ev.EvalError, want);

  FormulaText formula(std::string{text});
  for (int round = 0; round < 2; ++round) {  // the second round runs the kept compiled form
    const double v2 = ev.EvaluateFormula(formula);
    if (!SameBits(v2, want.Value) || ev.EvalUndefined != want.Undefined ||
        ev.EvalError != want.Error)
      return Describe("compiled FormulaText evaluation", text, v2, ev.EvalUndefined,
                      ev.EvalError, want);
  }
  if (Snapshot(s) != before) return "an evaluation changed the problem state";

  // 12345.0 is a sentinel: EvaluateFieldText must leave the field alone for empty text or a failed
  // evaluation and store the value otherwise, e.g. text "" expects 12345.0 back.
  double field = 12345.0;
  ev.EvaluateFieldText(std::string(text), field);
  const double expected = text.empty() || want.Undefined || want.Error ? 12345.0 : want.Value;
  if (!SameBits(field, expected)) return "EvaluateFieldText stored a wrong value";
  return {};
}

std::string CheckPreparation(std::string_view text) {
  const std::string_view part = text.substr(0, kPrepareCompareLimit);
  if (PrepareFormulaText(part) != ReferencePrepareFormulaText(part))
    return "PrepareFormulaText differs from the reference";
  // substr with a count past the end returns the whole string, so texts shorter than
  // kScanTextLimit are compared whole.
  const std::string full = PrepareFormulaText(text);
  if (PrepareScanText(text) != full.substr(0, kScanTextLimit))
    return "PrepareScanText is not the start of PrepareFormulaText";
  return {};
}

std::string CheckZ(Evaluator& ev, ProblemState& s, std::string_view z1, std::string_view z2,
                   double t) {
  s.ZText1 = std::string(z1);
  s.ZText2 = std::string(z2);
  const double savedT = s.Point.T;
  bool failed = false;
  const double z = ev.EvaluateZ(t, &failed);
  if (!SameBits(s.Point.T, savedT)) return "EvaluateZ did not restore Point.T";

  // The expected value is rebuilt by evaluating both pieces with the reference at the reduced
  // time. Point.T is restored before any return.
  const double r = ReduceIntoPeriod(t, s.TStart, s.ZPeriod);
  s.Point.T = r;
  const FormulaResult a = ReferenceEvaluateFormula(z1, s);
  const FormulaResult b = ReferenceEvaluateFormula(z2, s);
  s.Point.T = savedT;
  // failed must be set exactly when either piece was undefined or errored, while the flags checked
  // next must reflect the second piece alone.
  if (failed != (a.Undefined || a.Error || b.Undefined || b.Error))
    return "EvaluateZ reported the wrong piece failure";
  if (ev.EvalUndefined != b.Undefined || ev.EvalError != b.Error)
    return "EvaluateZ flags do not describe the second piece";
  // The first piece applies while the reduced time is before TStart + ZSwitch. Both pieces still
  // enter the sum, weighted 1 and 0.
  const bool first = r < s.TStart + s.ZSwitch;
  const double want = AddLeft(MulLeft(a.Value, first ? 1.0 : 0.0), MulLeft(b.Value, first ? 0.0 : 1.0));
  if (!SameBits(z, want)) return "EvaluateZ returned a wrong value";
  return {};
}

}  // namespace

FormulaChecker::FormulaChecker() : state_(std::make_unique<ProblemState>()) {}
FormulaChecker::~FormulaChecker() = default;

std::string FormulaChecker::Check(const std::uint8_t* data, std::size_t size) {
  ProblemState& s = *state_;
  s.EvalFailed = false;
  const std::size_t header = size < 8 ? size : 8;
  for (int i = 0; i < 15; ++i) {
    // Slot i takes byte i/2, low nibble for even i and high nibble for odd i. For example, i = 3
    // reads the high nibble of byte 1. Slots beyond a short header get kValues[0], and byte 7's
    // high nibble is never read.
    const std::size_t byte = static_cast<std::size_t>(i / 2);
    const int nibble = byte < header ? ((data[byte] >> (4 * (i % 2))) & 15) : 0;
    *SlotField(s, i) = kValues[nibble];
  }
  s.TStart = s.Point.X[1];
  // The period is at least 0.75 for any finite or infinite x2. A NaN x2 stays NaN.
  s.ZPeriod = std::fabs(s.Point.X[2]) + 0.75;
  s.ZSwitch = s.Point.A;
  // With fewer than 8 bytes the whole input is header and the text is empty.
  const std::string_view text(reinterpret_cast<const char*>(data) + header, size - header);

  if (std::string e = CheckPreparation(text); !e.empty()) return e;
  Evaluator ev(s);
  if (std::string e = CheckFormula(ev, s, text); !e.empty()) return e;

  // Without a newline z1 is the whole text and z2 is empty. The pieces are checked on their own
  // only after a split, since otherwise z1 was already checked as text.
  const std::size_t cut = text.find('\n');
  const std::string_view z1 = text.substr(0, cut);
  const std::string_view z2 = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
  if (cut != std::string_view::npos) {
    if (std::string e = CheckFormula(ev, s, z1); !e.empty()) return e;
    if (std::string e = CheckFormula(ev, s, z2); !e.empty()) return e;
  }
  if (std::string e = CheckZ(ev, s, z1, z2, s.Point.T); !e.empty()) return e;
  // A second time, taken from the b slot, exercises another position within the period.
  if (std::string e = CheckZ(ev, s, z1, z2, s.Point.B); !e.empty()) return e;

  // The row formats must take whatever a formula returns.
  const double v = ev.EvaluateFormula(std::string(text));
  std::array<double, 6> x{};
  // Every column carries the same value, so NaN or infinity reaches each formatted field.
  x.fill(v);
  if (FormatFunctionRow(s.Point.T, v, ',').empty() || FormatSolutionRow('2', v, x, 5, '.').empty())
    return "a row came out empty";
  return {};
}
