#pragma once
// Hexadecimal text as files and options write it: digits, bytes, and
// colours as "#RRGGBB".
#include <optional>
#include <string>
#include <string_view>

#include "base/valuetypes.h"

// The value of a hexadecimal digit in either case; -1 for any other character.
int HexDigit(char c);
// The byte as two upper-case digits.
void AppendHexByte(std::string& out, unsigned char b);
// "#RRGGBB", upper-case digits.
std::string HexColourText(Colour c);
// "#RRGGBB" (digits in either case) as a colour; nothing otherwise.
std::optional<Colour> ParseHexColour(std::string_view text);
