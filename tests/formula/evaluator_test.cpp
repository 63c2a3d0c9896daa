// The parser and evaluator: grammar, flags, the power rule, the functions,
// the stack bound, and the compiled form kept with a FormulaText.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "formula/compiledformula.h"
#include "formula/mathrules.h"
#include "formulatesting.h"

namespace {

// Table-driven tests feed each OutcomeRow (name, text, expected value, expected undefined flag,
// expected error flag, optional tolerance) to ExpectOutcome under a fixed ProblemState. Further
// tests check the repeated-product power against a literal loop, that an Evaluator's flags
// describe only its last call and that it reads the state without writing it, and how a
// FormulaText keeps its compiled form across copies and assignments. They also check the kinds and
// shortcuts CompileFormula chooses, the machine code against ReferenceEvaluateFormula, and its
// switch through WQUELM_NO_JIT. Nest builds the deeply nested texts for the stack-bound rows:
// Nest(2, "(", "4", ")") is "((4))".
std::string Nest(int depth, const std::string& open, const std::string& inner,
                 const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Values with x1 = 3, x2 = 7, all parameters 0 unless stated.
class ParserTable : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(ParserTable, Evaluate) {
  ProblemState s;
  s.Point.X[1] = 3;
  s.Point.X[2] = 7;
  s.TRes = 0.1;
  ExpectOutcome(s, GetParam());
}

// "2--3" is a binary minus followed by a unary one and gives 5, but "2*--3" needs two unary
// minuses in a row and is an error. "(-2^2)" is 4 because the minus applies to the item before "^"
// is reduced. The stack bound shows as 17 parentheses accepted and 18 refused, and 8 SIN accepted
// and 9 refused. After a syntax error the undefined flag stays only if the undefined part was
// already reduced: "1/0+)" keeps it, while in "1/0^)" the "^" holds the division back, so it is
// lost.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ParserTable,
    ::testing::Values(
        OutcomeRow{"power groups right", "2^3^2", 512, false, false},
        OutcomeRow{"minus minus", "2--3", 5, false, false},
        OutcomeRow{"times minus minus", "2*--3", 0, false, true},
        OutcomeRow{"colon form", "X1:X2", 7, false, false},
        OutcomeRow{"colon form with P", "X1:P", kPi, false, false},
        OutcomeRow{"colon needs a name", "X1:2", 0, false, true},
        OutcomeRow{"division by zero", "1/0", 0, true, false},
        OutcomeRow{"division by negative zero", "1/(-0)", 0, true, false},
        OutcomeRow{"division by a zero name", "1/A", 0, true, false},
        OutcomeRow{"zero to the zero", "0^0", 0, true, false},
        OutcomeRow{"zero to minus one", "0^-1", 0, true, false},
        OutcomeRow{"zero to a half", "0^0.5", 0, false, false},
        OutcomeRow{"zero to a positive integer", "A^3", 0, false, false},
        OutcomeRow{"zero name to the zero", "A^0", 0, true, false},
        OutcomeRow{"FAC 13", "FAC(13)", 6227020800.0, false, false},
        OutcomeRow{"FAC 2.5 ties to even", "FAC(2.5)", 2, false, false},
        OutcomeRow{"FAC 3.5 ties to even", "FAC(3.5)", 24, false, false},
        OutcomeRow{"FAC 171 overflows silently", "FAC(171)", HUGE_VAL, false, false},
        OutcomeRow{"FAC 200.5", "FAC(200.5)", 0, true, false},
        OutcomeRow{"ASIN just above 1", "ASIN(1.0000000005)", kPi / 2, false, false},
        OutcomeRow{"ASIN above 1", "ASIN(1.00001)", 0, true, false},
        OutcomeRow{"EXP 89", "EXP(89)", 0, true, false},
        OutcomeRow{"EXP -89", "EXP(-89)", 0, false, false},
        OutcomeRow{"ROUND -2.5", "ROUND(-2.5)", -2, false, false},
        OutcomeRow{"SQRT -1", "SQRT(-1)", 0, true, false},
        OutcomeRow{"LN 0", "LN(0)", 0, true, false},
        OutcomeRow{"17 nested parentheses", Nest(17, "(", "4", ")"), 4, false, false},
        OutcomeRow{"18 nested parentheses", Nest(18, "(", "4", ")"), 0, false, true},
        OutcomeRow{"8 nested SIN", Nest(8, "SIN(", "0", ")"), 0, false, false},
        OutcomeRow{"9 nested SIN", Nest(9, "SIN(", "0", ")"), 0, false, true},
        OutcomeRow{"SIN without parentheses", "SIN T", 0, false, true},
        OutcomeRow{"adjacent numbers", "2 3", 0, false, true},
        OutcomeRow{"unclosed parenthesis", "(1", 0, false, true},
        OutcomeRow{"undefined then syntax error", "1/0+)", 0, true, true},
        OutcomeRow{"undefined function then syntax error", "LN(X1-X1))", 0, true, true},
        OutcomeRow{"syntax error before the undefined part", ")+1/0", 0, false, true},
        OutcomeRow{"undefined in reductions forced by the bad token", "2+1/0 3", 0, true, true},
        OutcomeRow{"undefined but unreduced at the error", "1/0^)", 0, false, true},
        OutcomeRow{"stack full after an undefined part", "1/0+" + Nest(18, "(", "1", ")"), 0, true,
                   true},
        // A shift reads the next token even when its push found the stack
        // full, so a malformed literal right after the overflow still counts.
        OutcomeRow{"stack full then malformed literal", Nest(20, "(", "2E", ""), 0, true, true},
        OutcomeRow{"stack full two tokens before a malformed literal", Nest(20, "(", "(2E", ""), 0,
                   false, true},
        OutcomeRow{"unary minus on an item only", "(-2^2)", 4, false, false},
        OutcomeRow{"unary minus on a function", "X1*(-SIN(0))", -0.0, false, false},
        OutcomeRow{"infinity minus infinity", "1E999-1E999", std::nan(""), false, false},
        OutcomeRow{"TAN near a pole has no flag", "TAN(P/2)",
                   std::sin(Rt(kPi / 2)) / std::cos(Rt(kPi / 2)), false, false}),
    [](const auto& info) { return RowName(info.param.Name); });

// The power rule.
class PowerTable : public ::testing::TestWithParam<OutcomeRow> {};

// X1 is NaN so that the NaN rows can read it by name.
TEST_P(PowerTable, Evaluate) {
  ProblemState s;
  s.Point.X[1] = std::numeric_limits<double>::quiet_NaN();
  ExpectOutcome(s, GetParam());
}

// The literal repeated product, one multiplication per step in order, which the integral-power
// rows are compared against.
double Product(double b, int n) {
  double v = 1;
  for (int i = 0; i < n; ++i) v = v * b;
  return v;
}

// Integral exponents follow the repeated product: 10^400 overflows to infinity with no flag, and
// 10^-400 gives 1/inf = 0 with no flag, but 1E-200^-2 flags because the product underflows to
// exactly zero. Fraction exponents flag outside a bound on y·ln x: that is about 87.7 for 10^38.1,
// which passes, but about 93.3 for 10^40.5 and about -88.6 for 10^-38.5, which both flag. A
// negative base with a fraction or NaN exponent flags; other NaN cases return NaN without a flag.
INSTANTIATE_TEST_SUITE_P(
    Rule, PowerTable,
    ::testing::Values(
        OutcomeRow{"odd power of a negative base", "(-2)^3", -8, false, false},
        OutcomeRow{"fraction power of a negative base", "(-2)^0.5", 0, true, false},
        OutcomeRow{"fraction power", "2^0.5", std::exp(0.5 * std::log(Rt(2.0))), false, false},
        OutcomeRow{"41-fold product", "10^41", Product(10, 41), false, false},
        OutcomeRow{"negative integral power", "10^-3", 1 / Product(10, 3), false, false},
        OutcomeRow{"fraction power below the limit", "10^38.1", 1.2589254117941673E38, false,
                   false, 1E-14},
        OutcomeRow{"fraction power beyond the limit", "10^40.5", 0, true, false},
        OutcomeRow{"fraction power below minus 88", "10^-38.5", 0, true, false},
        OutcomeRow{"integral power overflows silently", "10^400", HUGE_VAL, false, false},
        OutcomeRow{"negative power of an infinite product", "10^-400", 0, false, false},
        OutcomeRow{"negative power of a zero product", "1E-200^-2", 0, true, false},
        OutcomeRow{"zero power", "5^0", 1, false, false},
        OutcomeRow{"minus one to a large odd power", "(-1)^2147483647", -1, false, false},
        OutcomeRow{"minus one to a huge even power", "(-1)^1E300", 1, false, false},
        OutcomeRow{"half to a huge power", "0.5^4294967296", 0, false, false},
        OutcomeRow{"half to a huge negative power", "0.5^-4294967296", 0, true, false},
        OutcomeRow{"two to a huge negative power", "2^-4294967296", 0, false, false},
        OutcomeRow{"infinite exponent", "2^1E999", 0, true, false},
        OutcomeRow{"NaN base, integral exponent", "X1^2", std::nan(""), false, false},
        OutcomeRow{"NaN base, fraction exponent", "X1^0.5", std::nan(""), false, false},
        OutcomeRow{"NaN exponent", "2^X1", std::nan(""), false, false},
        OutcomeRow{"negative base, NaN exponent", "(-2)^X1", 0, true, false}),
    [](const auto& info) { return RowName(info.param.Name); });

// The early exit of the repeated product must not change a single bit.
TEST(PowerRule, RepeatedProductMatchesTheLiteralLoop) {
  const double inf = HUGE_VAL;
  // Bases include ±1, values just off 1, subnormals, infinities and both zeros, whose products
  // settle, overflow or underflow after very different step counts.
  const double bases[] = {2, -2, 0.5, -0.5, 1, -1, 1 + 0x1p-52, -(1 - 0x1p-53), 0.999, -1.001,
                          1E-200, 5E-324, -5E-324, 1E200, inf, -inf, 0x1p-1022, 3, -0.0, 0.0};
  const std::int64_t exps[] = {1, 2, 3, 7, 8, 100, 1023, 1024, 1075, 2000, 5001, -1, -2, -3, -1075};
  for (double b : bases) {
    for (std::int64_t n : exps) {
      SCOPED_TRACE(testing::Message() << b << "^" << n);
      bool undefined = false;
      const double got = PowerInt(b, n, undefined);
      // A zero base of either sign gives +0.0 and flags exactly when n < 1, so the loop is not
      // used: it would give -0.0 for (-0.0)^3 and 1/0 for negative n.
      if (b == 0) {
        EXPECT_EQ(undefined, n < 1);
        EXPECT_TRUE(SameBits(got, 0.0));
        continue;
      }
      double v = 1;
      for (std::int64_t i = 0; i < (n < 0 ? -n : n); ++i) v = v * b;
      // A negative power is undefined only when the positive power's product is exactly zero; an
      // infinite product gives 1/inf = 0 without a flag.
      const bool zeroProduct = n < 0 && v == 0;
      EXPECT_EQ(undefined, zeroProduct);
      if (!zeroProduct) {
        EXPECT_TRUE(SameBits(got, n < 0 ? 1 / v : v)) << got << " vs " << v;
      }
    }
  }
}

// Powers that settle (at infinity, or at a subnormal that multiplication by
// the base rounds back to itself) end early with the literal loop's result.
TEST(PowerRule, SettledPowersEndEarlyWithTheLoopsResult) {
  ProblemState s;
  Evaluator ev(s);
  struct Row {
    const char* Formula;
    double Base;
    bool Negate;
  };
  // 2147483647 steps are too many to run literally, so each row relies on the power having
  // settled, at infinity for 1.5 or at a fixed subnormal for 0.9, well before 200000 steps. Negate
  // marks the negative exponent, whose expected value is 1/v.
  for (const Row& r : {Row{"1.5^2147483647", 1.5, false}, Row{"0.9^2147483647", 0.9, false},
                       Row{"(-0.9)^2147483647", -0.9, false}, Row{"0.9^-2147483647", 0.9, true}}) {
    SCOPED_TRACE(r.Formula);
    double v = 1;
    for (int i = 0; i < 200000; ++i) v = v * r.Base;  // long settled by then
    if (r.Base < 0) v = -v;  // 200000 is even, 2147483647 odd
    const double got = ev.EvaluateFormula(std::string(r.Formula));
    EXPECT_FALSE(ev.EvalUndefined);
    EXPECT_TRUE(SameBits(got, r.Negate ? 1 / v : v)) << got << " vs " << v;
  }
}

// The functions and their domain rules; x1 = 0.5, TRes = 0.1, Point.Y = 11,
// Point.Z = 13.
class FunctionTable : public ::testing::TestWithParam<OutcomeRow> {};

TEST_P(FunctionTable, Evaluate) {
  ProblemState s;
  s.Point.X[1] = 0.5;
  s.TRes = 0.1;
  s.Point.Y = 11;
  s.Point.Z = 13;
  ExpectOutcome(s, GetParam());
}

// ROUND ties to even (2.5 → 2, 3.5 → 4, -2.5 → -2). INT and TRUNC both truncate, but only TRUNC
// flags beyond 1E9. FAC first rounds to the nearest integer with ties to even, so 13.5 becomes
// 14!; 14 and 170 carry a tolerance because their row names say Stirling. ACOS and ASIN accept a
// slight excursion past ±1. U is 1 only when its argument exceeds 0.1·TRes: with TRes 0.1 the step
// is 0.01, so U(0.01) is 0 and U(0.02) is 1. Y and Z return the point's values but still evaluate
// their argument for flags.
INSTANTIATE_TEST_SUITE_P(
    Domains, FunctionTable,
    ::testing::Values(
        OutcomeRow{"ABS", "ABS(-2.5)", 2.5, false, false},
        OutcomeRow{"ATAN", "ATAN(1)", std::atan(Rt(1.0)), false, false},
        OutcomeRow{"TAN is sin over cos", "TAN(X1)", std::sin(Rt(0.5)) / std::cos(Rt(0.5)), false,
                   false},
        OutcomeRow{"COS", "COS(P)", -1, false, false},
        OutcomeRow{"ACOS near -1", "ACOS(-1.0000000001)", kPi, false, false},
        OutcomeRow{"ACOS near 1", "ACOS(0.9999999999)", 0, false, false},
        OutcomeRow{"ACOS outside", "ACOS(-1.5)", 0, true, false},
        OutcomeRow{"ACOS inside", "ACOS(X1)", kPi / 2 - std::atan(Rt(0.5) / std::sqrt(1 - 0.25)),
                   false, false},
        OutcomeRow{"EXP at 88", "EXP(88)", std::exp(Rt(88.0)), false, false},
        OutcomeRow{"EXP below -88", "EXP(-88.5)", 0, false, false},
        OutcomeRow{"INT truncates without limit", "INT(-2.7E12)", -2.7E12, false, false},
        OutcomeRow{"INT of a fraction", "INT(-2.7)", -2, false, false},
        OutcomeRow{"LN negative", "LN(-1)", 0, true, false},
        OutcomeRow{"LOG", "LOG(1000)", std::log(Rt(1000.0)) / std::log(10.0), false, false},
        OutcomeRow{"LOG 0", "LOG(0)", 0, true, false},
        OutcomeRow{"ROUND 2.5", "ROUND(2.5)", 2, false, false},
        OutcomeRow{"ROUND 3.5", "ROUND(3.5)", 4, false, false},
        OutcomeRow{"ROUND beyond 1E9", "ROUND(1000000001)", 0, true, false},
        OutcomeRow{"SIN", "SIN(X1)", std::sin(Rt(0.5)), false, false},
        OutcomeRow{"ASIN near -1", "ASIN(-0.9999999999)", -kPi / 2, false, false},
        OutcomeRow{"ASIN inside", "ASIN(X1)", std::atan(Rt(0.5) / std::sqrt(1 - 0.25)), false,
                   false},
        OutcomeRow{"SQRT", "SQRT(2)", std::sqrt(2.0), false, false},
        OutcomeRow{"SQR", "SQR(1E18)", 1E36, false, false},
        OutcomeRow{"SQR beyond 1E18", "SQR(-1.1E18)", 0, true, false},
        OutcomeRow{"TRUNC", "TRUNC(-2.7)", -2, false, false},
        OutcomeRow{"TRUNC beyond 1E9", "TRUNC(2E9)", 0, true, false},
        OutcomeRow{"FAC 0", "FAC(0.4)", 1, false, false},
        OutcomeRow{"FAC 13.5 is the exact 14!", "FAC(13.5)", 87178291200.0, false, false},
        OutcomeRow{"FAC 14 by Stirling", "FAC(14)", 87178291200.0, false, false, 2E-6},
        OutcomeRow{"FAC 170 by Stirling", "FAC(170)", 7.257415615307994E306, false, false, 1E-6},
        OutcomeRow{"FAC negative", "FAC(-0.1)", 0, true, false},
        OutcomeRow{"U at the step", "U(0.01)", 0, false, false},
        OutcomeRow{"U past the step", "U(0.02)", 1, false, false},
        OutcomeRow{"U at 0", "U(0)", 0, false, false},
        OutcomeRow{"Y ignores its argument", "Y(2*T)", 11, false, false},
        OutcomeRow{"Z ignores its argument", "Z(X1)", 13, false, false},
        OutcomeRow{"Y argument errors count", "Y(1/0)", 0, true, false},
        OutcomeRow{"Z argument errors count", "Z(LN(X1-0.5))", 0, true, false},
        OutcomeRow{"function needs parentheses", "ABS 2", 0, false, true}),
    [](const auto& info) { return RowName(info.param.Name); });

// Each call resets both flags: "1/0+)" sets both and "2" clears both. An empty text reports an
// error, and the undefined flag left by "1/0" is cleared.
TEST(Evaluator, FlagsDescribeOnlyTheLastEvaluation) {
  ProblemState s;
  Evaluator ev(s);
  ev.EvaluateFormula(std::string("1/0+)"));
  EXPECT_TRUE(ev.EvalUndefined && ev.EvalError);
  EXPECT_EQ(ev.EvaluateFormula(std::string("2")), 2);
  EXPECT_FALSE(ev.EvalUndefined || ev.EvalError);
  ev.EvaluateFormula(std::string("1/0"));
  EXPECT_EQ(ev.EvaluateFormula(std::string("")), 0);
  EXPECT_TRUE(ev.EvalError);
  EXPECT_FALSE(ev.EvalUndefined) << "an empty text starts a new evaluation too";
}

// The kept form reads the fields at each call: 2·3+1+2+3+4+5+6 = 27, then 10·3+21 = 51. X[0] is
// not read by "X1+X2+X3+X4+X5", so that sum is 15.
TEST(Evaluator, NamesAreReadAtEveryCall) {
  ProblemState s;
  Evaluator ev(s);
  FormulaText f("X1*T+A+B+C+D+E+F");
  s.Point.X[1] = 2;
  s.Point.T = 3;
  s.Point.A = 1, s.Point.B = 2, s.Point.C = 3, s.Point.D = 4, s.Point.E = 5, s.Point.F = 6;
  EXPECT_EQ(ev.EvaluateFormula(f), 27);
  s.Point.X[1] = 10;
  EXPECT_EQ(ev.EvaluateFormula(f), 51);
  f = "X1+X2+X3+X4+X5";
  s.Point.X = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(ev.EvaluateFormula(f), 15);
}

// The compiled form holds no state of its own: the copy run through eb reads b, giving 2·10 = 20,
// and ea still gives 1·10 = 10 afterwards.
TEST(Evaluator, KeptFormReadsTheStateOfTheEvaluatorUsed) {
  ProblemState a, b;
  a.Point.X[1] = 1;
  b.Point.X[1] = 2;
  FormulaText f("X1*10");
  Evaluator ea(a), eb(b);
  EXPECT_EQ(ea.EvaluateFormula(f), 10);
  const FormulaText copy = f;  // shares the compiled form
  EXPECT_EQ(eb.EvaluateFormula(copy), 20);
  EXPECT_EQ(ea.EvaluateFormula(f), 10);
}

// Assigning from another FormulaText or from a string raises the revision and replaces the text,
// and the next evaluation uses the new text: 4·4 = 16, then 4+1 = 5. EqnText entries take a string
// in the same way.
TEST(Evaluator, AssignmentMovesTheRevisionOnAndDropsTheOldForm) {
  ProblemState s;
  s.Point.X[1] = 4;
  Evaluator ev(s);
  FormulaText f("X1");
  FormulaText g("X1*X1");
  const auto r0 = f.revision();
  EXPECT_EQ(ev.EvaluateFormula(f), 4);
  f = g;
  EXPECT_GT(f.revision(), r0);
  EXPECT_EQ(f.str(), "X1*X1");
  EXPECT_EQ(ev.EvaluateFormula(f), 16);
  f = "X1+1";
  EXPECT_EQ(ev.EvaluateFormula(f), 5);
  s.EqnText[2] = "X1";
  EXPECT_EQ(s.EqnText[2].str(), "X1");
}

// Evaluation reads the state and writes nothing but the flags.
TEST(Evaluator, LeavesTheStateAlone) {
  // The texts include a syntax error and an unclosed group, so failing evaluations are checked
  // too; DX and EvalFailed must keep their values as well as the inputs.
  ProblemState s;
  s.Point.T = 1.5;
  s.Point.X = {0, 0.3, -1.2, 0.7, 0, 0};
  s.Point.A = 2;
  const ProblemState before = s;
  Evaluator ev(s);
  for (const char* f : {"X1*(1-X1/A)-B*X1*X2/(1+X1)", "1/0+)", "Y(T)+Z(T)+U(T)", "((((("}) {
    ev.EvaluateFormula(std::string(f));
    EXPECT_EQ(s.Point.T, before.Point.T);
    EXPECT_EQ(s.Point.X, before.Point.X);
    EXPECT_EQ(s.Point.A, before.Point.A);
    EXPECT_EQ(s.DX, before.DX);
    EXPECT_EQ(s.EvalFailed, before.EvalFailed);
  }
}

// With no names, or with an outcome fixed whatever the names hold, the whole result is stored as a
// Constant. "X1/X2)" is FlagsOnly because its undefined flag depends on X2 being zero. "X1+X2)"
// has nothing that can flag, so its outcome is fixed.
TEST(Compiler, ConstantFormulasNeedNoNodes) {
  for (const char* f : {"2*P+SIN(1)", "1/0", "2E", "(((", "Y(1/0)"}) {
    SCOPED_TRACE(f);
    const auto c = CompileFormula(f);
    EXPECT_EQ(c->kind(), CompiledFormula::Kind::Constant);
    EXPECT_EQ(c->NodeCount(), 0u);
  }
  EXPECT_EQ(CompileFormula("X1/X2)")->kind(), CompiledFormula::Kind::FlagsOnly);
  EXPECT_EQ(CompileFormula("X1+X2)")->kind(), CompiledFormula::Kind::Constant);
  EXPECT_EQ(CompileFormula("X1+X2")->kind(), CompiledFormula::Kind::Value);
}

}  // namespace

