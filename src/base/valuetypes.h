#pragma once
// The small value types every layer shares.
#include <array>
#include <cstdint>

// Colours are 0x00BBGGRR: 0xFF0000 is blue.
using Colour = std::uint32_t;

// Arrays indexed by equation or parameter number keep index 0 unused so
// that index k means xk (or parameter k) as everywhere else in the program.
using Vec5 = std::array<double, 6>;

// Splits a colour into its red, green and blue parts.
constexpr int RedOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr Colour RgbColour(int r, int g, int b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
