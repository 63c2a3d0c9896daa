#include "base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <limits>
#include <locale.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the literal's shape; nonzero tells whether its digits before the
// exponent are anything but zeros, which is how an underflow to 0 shows.
bool IsDecimalLiteral(std::string_view text, bool& nonzero) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  nonzero = false;
  auto takeDigits = [&] {
    for (; i < n && IsDigit(text[i]); ++i, ++digits) nonzero = nonzero || text[i] != '0';
  };
  takeDigits();
  if (i < n && text[i] == '.') {
    ++i;
    takeDigits();
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < n && IsDigit(text[i])) ++i;
    if (i == expStart) return false;
  }
  return i == n;
}

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// strtod in the C locale: correctly rounded, and unlike from_chars it gives
// the infinity or zero of a literal out of range instead of refusing it.
double ConvertLiteral(std::string_view text) {
  // strtod needs a terminated string; literals are short, but a caller may
  // pass anything, so fall back to the heap when needed.
  char local[128];
  std::string heap;
  const char* z = local;
  if (text.size() < sizeof local) {
    std::memcpy(local, text.data(), text.size());
    local[text.size()] = '\0';
  } else {
    heap.assign(text);
    z = heap.c_str();
  }
  return strtod_l(z, nullptr, CLocale());
}

// The literal's extra bounds, as the formula scanner reads one number: at
// most this many characters and at most three exponent digits.
constexpr std::size_t kLiteralChars = 80;
constexpr std::size_t kExponentDigits = 3;

bool WithinScannerBounds(std::string_view literal) {
  if (literal.size() > kLiteralChars) return false;
  const std::size_t e = literal.find_first_of("Ee");
  if (e == std::string_view::npos) return true;
  std::size_t digits = literal.size() - e - 1;
  if (digits > 0 && (literal[e + 1] == '+' || literal[e + 1] == '-')) --digits;
  return digits <= kExponentDigits;
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

// inf, +inf, -inf or nan in any case.
bool ReadNonFinite(std::string_view text, double& value) {
  if (EqualsIgnoringCase(text, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (!EqualsIgnoringCase(text, "inf")) return false;
  value = negative ? -std::numeric_limits<double>::infinity()
                   : std::numeric_limits<double>::infinity();
  return true;
}

void SetSeparator(std::string& s, char separator) {
  if (separator != '.') std::replace(s.begin(), s.end(), '.', separator);
}

}  // namespace

bool ParseDecimal(std::string_view text, double& value, bool* outOfRange) {
  bool nonzero = false;
  if (!IsDecimalLiteral(text, nonzero)) return false;
  value = ConvertLiteral(text);
  if (outOfRange != nullptr) *outOfRange = std::isinf(value) || (value == 0 && nonzero);
  return true;
}

NumberText ReadNumberText(std::string_view text, double& value, bool nonFinite) {
  double v = 0;
  if (ReadNonFinite(text, v)) {
    if (!nonFinite) return NumberText::NotFinite;
    value = v;
    return NumberText::Ok;
  }
  bool outOfRange = false;
  if (!ParseDecimal(text, v, &outOfRange)) return NumberText::Malformed;
  const std::string_view literal =
      (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
  if (!WithinScannerBounds(literal)) return NumberText::Malformed;
  if (outOfRange) return NumberText::OutOfRange;
  value = v;
  return NumberText::Ok;
}

char UserDecimalSeparator() {
  // The user's settings in a locale object of its own: setlocale would
  // change how every later conversion of the process reads and writes.
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return '.';
  const char* point = nl_langinfo_l(RADIXCHAR, user);
  const char separator =
      (point != nullptr && point[0] != '\0' && point[1] == '\0') ? point[0] : '.';
  freelocale(user);
  return separator;
}

std::string FixedText(double value, int width, int decimals, char separator) {
  char buf[400];  // the largest double has 309 digits before the point
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  const auto length = static_cast<int>(r.ptr - buf);
  std::string s(static_cast<std::size_t>(std::max(width - length, 0)), ' ');
  s.append(buf, r.ptr);
  SetSeparator(s, separator);
  return s;
}

std::string ExponentText(double value, char separator) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 3);
  std::string s(buf, r.ptr);
  std::replace(s.begin(), s.end(), 'e', 'E');
  SetSeparator(s, separator);
  return s;
}

std::string RoundTripText(double value) {
  char buf[kRoundTripChars];
  return std::string(buf, WriteRoundTrip(value, buf));
}

char* WriteRoundTrip(double value, char* out) {
  return std::to_chars(out, out + kRoundTripChars, value, std::chars_format::general, 17).ptr;
}
