#pragma once
// The view's built-in vector font: one glyph for every printable character
// from the blank (32) to the tilde (126), drawn as strokes on a grid of
// 0 .. 100 horizontally and -25 .. 100 vertically (baseline at 0). Labels
// stay sharp at any zoom and need no font from the system.
#include <vector>

enum class StrokeKind {
  Polygon = 0,   // a filled polygon
  Strip = 1,     // a connected line strip
  Segments = 2,  // separate line segments, points taken in pairs
};

struct GridPoint {
  int X;
  int Y;
  bool operator==(const GridPoint&) const = default;
};

struct Stroke {
  StrokeKind Kind;
  std::vector<GridPoint> Points;
  bool operator==(const Stroke&) const = default;
};

struct Glyph {
  char Code;
  std::vector<Stroke> Strokes;
};

inline constexpr int kGlyphLeft = 0;
inline constexpr int kGlyphRight = 100;
inline constexpr int kGlyphBottom = -25;
inline constexpr int kGlyphTop = 100;
// Every glyph, drawn or not, moves the pen on by this many grid units.
inline constexpr double kGlyphAdvance = 800.0 / 7.0;
// The first character and the last with a glyph.
inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 126;

// All 95 glyphs in character order.
const std::vector<Glyph>& StrokeFont();
// The glyph of a character code, or null for a code without one.
const Glyph* FindGlyph(int code);
