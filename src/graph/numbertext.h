#pragma once
// Number texts with a decimal point whatever the system's number settings.
#include <string>

// Fixed-point with the given decimals, right-aligned with leading blanks to
// at least width characters and never cut ("%*.*f" in the C locale).
std::string FixedText(double value, int width, int decimals);

// The pattern 0.000E+00: one digit, three decimals, an exponent with its sign
// and at least two digits (1.235E+07, -5.000E-04).
std::string ScientificText(double value);
