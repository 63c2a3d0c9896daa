// Numbers as text and back: the decimal literal, the fixed, exponent and
// round-trip texts.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/numbers.h"

namespace {

// The value the overflowing rows expect, with the sign of their text.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares the stored bytes rather than using ==, so -0.0 and 0.0 differ and two NaNs with the
// same bits are equal; the "-0" and "-1e-400" rows depend on the sign of zero being checked.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Turns a row's name into a test name gtest accepts by replacing each byte that is not a letter or
// digit with an underscore, so "minus zero" becomes "minus_zero"; the cast keeps isalnum defined
// for bytes above 127.
std::string RowName(const char* name) {
  std::string s;
  for (const char* p = name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}

// One literal, the double it must read as, and whether the read must report that the value lay
// outside the finite doubles.
struct LiteralRow {
  const char* Name;
  std::string Text;
  double Value;
  bool OutOfRange;
};
// Makes gtest name a failing row instead of dumping its bytes.
void PrintTo(const LiteralRow& r, std::ostream* os) { *os << r.Name; }

class Literals : public ::testing::TestWithParam<LiteralRow> {};

TEST_P(Literals, ReadAsTheNearestDouble) {
  const LiteralRow& r = GetParam();
  // -7 is no row's value, so a parse that did not store its result fails the bit comparison.
  double value = -7;
  // The flag starts as the opposite of the expected report, so the test passes only if
  // ParseDecimal writes it on both outcomes.
  bool outOfRange = !r.OutOfRange;
  ASSERT_TRUE(ParseDecimal(r.Text, value, &outOfRange));
  EXPECT_TRUE(SameBits(value, r.Value)) << value << " vs " << r.Value;
  EXPECT_EQ(outOfRange, r.OutOfRange);
  double again = -7;
  // Without the flag pointer the same text must still read and give the same bits.
  ASSERT_TRUE(ParseDecimal(r.Text, again)) << "the range report is optional";
  EXPECT_TRUE(SameBits(again, r.Value));
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, Literals,
    ::testing::Values(
        LiteralRow{"integer", "12", 12, false},
        LiteralRow{"plus", "+1", 1, false},
        LiteralRow{"minus", "-1", -1, false},
        LiteralRow{"minus zero", "-0", -0.0, false},
        LiteralRow{"trailing point", "1.", 1, false},
        LiteralRow{"leading point", ".5", 0.5, false},
        LiteralRow{"signed leading point", "-.5", -0.5, false},
        LiteralRow{"leading zeros", "007", 7, false},
        LiteralRow{"lower e", "1e2", 100, false},
        LiteralRow{"upper E with minus", "1E-2", 0.01, false},
        LiteralRow{"exponent with plus", "7E+1", 70, false},
        LiteralRow{"nearest double", "0.30000000000000004", 0.1 + 0.2, false},
        LiteralRow{"largest double", "1.7976931348623157e308", DBL_MAX, false},
        LiteralRow{"just past the largest", "1.7976931348623159e308", kInf, true},
        LiteralRow{"too large", "1E999", kInf, true},
        LiteralRow{"too large negative", "-9e999", -kInf, true},
        LiteralRow{"too small", "1E-400", 0, true},
        LiteralRow{"too small negative keeps the sign", "-1e-400", -0.0, true},
        LiteralRow{"below half the least subnormal", "2e-324", 0, true},
        LiteralRow{"least subnormal", "5e-324", std::numeric_limits<double>::denorm_min(), false},
        LiteralRow{"zero with a huge exponent", "0.000e999", 0, false},
        LiteralRow{"longer than a stack buffer", "1" + std::string(200, '0'), 1e200, false},
        LiteralRow{"many zeros after the point", "0." + std::string(300, '0') + "1", 1e-301,
                   false}),
    [](const auto& info) { return RowName(info.param.Name); });

TEST(Literals, TextsThatAreNotOneAreRefusedAndLeaveTheValue) {
  // Lone signs and points, exponents without digits, doubled signs, blanks at either end, other
  // separators, named values, hexadecimal, suffixes and a second exponent.
  const char* const refused[] = {"",     "+",   "-",    ".",    "-.",   "e5",  ".e1",
                                 "1e",   "1e+", "1E-",  "+-1",  "-+1",  "--1", "1.2.3",
                                 " 1",   "1 ",  "1,5",  "inf",  "-inf", "nan", "0x10",
                                 "1e2.5", "1_0", "1f",  "1e 2", "E",    "1e1e1"};
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    double value = -7;
    // Starts true so that a refusal is seen to leave the flag as well as the value untouched.
    bool outOfRange = true;
    EXPECT_FALSE(ParseDecimal(text, value, &outOfRange));
    EXPECT_EQ(value, -7);
    EXPECT_TRUE(outOfRange);
  }
}

// Writing with 17 digits and reading back gives the very same double.
TEST(Literals, RoundTripOfRandomDoubles) {
  // A fixed seed gives the same 20000 patterns on every run, so a failure repeats.
  std::mt19937_64 rng(11);
  for (int i = 0; i < 20000; ++i) {
    // Random bits reinterpreted as a double reach subnormals, both zeros and every exponent.
    const std::uint64_t bits = rng();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    // Infinities and NaNs are skipped because ParseDecimal refuses "inf" and "nan".
    if (!std::isfinite(v)) continue;
    const std::string text = RoundTripText(v);
    double back = 0;
    ASSERT_TRUE(ParseDecimal(text, back)) << text;
    ASSERT_TRUE(SameBits(back, v)) << text;
  }
}

// Values as the batch tool's options take them.
struct ValueRow {
  const char* Name;
  std::string Text;
  NumberText Finite;     // where only finite values are allowed
  NumberText AnyValue;   // where inf and nan are allowed too
  double Value;          // when read
};
void PrintTo(const ValueRow& r, std::ostream* os) { *os << r.Name; }

class OptionValues : public ::testing::TestWithParam<ValueRow> {};

TEST_P(OptionValues, ReadOrRefused) {
  const ValueRow& r = GetParam();
  // Each row is read twice, once refusing and once allowing infinities and NaN.
  for (const bool nonFinite : {false, true}) {
    SCOPED_TRACE(nonFinite ? "non-finite allowed" : "finite only");
    double value = -7;
    // Rows differ only for the named values: "inf" is NotFinite when only finite values are
    // allowed and Ok otherwise.
    const NumberText expected = nonFinite ? r.AnyValue : r.Finite;
    EXPECT_EQ(ReadNumberText(r.Text, value, nonFinite), expected);
    // A refused text must leave -7; an accepted NaN is compared by kind only, since its bits need
    // not match std::nan's.
    if (expected == NumberText::Ok)
      EXPECT_TRUE(SameBits(value, r.Value) || (std::isnan(value) && std::isnan(r.Value))) << value;
    else
      EXPECT_EQ(value, -7) << "a refused text leaves the value";
  }
}

// Short names keep each row on one line.
constexpr NumberText kOk = NumberText::Ok;
constexpr NumberText kMalformed = NumberText::Malformed;
constexpr NumberText kOutOfRange = NumberText::OutOfRange;
constexpr NumberText kNotFinite = NumberText::NotFinite;

// The limit is eighty characters without the sign: "0." plus 77 zeros plus "1" is 80 and reads,
// one more zero is Malformed, while the signed 81-character text reads. Exponents take at most
// three digits, and unlike ParseDecimal both overflow and underflow are OutOfRange.
INSTANTIATE_TEST_SUITE_P(
    Batch, OptionValues,
    ::testing::Values(
        ValueRow{"integer", "12", kOk, kOk, 12},
        ValueRow{"signed forms", "-.5", kOk, kOk, -0.5},
        ValueRow{"plus and exponent", "+2.E+2", kOk, kOk, 200},
        ValueRow{"three exponent digits", "1e-300", kOk, kOk, 1e-300},
        ValueRow{"least subnormal", "4.9406564584124654e-324", kOk, kOk, 5e-324},
        ValueRow{"largest double", "1.7976931348623157e308", kOk, kOk, DBL_MAX},
        ValueRow{"eighty characters", "0." + std::string(77, '0') + "1", kOk, kOk, 1e-78},
        ValueRow{"eighty-one characters", "0." + std::string(78, '0') + "1", kMalformed,
                 kMalformed, 0},
        ValueRow{"sign outside the eighty", "-0." + std::string(77, '0') + "1", kOk, kOk, -1e-78},
        ValueRow{"four exponent digits", "1e0001", kMalformed, kMalformed, 0},
        ValueRow{"too large", "1e999", kOutOfRange, kOutOfRange, 0},
        ValueRow{"too small", "-1e-999", kOutOfRange, kOutOfRange, 0},
        ValueRow{"zero with a large exponent", "0e999", kOk, kOk, 0},
        ValueRow{"inf", "inf", kNotFinite, kOk, kInf},
        ValueRow{"signed inf in capitals", "-INF", kNotFinite, kOk, -kInf},
        ValueRow{"plus inf", "+Inf", kNotFinite, kOk, kInf},
        ValueRow{"nan", "NaN", kNotFinite, kOk, std::nan("")},
        ValueRow{"signed nan", "-nan", kMalformed, kMalformed, 0},
        ValueRow{"infinity spelled out", "infinity", kMalformed, kMalformed, 0},
        ValueRow{"lone point", ".", kMalformed, kMalformed, 0},
        ValueRow{"empty", "", kMalformed, kMalformed, 0},
        ValueRow{"blank", " 1", kMalformed, kMalformed, 0},
        ValueRow{"comma", "1,5", kMalformed, kMalformed, 0},
        ValueRow{"hexadecimal", "0x10", kMalformed, kMalformed, 0}),
    [](const auto& info) { return RowName(info.param.Name); });

// What "%.17g" writes (quelm eval's results) is accepted back as the same double.
TEST(OptionValues, RoundTripTextsReadBack) {
  // NaNs are kept here and written as "nan"; infinities go through RoundTripText and must read Ok
  // once non-finite values are allowed.
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = rng();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    const std::string text = std::isnan(v) ? "nan" : RoundTripText(v);
    double back = 0;
    ASSERT_EQ(ReadNumberText(text, back, true), NumberText::Ok) << text;
    ASSERT_TRUE(SameBits(back, v) || std::isnan(v)) << text;
  }
}

