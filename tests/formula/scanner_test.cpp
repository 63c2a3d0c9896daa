// Text preparation and the scanner: minus rewriting, token classes, the
// number rule and the 250/80-character bounds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/referenceevaluator.h"
#include "formula/scanner.h"
#include "formulatesting.h"

namespace {

// One rewriting case: the raw text and the exact string that both the production and the reference
// preparation must produce from it.
struct PrepareRow {
  const char* Name;
  std::string Text;
  std::string Prepared;
};
// googletest prints a parameter through this PrintTo when a case fails, so the row's name is shown
// rather than its raw bytes.
void PrintTo(const PrepareRow& r, std::ostream* os) { *os << r.Name; }

class PrepareTable : public ::testing::TestWithParam<PrepareRow> {};

// One row checks both preparations against the same expected string, so the fast path and the
// reference cannot drift apart unnoticed.
TEST_P(PrepareTable, BothPreparationsRewriteAsStated) {
  const PrepareRow& r = GetParam();
  EXPECT_EQ(PrepareFormulaText(r.Text), r.Prepared);
  EXPECT_EQ(ReferencePrepareFormulaText(r.Text), r.Prepared);
}

// Test names come from RowName, which turns each non-alphanumeric character into '_' (so "leading
// minus" becomes "leading_minus"). Two row names that differ only in punctuation would therefore
// collide. The rows show that only a leading minus and a minus after '(', an operator or a blank
// is rewritten, and only when it comes before a name. A minus in the second position or the last
// position is never examined.
INSTANTIATE_TEST_SUITE_P(
    Rewriting, PrepareTable,
    ::testing::Values(
        PrepareRow{"leading minus", "-X1^2", "(-1)*X1^2"},
        PrepareRow{"subtraction of a name", "X1-X2", "X1+(-1)*X2"},
        PrepareRow{"minus after open paren", "3*(-X1^2)", "3*((-1)*X1^2)"},
        PrepareRow{"minus after times", "X1*-X2", "X1*+(-1)*X2"},
        PrepareRow{"minus before digit kept", "X1*-2", "X1*-2"},
        PrepareRow{"minus before point kept", "X1-.5", "X1-.5"},
        PrepareRow{"exponent sign kept", "1E-5", "1E-5"},
        PrepareRow{"position two never examined", "(-X1^2)", "(-X1^2)"},
        PrepareRow{"blank first shields the minus", " -X1", " -X1"},
        PrepareRow{"leading minus before a digit", "-2^2", "(-1)*2^2"},
        PrepareRow{"second minus examined after the leading rewrite", "--X", "(-1)*+(-1)*X"},
        PrepareRow{"last character never examined", "X1-", "X1-"},
        PrepareRow{"lone minus", "-", "(-1)*"},
        PrepareRow{"blank between paren and minus", "( -X1)", "( +(-1)*X1)"},
        PrepareRow{"lower case", "sin(p)+x1", "SIN(P)+X1"},
        PrepareRow{"other bytes pass", "\xe9-\xff", "\xe9-\xff"},
        PrepareRow{"empty", "", ""}),
    [](const auto& info) { return RowName(info.param.Name); });

// The one-pass preparation must match the in-place rewriting on any text,
// including the positions that insertions move around.
TEST(Prepare, OnePassMatchesRewritingOnRandomTexts) {
  // The fixed seed makes every run build the same 20000 texts, so a failure can be reproduced. '-'
  // appears twice in the alphabet, which makes it twice as likely as the other characters.
  std::mt19937 rng(7);
  const std::string alphabet = "--(.1X2 a)*E";
  for (int i = 0; i < 20000; ++i) {
    // Lengths run from 0 to 29, so the empty text is included.
    std::string text(rng() % 30, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    ASSERT_EQ(PrepareFormulaText(text), ReferencePrepareFormulaText(text)) << text;
    // The scan text must be exactly the first kScanTextLimit characters of the full preparation.
    // For short texts, substr simply returns the whole prepared string.
    ASSERT_EQ(PrepareScanText(text), PrepareFormulaText(text).substr(0, kScanTextLimit));
  }
}

TEST(Prepare, ScanTextOfAHugeTextIsItsPreparedStart) {
  // The first minus becomes "(-1)*" and each later one "+(-1)*". So 100 minus signs already
  // prepare to 5 + 99*6 = 599 characters, far past the limit.
  const std::string text(5'000'000, '-');  // would be slow if prepared as a whole by insertion
  const std::string scan = PrepareScanText(text);
  EXPECT_EQ(scan.size(), kScanTextLimit);
  // The first 100 characters suffice for the comparison, because their preparation alone overruns
  // the scan text.
  EXPECT_EQ(scan, PrepareFormulaText(text.substr(0, 100)).substr(0, kScanTextLimit));
}

// ScannedLength: the characters whose prepared form starts within the scan
// text, and not one more.
TEST(Prepare, ScannedLengthEndsWhereTheScanTextEnds) {
  // Lengths from 200 to 399 straddle the limit. When the whole prepared text fits, n is the full
  // size, and only the lower bound below is checked.
  std::mt19937 rng(3);
  const std::string alphabet = "--(.1X2 a)*";
  for (int i = 0; i < 5000; ++i) {
    std::string text(200 + rng() % 200, ' ');
    for (char& c : text) c = alphabet[rng() % alphabet.size()];
    const std::size_t n = ScannedLength(text);
    ASSERT_GT(n, 0u);
    ASSERT_LE(n, text.size());
    // Without the last counted character, the prepared text must still be shorter than the limit.
    // This shows that character n starts inside the scan text.
    ASSERT_LT(PrepareFormulaText(text.substr(0, n - 1)).size(), kScanTextLimit) << text;
    if (n < text.size()) {
      // Adding the next uncounted character must bring the prepared text up to the limit or past
      // it.
      ASSERT_GE(PrepareFormulaText(text.substr(0, n + 1)).size(), kScanTextLimit) << text;
    }
  }
  // Nothing is rewritten in "SIN(T)" and it is short, so all 6 characters are scanned.
  EXPECT_EQ(ScannedLength("SIN(T)"), 6u);
  // Digits are not rewritten, so each one takes one prepared character, and the count stops
  // exactly at the limit.
  EXPECT_EQ(ScannedLength(std::string(300, '1')), kScanTextLimit);
  // "(-1)*X1" then "+(-1)*X1" for every further "-X1": 31 groups fill 247
  // characters, and the next "-" still starts inside.
  std::string minus;
  for (int k = 0; k < 100; ++k) minus += "-X1";
  EXPECT_EQ(ScannedLength(minus), 94u);
}

// A flattened copy of one scanned token. Value is filled only for numbers and Id only for names
// and functions, so tokens of every other kind compare equal whatever the payload held.
struct Token {
  TokenKind Kind;
  double Value = 0;  // TokNumber
  int Id = -1;       // NameId or FuncId
};

// Feeds an already-prepared text straight to the Scanner. It collects tokens up to and including
// TokEnd or TokBad, passing the same undefined flag by reference to every call. The 300-token
// guard makes a scanner that never ends fail the size check instead of hanging the test.
std::vector<Token> ScanAll(const std::string& scanText, bool& undefined) {
  Scanner scanner(scanText);
  // One payload is reused for every token. Only the field that matches the returned kind is copied
  // out.
  TokenPayload p;
  std::vector<Token> out;
  for (int guard = 0; guard < 300; ++guard) {
    const TokenKind k = scanner.ScanToken(p, undefined);
    // Aggregate initialisation leaves Value at 0 and Id at -1 until the kind says otherwise.
    Token t{k};
    if (k == TokNumber) t.Value = p.Value;
    if (k == TokName) t.Id = static_cast<int>(p.Name);
    if (k == TokFunction) t.Id = static_cast<int>(p.Func);
    out.push_back(t);
    if (k == TokEnd || k == TokBad) break;
  }
  return out;
}

Token Num(double v) { return {TokNumber, v}; }
Token Name(NameId n) { return {TokName, 0, static_cast<int>(n)}; }
Token Fn(FuncId f) { return {TokFunction, 0, static_cast<int>(f)}; }
// Builds any token kind that carries no payload, including TokEnd and TokBad.
Token Op(TokenKind k) { return {k}; }

// ScanText goes to the scanner without preparation, so a minus here is scanned as TokMinus and is
// not rewritten.
struct ScanRow {
  const char* Name;
  std::string ScanText;
  std::vector<Token> Tokens;
  bool Undefined = false;
};
void PrintTo(const ScanRow& r, std::ostream* os) { *os << r.Name; }

class ScanTable : public ::testing::TestWithParam<ScanRow> {};

TEST_P(ScanTable, Tokens) {
  const ScanRow& r = GetParam();
  bool undefined = false;
  const std::vector<Token> got = ScanAll(r.ScanText, undefined);
  // The sizes are asserted before indexing, so a short token list cannot read past the expected
  // vector.
  ASSERT_EQ(got.size(), r.Tokens.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].Kind, r.Tokens[i].Kind);
    // Values are compared with exact double equality. For example, "1.2.3" must give the same
    // doubles as the literals 1.2 and 0.3, and an out-of-range literal must equal HUGE_VAL.
    EXPECT_EQ(got[i].Value, r.Tokens[i].Value);
    EXPECT_EQ(got[i].Id, r.Tokens[i].Id);
  }
  EXPECT_EQ(undefined, r.Undefined);
}

