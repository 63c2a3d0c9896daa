#pragma once
// Numbers read from and written as text with a decimal point (or the
// separator asked for), whatever the process locale says: formula literals,
// the batch tool's values, the frame numbers, dialog fields and value rows.
#include <string>
#include <string_view>

// Reads text as a whole as a decimal literal: an optional sign, digits with
// at most one ".", at least one digit, then optionally "E" or "e", an
// optional sign and at least one digit. No blanks, "inf", "nan" or hex.
// value becomes the nearest double; a literal too large for a double gives
// an infinity and one too small gives 0 (sign kept), and then outOfRange (if
// given) is set, as it is cleared otherwise. Returns false, leaving value and
// outOfRange alone, when text is not such a literal.
bool ParseDecimal(std::string_view text, double& value, bool* outOfRange = nullptr);

// How a number typed as a value (of a batch tool option) reads.
enum class NumberText {
  Ok,
  Malformed,   // not a number of the accepted shape
  OutOfRange,  // beyond the range of a double, or so small it would read as 0
  NotFinite,   // inf or nan where only finite values are allowed
};

// A value as a script writes it: an optional sign, then a literal as formulas
// write it (digits with at most one ".", at least one digit, at most 80
// characters, then optionally E or e, an optional sign and one to three
// digits), whose value lies within the range of a double. With nonFinite,
// also inf, -inf and nan (any case, inf with an optional sign). value is
// set only on Ok. Every value "%.17g" writes reads back as the same double.
NumberText ReadNumberText(std::string_view text, double& value, bool nonFinite);

// The decimal separator of the user's number settings (LC_ALL, LC_NUMERIC,
// LANG), read without touching the process locale; '.' when the settings
// name no locale that is installed, or one whose separator is not a single byte.
char UserDecimalSeparator();

// "%*.*f" in the C locale with separator for the point: value with
// `decimals` decimals, right-aligned with leading blanks to at least width
// characters and never cut. Values that are not finite read inf, -inf, nan
// or -nan (a NaN shows its sign bit, as printf shows it).
std::string FixedText(double value, int width, int decimals, char separator = '.');

// "%.3E" with separator for the point, the pattern 0.000E+00: one digit,
// three decimals, an exponent with its sign and at least two digits
// (1.235E+07, -5.000E-04). Values that are not finite read as in FixedText.
std::string ExponentText(double value, char separator = '.');

// "%.17g" in the C locale: the shortest of fixed and exponent form with 17
// significant digits, which reads back as the same double.
std::string RoundTripText(double value);
// The same text written at out, which has room for kRoundTripChars
// characters; returns the end of the text. For output in bulk, without a
// string per number.
inline constexpr std::size_t kRoundTripChars = 32;
char* WriteRoundTrip(double value, char* out);