TEST(NumberText, FixedAndScientific) {
  // The width is a minimum, padded with blanks on the left: 0.1 with five decimals is seven
  // characters although the width is six.
  EXPECT_EQ(FixedText(0, 8, 5), " 0.00000");
  EXPECT_EQ(FixedText(5, 8, 5), " 5.00000");
  EXPECT_EQ(FixedText(0.1, 6, 5), "0.10000");
  EXPECT_EQ(FixedText(-12.5, 3, 1), "-12.5");
  EXPECT_EQ(FixedText(2.5, 1, 0), "2");  // halves to even, like the pixel rounding
  // Three decimals, a capital E and an exponent of at least two digits, three when it needs them.
  EXPECT_EQ(ExponentText(12345678), "1.235E+07");
  EXPECT_EQ(ExponentText(0.0005), "5.000E-04");
  EXPECT_EQ(ExponentText(-3e-120), "-3.000E-120");
}

// The fixed-point texts agree with printf's in the C locale for ordinary values.
TEST(RowFormat, FixedAgreesWithPrintf) {
  // Values on the rounding edges: 0.00049 and 0.0005 at three decimals, 2.675 (stored just below),
  // and -99999.99995.
  for (double v : {0.0, 1.0, -1.5, 0.00049, 0.0005, 2.675, 1e15, -99999.99995, 123.456789}) {
    for (int d : {3, 4}) {
      char buf[128];
      std::snprintf(buf, sizeof buf, "%10.*f", d, v);
      EXPECT_EQ(FixedText(v, 10, d), buf) << v;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3E", v);
    EXPECT_EQ(ExponentText(v), buf) << v;
  }
}

// And for the values at the edges, NaN's sign included; only the point
// changes with the separator.
TEST(NumberText, FixedAtTheEdgesIsPrintfsText) {
  // DBL_MAX in fixed form has 309 integer digits, hence the 512-byte buffer; -0.0 must keep its
  // minus and the NaNs their signs.
  for (double v : {-0.0, DBL_MAX, -DBL_MAX, 5e-324, kInf, -kInf, std::nan(""), -std::nan("")}) {
    for (int d : {0, 3}) {
      char buf[512];
      std::snprintf(buf, sizeof buf, "%12.*f", d, v);
      EXPECT_EQ(FixedText(v, 12, d), buf) << v;
      // The expected comma text is printf's with the point replaced; there is no digit grouping to
      // disturb.
      std::string comma = buf;
      for (char& c : comma)
        if (c == '.') c = ',';
      EXPECT_EQ(FixedText(v, 12, d, ','), comma) << v;
    }
  }
}

TEST(NumberText, SeparatorReplacesOnlyThePoint) {
  EXPECT_EQ(FixedText(-0.5, 8, 3, ','), "  -0,500");
  // A value wider than its field is written whole and never grouped.
  EXPECT_EQ(FixedText(1234567, 4, 1, ','), "1234567,0");
  EXPECT_EQ(ExponentText(-1234.5, ','), "-1,234E+03");
  EXPECT_EQ(ExponentText(1e-300, ','), "1,000E-300");
}

TEST(NumberText, ExponentOfValuesThatAreNotFinite) {
  // Non-finite values come out in lower case with no padding, and a NaN shows its sign.
  EXPECT_EQ(ExponentText(kInf), "inf");
  EXPECT_EQ(ExponentText(-kInf, ','), "-inf");
  EXPECT_EQ(ExponentText(std::nan("")), "nan");
  EXPECT_EQ(ExponentText(-std::nan("")), "-nan");
}

TEST(NumberText, RoundTripIsPrintfsPercent17g) {
  // 1e-5, 1e16 and 1e17 sit at the switch between the fixed and exponent forms of %.17g, and 0.1
  // shows the seventeenth digit that a shorter text would drop.
  for (double v : {0.0, -0.0, 1.0, 0.1, -2.5, 1e300, 5e-324, DBL_MAX, 123456789012345678.0, 1e-5,
                   1e16, 1e17, 3.141592653589793, kInf, -kInf, std::nan(""), -std::nan("")}) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    EXPECT_EQ(RoundTripText(v), buf) << v;
  }
}

}  // namespace
