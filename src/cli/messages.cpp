#include "cli/messages.h"

#include "formula/scanner.h"

namespace {

// Length of the UTF-8 sequence at the front of s that a terminal shows as a
// printable character; 0 when the bytes are not UTF-8 or encode a C1
// control (U+0080 .. U+009F), which some terminals obey.
std::size_t PrintableSequence(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    if (lead == 0xC2) low = 0xA0;  // C2 80 .. C2 9F are the C1 controls
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return n;
}

void AppendEscaped(unsigned char c, std::string& out) {
  switch (c) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\\': out += "\\\\"; return;
    case '\'': out += "\\'"; return;
    default: break;
  }
  const char* const hex = "0123456789abcdef";
  out += "\\x";
  out += hex[c >> 4];
  out += hex[c & 15];
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t limit) {
  const bool cut = text.size() > limit;
  if (cut) text = text.substr(0, limit);
  std::string out = "'";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? PrintableSequence(text.substr(i)) : 0; n > 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      AppendEscaped(c, out);
      ++i;
    }
  }
  out += cut ? "'..." : "'";
  return out;
}

std::string QuotedFormula(std::string_view text) { return Quoted(text, ScannedLength(text)); }

std::string EquationFailedText(int k, std::string_view formula) {
  return "X" + std::to_string(k) + "' = " + QuotedFormula(formula) +
         " could not be evaluated; check the equations";
}

std::string NumberProblem(NumberText status, bool nonFinite) {
  switch (status) {
    case NumberText::OutOfRange: return "out of the range of a double";
    case NumberText::NotFinite: return "expected a finite number";
    default: break;
  }
  return nonFinite ? "expected a decimal number such as -2.5 or 1e-3, or inf, -inf or nan"
                   : "expected a decimal number such as -2.5 or 1e-3";
}
