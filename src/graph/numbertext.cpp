/*
 * Formats numbers as text: fixed-point, right-aligned to a width; or scientific with three
 * decimals and a capital E.
 */
#include "graph/numbertext.h"

#include <algorithm>
#include <array>
#include <charconv>

std::string FixedText(double value, int width, int decimals) {
  std::array<char, 400> buf;  // the largest double has 309 integer digits
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                               std::chars_format::fixed, decimals);
  const auto length = static_cast<int>(r.ptr - buf.data());
  // Blanks are added on the left only, and a longer text is not cut. For example, 3.14159 at width
  // 8 with 2 decimals gives "    3.14".
  return std::string(std::max(width - length, 0), ' ') + std::string(buf.data(), r.ptr);
}

std::string ScientificText(double value) {
  std::array<char, 64> buf;
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                               std::chars_format::scientific, 3);
  std::string text(buf.data(), r.ptr);
  // For example, 12345.6 comes out of to_chars as 1.235e+04 and is returned as 1.235E+04.
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}