// 79 sevens plus 'E' make exactly 80 characters. The literal is therefore cut right after its E,
// with no exponent digits: value 0, undefined set, and "+12" is scanned afterwards.
const std::string k79Sevens(79, '7');
// "1" followed by 80 zeros is 81 digits. The first 80 read as 1E79, and the last zero starts a new
// number.
const std::string k81Digits = "1" + std::string(80, '0');

INSTANTIATE_TEST_SUITE_P(
    Tokens, ScanTable,
    ::testing::Values(
        ScanRow{"SQRT before SQR", "SQRT(4)",
                {Fn(FuncId::Sqrt), Op(TokOpen), Num(4), Op(TokClose), Op(TokEnd)}},
        ScanRow{"SQR alone", "SQR(3)", {Fn(FuncId::Sqr), Op(TokOpen), Num(3), Op(TokClose), Op(TokEnd)}},
        ScanRow{"EXP is a function", "EXP", {Fn(FuncId::Exp), Op(TokEnd)}},
        ScanRow{"ATAN before TAN", "ATAN", {Fn(FuncId::Atan), Op(TokEnd)}},
        ScanRow{"ASIN", "ASIN", {Fn(FuncId::Asin), Op(TokEnd)}},
        ScanRow{"E then X1", "EX1", {Name(NameId::E), Name(NameId::X1), Op(TokEnd)}},
        ScanRow{"U Y Z are prefixes", "UYZ", {Fn(FuncId::U), Fn(FuncId::Y), Fn(FuncId::Z), Op(TokEnd)}},
        ScanRow{"no implicit product", "2T", {Num(2), Name(NameId::T), Op(TokEnd)}},
        ScanRow{"P then bad I", "PI", {Name(NameId::P), Op(TokBad)}},
        ScanRow{"X6 is bad", "X6", {Op(TokBad)}},
        ScanRow{"X at the end is bad", "X", {Op(TokBad)}},
        ScanRow{"names", "ABCDEFPT X5", {Name(NameId::A), Name(NameId::B), Name(NameId::C),
                                          Name(NameId::D), Name(NameId::E), Name(NameId::F),
                                          Name(NameId::P), Name(NameId::T), Name(NameId::X5),
                                          Op(TokEnd)}},
        ScanRow{"operators", "+-*/^:()", {Op(TokPlus), Op(TokMinus), Op(TokTimes), Op(TokDivide),
                                          Op(TokPower), Op(TokColon), Op(TokOpen), Op(TokClose),
                                          Op(TokEnd)}},
        ScanRow{"other character", "#", {Op(TokBad)}},
        ScanRow{"blanks only", "   ", {Op(TokEnd)}},
        ScanRow{"second point ends a number", "1.2.3", {Num(1.2), Num(0.3), Op(TokEnd)}},
        ScanRow{"three exponent digits", "1E1234", {Num(1E123), Num(4), Op(TokEnd)}},
        ScanRow{"exponent sign", "2E-3", {Num(2E-3), Op(TokEnd)}},
        ScanRow{"exponent without digits", "2E", {Num(0), Op(TokEnd)}, true},
        ScanRow{"exponent sign without digits", "2E+)", {Num(0), Op(TokClose), Op(TokEnd)}, true},
        ScanRow{"lone point", ".", {Num(0), Op(TokEnd)}},
        ScanRow{"leading point", ".5", {Num(0.5), Op(TokEnd)}},
        ScanRow{"trailing point", "2.", {Num(2), Op(TokEnd)}},
        ScanRow{"point then E", "1.E2", {Num(100), Op(TokEnd)}},
        ScanRow{"beyond the double range", "9E999", {Num(HUGE_VAL), Op(TokEnd)}},
        ScanRow{"literal of 80 characters at most", k81Digits, {Num(1E79), Num(0), Op(TokEnd)}},
        ScanRow{"literal cut after its E", k79Sevens + "E+12",
                {Num(0), Op(TokPlus), Num(12), Op(TokEnd)}, true}),
    [](const auto& info) { return RowName(info.param.Name); });

