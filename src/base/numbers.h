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
