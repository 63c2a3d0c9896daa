/*
 * Converts between bytes and hexadecimal text: HexColourText writes each colour channel through
 * AppendHexByte, and ParseHexColour reads "#RRGGBB" back pair by pair through HexDigit.
 */
#include "base/hextext.h"

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHexByte(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The high four bits pick the first digit and the low four the second: 0xA7 gives "A7".
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

std::string HexColourText(Colour c) {
  std::string out = "#";
  AppendHexByte(out, static_cast<unsigned char>(RedOf(c)));
  AppendHexByte(out, static_cast<unsigned char>(GreenOf(c)));
  AppendHexByte(out, static_cast<unsigned char>(BlueOf(c)));
  return out;
}

std::optional<Colour> ParseHexColour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  int rgb[3];
  for (int k = 0; k < 3; ++k) {
    // Channel k's two digits follow the '#' at 1 + 2k and 2 + 2k: k = 1 reads green from positions
    // 3 and 4.
    const int hi = HexDigit(text[1 + 2 * k]), lo = HexDigit(text[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    rgb[k] = hi * 16 + lo;
  }
  return RgbColour(rgb[0], rgb[1], rgb[2]);
}