// Part of the scanner's rules that only shows in a whole evaluation: values
// with x1 = 3.
class ScannerOutcomes : public ::testing::TestWithParam<OutcomeRow> {};

// x1 is 3 and T is 10, so for example "T - X1" gives 7 and "X1*-2" gives -6. X2 keeps
// ProblemState's default value.
TEST_P(ScannerOutcomes, Evaluate) {
  ProblemState s;
  s.Point.X[1] = 3;
  s.Point.T = 10;
  ExpectOutcome(s, GetParam());
}

// Repeats a term n times, to build texts of an exact length around the 250-character cut.
std::string Terms(int n, const std::string& term) {
  std::string s;
  for (int i = 0; i < n; ++i) s += term;
  return s;
}

// Trace of "cut at 250 leaves an operator": "0" plus 124 copies of "+0" is 249 characters. The
// following '+' is character 250 and the "1" falls outside, so the kept text ends in an operator
// and raises an error.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ScannerOutcomes,
    ::testing::Values(
        OutcomeRow{"lower case", "sin(p/2)", 1, false, false},
        OutcomeRow{"leading minus rewritten", "-2^2", -4, false, false},
        OutcomeRow{"unary minus before digit binds tighter", "1+(-2^2)", 5, false, false},
        OutcomeRow{"minus in position two", "(-X1^2)", 9, false, false},
        OutcomeRow{"parenthesised minus rewritten", "1+(-X1^2)", -8, false, false},
        OutcomeRow{"blank before leading minus", " -X1^2", 9, false, false},
        OutcomeRow{"signed number after operator", "X1*-2", -6, false, false},
        OutcomeRow{"minus name after operator", "X1*-X2", 0, false, true},
        OutcomeRow{"minus name after power", "2^-X1", 0, false, true},
        OutcomeRow{"blank after minus", "3 * - 2", 0, false, true},
        OutcomeRow{"negative exponent", "2^-1", 0.5, false, false},
        OutcomeRow{"blanks around minus", "T - X1", 7, false, false},
        OutcomeRow{"blank between paren and minus", "( -X1)", 0, false, true},
        OutcomeRow{"trailing blank", "2 + 3 ", 5, false, false},
        OutcomeRow{"leading point", ".5", 0.5, false, false},
        OutcomeRow{"trailing point", "2.", 2, false, false},
        OutcomeRow{"lone point", ".", 0, false, false},
        OutcomeRow{"exponent", "1e3", 1000, false, false},
        OutcomeRow{"malformed literal", "2E", 0, true, false},
        OutcomeRow{"malformed literal then syntax error", "2E+)", 0, true, true},
        OutcomeRow{"PI", "PI", 0, false, true},
        OutcomeRow{"X6", "X6", 0, false, true},
        OutcomeRow{"X", "X", 0, false, true},
        OutcomeRow{"two points", "1.2.3", 0, false, true},
        OutcomeRow{"four exponent digits", "1E1234", 0, false, true},
        OutcomeRow{"literal beyond range is infinite", "1E999", HUGE_VAL, false, false},
        OutcomeRow{"empty", "", 0, false, true},
        OutcomeRow{"blanks only", "  ", 0, false, true},
        // "0+0+...+0+0" is 249 characters; the next digit lies beyond 250.
        OutcomeRow{"cut at 250 characters", "0" + Terms(123, "+0") + "+05" + "7", 5, false, false},
        OutcomeRow{"cut at 250 leaves an operator", "0" + Terms(124, "+0") + "+1", 0, false, true},
        // X1-X1-...: every "-" becomes "+(-1)*", so 31 of the 39 subtractions
        // fit into 250 characters: 3 - 31 * 3.
        OutcomeRow{"preparation grows past 250", "X1" + Terms(39, "-X1"), -90, false, false},
        // A leading "." at full length: the "0" put in front pushes out the last "9".
        OutcomeRow{"point at full length", ".5" + Terms(123, "+0") + "+9", 0, false, true},
        OutcomeRow{"point below full length", ".5" + Terms(122, "+0") + "+9", 9.5, false, false},
        OutcomeRow{"literal of 81 digits", "1" + std::string(80, '0'), 0, false, true},
        OutcomeRow{"literal cut after its E", k79Sevens + "E+12", 0, true, false}),
    [](const auto& info) { return RowName(info.param.Name); });

}  // namespace
