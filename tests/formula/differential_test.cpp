// The compiled evaluator against the reference evaluator on many generated
// formulas and awkward values: every value bit and both flags must agree.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "formulatesting.h"

namespace {

// Builds random formulas, some from a small expression grammar and some as loose token sequences,
// fills the evaluation state with random or awkward values, and hands each pair to
// EvaluateAllWays. The seeded Generator produces the formula, and Randomise sets the state that
// EvaluateAllWays then reads. The first test runs 60000 short formulas. The second runs 2000 texts
// cut to exactly 240 to 279 characters. Each loop stops at the first formula that adds a failure
// and reports its index and text, so the seed and that index reproduce the case.
const double kAwkward[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.0, 3.0, -2.5, 1e-300, 5e-324, 1e300,
                           -1e300, HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(),
                           0.1, 88.5, -88.5, 1e9, 200.5, 13.5, 1.5, 0.9};

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  // One formula in four is a token soup; the rest come from the recursive grammar, starting at
  // depth 0.
  std::string Formula() { return Pick(4) == 0 ? Soup() : Sum(0); }

  void Randomise(ProblemState& s) {
    // Every one of the fifteen fields gets a fresh value on each call: one time in three a uniform
    // value in [-5, 5), otherwise any kAwkward entry (signed zeros, subnormals, infinities, a
    // NaN), so nothing from the previous formula carries over.
    double* fields[] = {&s.Point.T, &s.Point.X[1], &s.Point.X[2], &s.Point.X[3], &s.Point.X[4], &s.Point.X[5],
                        &s.Point.A, &s.Point.B,    &s.Point.C,    &s.Point.D,    &s.Point.E,    &s.Point.F,
                        &s.TRes, &s.Point.Y,  &s.Point.Z};
    for (double* f : fields)
      *f = Pick(3) == 0 ? std::uniform_real_distribution<double>(-5, 5)(rng_)
                        : kAwkward[Pick(std::size(kAwkward))];
  }

 private:
  // n must be nonzero; the result is the generator's next output modulo n, in [0, n).
  unsigned Pick(std::size_t n) { return static_cast<unsigned>(rng_() % n); }

  // One blank in six, so operators appear both with and without spaces around them.
  std::string Blank() { return Pick(6) == 0 ? " " : ""; }

  std::string Number() {
    // Valid literals are mixed with malformed ones such as "2E" and "1.2.3" and with ones that
    // underflow or overflow a double, so literal scanning is compared as well.
    static const char* const kNumbers[] = {"0", "2", "3", ".5", "1E3", "2E", "1.2.3", "0.0",
                                           "1E-400", "9E999", "2.", "0.001", "1E1234", "7E+1",
                                           "13.5", "88", "89", "200", "1000", "4294967296"};
    return kNumbers[Pick(std::size(kNumbers))];
  }

  std::string Operand(int depth) {
    // Lowercase and colon forms sit beside the plain names; whatever each evaluator makes of them
    // must agree.
    static const char* const kNames[] = {"T", "X1", "X2", "X3", "X4", "X5", "A", "B",
                                         "C", "D",  "E",  "F",  "P",  "x1", "t", "X1:X2"};
    static const char* const kFunctions[] = {"ABS", "ATAN", "TAN", "COS", "ACOS", "EXP", "INT",
                                             "LN",  "LOG",  "ROUND", "SIN", "ASIN", "SQRT",
                                             "SQR", "TRUNC", "FAC", "U", "Y", "Z", "sin"};
    // Past depth 5 only case 0 or 1 can come up, a number or a name, so the recursion always ends;
    // below that, cases 2 to 4 nest another sum or operand.
    switch (depth > 5 ? Pick(2) : Pick(5)) {
      case 0: return Number();
      case 1: return kNames[Pick(std::size(kNames))];
      case 2: return std::string(kFunctions[Pick(std::size(kFunctions))]) + "(" + Sum(depth + 1) + ")";
      case 3: return "(" + Sum(depth + 1) + ")";
      default: return "-" + Operand(depth + 1);
    }
  }

  std::string Sum(int depth) {
    static const char* const kOps[] = {"+", "-", "*", "/", "^", "^", "/"};
    std::string s = Operand(depth);
    // Deeper than 4 a sum gets at most one extra term, which keeps the texts short; "^" and "/"
    // each appear twice in kOps, so they are drawn twice as often as "+", "-" or "*".
    const unsigned terms = depth > 4 ? Pick(2) : Pick(4);
    for (unsigned i = 0; i < terms; ++i)
      s += Blank() + kOps[Pick(std::size(kOps))] + Blank() + Operand(depth + 1);
    return s;
  }

  // Tokens in any order: most of these are syntax errors in some place.
  std::string Soup() {
    static const char* const kBits[] = {"(", ")", "-", "+", "*", "/", "^", ":", "X1", "A", "1/0",
                                        "LN(", "2E", ".", "1", " ", "SIN", "#", "X", "0^0"};
    std::string s;
    // Pick(40) gives 0 to 39 pieces, so the empty text is generated too.
    for (unsigned i = Pick(40); i > 0; --i) s += kBits[Pick(std::size(kBits))];
    return s;
  }

  std::mt19937 rng_;
};

TEST(Differential, GeneratedFormulasAgreeWithTheReference) {
  // A fixed seed gives the same 60000 formulas and states on every run, so the index in the
  // failure message names a reproducible case.
  Generator gen(20240611);
  ProblemState s;
  for (int i = 0; i < 60000; ++i) {
    const std::string f = gen.Formula();
    gen.Randomise(s);
    EvaluateAllWays(s, f);
    // HasFailure covers the whole test so far, so the loop stops at the first formula on which
    // EvaluateAllWays found a difference.
    if (HasFailure()) {
      ADD_FAILURE() << "first difference at formula " << i << ": " << f;
      return;
    }
  }
}

// Long texts: the 250-character cut and the literal bound in every position.
TEST(Differential, LongTextsAgreeWithTheReference) {
  Generator gen(99);
  ProblemState s;
  for (int i = 0; i < 2000; ++i) {
    std::string f;
    while (f.size() < 240 + static_cast<std::size_t>(i % 40)) f += gen.Formula() + "+";
    f.resize(240 + i % 40);
    gen.Randomise(s);
    EvaluateAllWays(s, f);
    if (HasFailure()) {
      ADD_FAILURE() << "first difference at text " << i << ": " << f;
      return;
    }
  }
}

}  // namespace