namespace {

// The machine code is checked against the reference on its own here (the
// outcome tables reach it through FormulaText as well).
TEST(MachineCode, MatchesTheReferenceWhereItExists) {
  ProblemState s;
  s.Point.T = 1.5;
  s.Point.X = {0, 0.3, -1.2, 0.7, 2, -0.0};
  s.Point.A = 2;
  s.Point.B = 0.5;
  s.TRes = 0.1;
  s.Point.Y = 4;
  s.Point.Z = -4;
  // Every field is reached by its byte offset from base, which is how the offsets table tells the
  // compiled code where each slot lies in this layout.
  const char* const base = reinterpret_cast<const char*>(&s);
  const double* fields[kSlotCount] = {&s.Point.T, &s.Point.X[1], &s.Point.X[2], &s.Point.X[3], &s.Point.X[4],
                                      &s.Point.X[5], &s.Point.A, &s.Point.B, &s.Point.C, &s.Point.D,
                                      &s.Point.E, &s.Point.F, &s.TRes, &s.Point.Y, &s.Point.Z};
  SlotOffsets offsets{};
  for (int i = 0; i < kSlotCount; ++i)
    offsets[i] = static_cast<std::int32_t>(reinterpret_cast<const char*>(fields[i]) - base);
  const char* const formulas[] = {
      "X1", "-X2+A*X1", "SIN(T)-X1*X2^2", "X1*(1-X1/A)-B*X1*X2/(1+X1)",
      "EXP(-T/2)*COS(3*T)+SQRT(ABS(X3))-LN(1+X1^2)", "X1/C", "SQRT(X2)", "Y(1/C)+Z(T)",
      "U(T-1.4)*X4^3", "X5^1", "X5^0", "X1^X3+X2^-2", "ASIN(X1)+ACOS(X2)+ATAN(X3)+TAN(X4)",
      "LOG(X4)+ROUND(X3)+TRUNC(X2)+INT(X1)+FAC(X4)+SQR(X1)", "(X1+(X2+(X3+(X4+(X5+T)))))",
      "2^(2^(2^(X1^(2^X2))))", "X1/X2/4/3", "12", "-X5"};
  // On x86-64 Linux, enabled means every formula without a shortcut must have code; elsewhere code
  // may be missing, and those formulas are skipped.
  const bool enabled = NativeCodeEnabled();
  for (const char* f : formulas) {
    SCOPED_TRACE(f);
    const auto c = CompileFormula(f, &offsets);
    const FormulaResult want = ReferenceEvaluateFormula(f, s);
    // A lone constant or value is read without any code.
    if (c->shortcut() == CompiledFormula::Shortcut::Constant) {
      EXPECT_TRUE(SameBits(c->ConstantValue(), want.Value));
      continue;
    }
    // A lone name is read straight from base plus its slot's offset.
    if (c->shortcut() == CompiledFormula::Shortcut::Slot) {
      double v = 0;
      std::memcpy(&v, base + c->SlotOffset(), sizeof v);
      EXPECT_TRUE(SameBits(v, want.Value));
      continue;
    }
#if defined(__x86_64__) && defined(__linux__)
    if (enabled) {
      ASSERT_NE(c->Native(), nullptr);
    }
#endif
    if (!enabled) {
      EXPECT_EQ(c->Native(), nullptr) << "machine code switched off";
    }
    if (c->Native() == nullptr) continue;
    bool undefined = false;
    const double v = c->Native()(base, &undefined);
    EXPECT_EQ(undefined, want.Undefined);
    // The value is compared only when neither side flags; a flagged result's value is not checked.
    if (!undefined) {
      EXPECT_TRUE(SameBits(v, want.Value)) << v << " vs " << want.Value;
    }
  }
  // Shortcuts need the layout, and "(P)" folds to a constant; a flagged outcome such as "1/0" or a
  // syntax error such as "X1+" gets neither a shortcut nor code.
  EXPECT_EQ(CompileFormula("X1", &offsets)->shortcut(), CompiledFormula::Shortcut::Slot);
  EXPECT_EQ(CompileFormula("(P)", &offsets)->shortcut(), CompiledFormula::Shortcut::Constant);
  EXPECT_EQ(CompileFormula("X1")->shortcut(), CompiledFormula::Shortcut::None)
      << "no shortcut without the state's layout";
  EXPECT_EQ(CompileFormula("1/0", &offsets)->shortcut(), CompiledFormula::Shortcut::None);
  EXPECT_EQ(CompileFormula("1/0", &offsets)->Native(), nullptr) << "flagged outcomes have no code";
  EXPECT_EQ(CompileFormula("X1+", &offsets)->Native(), nullptr);
}

// Compiled for the point's layout, the code needs nothing but an EvalPoint:
// one standing alone gives what the reference gives for a problem at the
// same point, U reading the point's TRes and Y and Z its stored values.
TEST(MachineCode, ReadsNothingButItsEvalPoint) {
  // The EvalPoint carries its own TRes, Y and Z, and s mirrors it so the reference sees the same
  // point. With TRes 4 the step is at 0.1·4 = 0.4: X1 = 0.4 is not above it, so U(X1) is 0, while
  // U(X3)·Y(T) is 1·7.
  EvalPoint p;
  p.T = 0.75;
  p.X = {0, 0.4, -2, 1.5, 3, -0.25};
  p.A = 3;
  p.B = -1.25;
  p.F = 0.5;
  p.TRes = 4;
  p.Y = 7;
  p.Z = -2;
  ProblemState s;
  s.Point = p;
  s.TRes = p.TRes;
  const char* const formulas[] = {"A*X1-B*X2/F", "U(X1)+U(X3)*Y(T)", "SIN(T)*Z(T)+X4^3-X5",
                                  "EXP(X1)+X2^2*(A+T)"};
  for (const char* f : formulas) {
    SCOPED_TRACE(f);
    const auto c = CompileFormula(f, &kPointOffsets);
    const FormulaResult want = ReferenceEvaluateFormula(f, s);
    ASSERT_FALSE(want.Undefined);
    if (c->Native() == nullptr) continue;  // machine code switched off
    bool undefined = false;
    EXPECT_TRUE(SameBits(c->Native()(reinterpret_cast<const char*>(&p), &undefined), want.Value));
    EXPECT_FALSE(undefined);
  }
}

// TRes is edited as a setting; the machine code reads the point's copy,
// which must follow every change.
TEST(Evaluator, UnitStepReadsTheCurrentTRes) {
  ProblemState s;
  Evaluator ev(s);
  s.Point.X[1] = 0.05;
  const FormulaText f("U(X1)");
  // The expected step alternates (1, 0, 1, 0 for thresholds 0.01, 0.1, 0.02, 0.06), so a stale
  // copy of TRes would show on the next change.
  for (const double tres : {0.1, 1.0, 0.2, 0.6}) {
    s.TRes = tres;
    EXPECT_EQ(ev.EvaluateFormula(f), 0.05 > 0.1 * tres ? 1.0 : 0.0) << "TRes " << tres;
  }
}

// The suite runs these tests twice, the second time with WQUELM_NO_JIT=1:
// then formulas kept with their text run on the node tree alone.
TEST(MachineCode, EnvironmentSwitchesItOff) {
  const char* setting = std::getenv("WQUELM_NO_JIT");
  // Any setting other than "1" skips the test; "1" means machine code is off, and leaving it unset
  // means on.
  if (setting != nullptr && std::strcmp(setting, "1") != 0)
    GTEST_SKIP() << "WQUELM_NO_JIT=" << setting;
  const bool off = setting != nullptr;
  ProblemState s;
  s.Point.X[1] = 2;
  Evaluator ev(s);
  const FormulaText f("X1*X1+SIN(T)");
  // The form is compiled on the first evaluation and kept with the text, so it is still absent
  // before that call.
  EXPECT_EQ(f.Compiled(), nullptr);
  EXPECT_EQ(ev.EvaluateFormula(f), 4.0);
  ASSERT_NE(f.Compiled(), nullptr);
  EXPECT_EQ(f.Compiled()->kind(), CompiledFormula::Kind::Value);
  if (off) {
    EXPECT_FALSE(NativeCodeEnabled());
    EXPECT_EQ(f.Compiled()->Native(), nullptr);
  }
#if defined(__x86_64__) && defined(__linux__)
  if (!off) {
    EXPECT_TRUE(NativeCodeEnabled());
    EXPECT_NE(f.Compiled()->Native(), nullptr);
  }
#endif
}

}  // namespace
