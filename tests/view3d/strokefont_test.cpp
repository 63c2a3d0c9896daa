/*
 * Checks the stroke font: one glyph per printable ASCII code in order and none outside that range,
 * well-shaped strokes inside the glyph grid, a blank only for the space, pairwise distinct glyphs,
 * four glyphs matching fixed point lists, and the advance width.
 */
#include "view3d/strokefont.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(StrokeFont, OneGlyphPerPrintableCharacterInOrder) {
  const auto& font = StrokeFont();
  // 95 is the number of printable ASCII codes, 32 through 126.
  ASSERT_EQ(font.size(), 95u);
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const Glyph* g = FindGlyph(code);
    ASSERT_NE(g, nullptr) << code;
    EXPECT_EQ(g->Code, static_cast<char>(code));
  }
}

TEST(StrokeFont, CodesOutsideThePrintableRangeHaveNoGlyph) {
  for (int code : {-1, 0, 10, 31, 127, 128, 200, 255}) EXPECT_EQ(FindGlyph(code), nullptr) << code;
}

TEST(StrokeFont, EveryStrokeIsWellFormedAndInsideTheGrid) {
  for (const Glyph& g : StrokeFont()) {
    const std::string c(1, g.Code);
    for (const Stroke& s : g.Strokes) {
      switch (s.Kind) {
        // A polygon needs at least three points and a strip at least two. Segments are taken in
        // pairs, so their count must be even.
        case StrokeKind::Polygon: EXPECT_GE(s.Points.size(), 3u) << c; break;
        case StrokeKind::Strip: EXPECT_GE(s.Points.size(), 2u) << c; break;
        case StrokeKind::Segments:
          EXPECT_GE(s.Points.size(), 2u) << c;
          EXPECT_EQ(s.Points.size() % 2, 0u) << c;
          break;
      }
      for (const GridPoint& p : s.Points) {
        EXPECT_GE(p.X, kGlyphLeft) << c;
        EXPECT_LE(p.X, kGlyphRight) << c;
        EXPECT_GE(p.Y, kGlyphBottom) << c;
        EXPECT_LE(p.Y, kGlyphTop) << c;
      }
    }
  }
}

TEST(StrokeFont, EveryGlyphButTheBlankDrawsSomething) {
  for (const Glyph& g : StrokeFont()) {
    if (g.Code == ' ')
      EXPECT_TRUE(g.Strokes.empty());
    else
      EXPECT_FALSE(g.Strokes.empty()) << g.Code;
  }
}

// Distinct characters must look distinct: no two glyphs share their strokes.
TEST(StrokeFont, NoTwoGlyphsAreAlike) {
  const auto& font = StrokeFont();
  // Every pair is compared once, 4465 comparisons for 95 glyphs.
  for (std::size_t i = 0; i < font.size(); ++i)
    for (std::size_t j = i + 1; j < font.size(); ++j)
      EXPECT_NE(font[i].Strokes, font[j].Strokes) << font[i].Code << " " << font[j].Code;
}

struct GivenGlyph {
  char Code;
  std::vector<Stroke> Strokes;
};

class TheGivenGlyphs : public ::testing::TestWithParam<GivenGlyph> {};

TEST_P(TheGivenGlyphs, AreExactlyAsDrawnOnTheAxes) {
  const GivenGlyph& want = GetParam();
  const Glyph* g = FindGlyph(want.Code);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Strokes, want.Strokes);
}

// The name generator turns each glyph's character into the case name, e.g. CharX or Char2.
INSTANTIATE_TEST_SUITE_P(
    Labels, TheGivenGlyphs,
    ::testing::Values(
        GivenGlyph{'X', {{StrokeKind::Segments, {{0, 0}, {100, 100}, {100, 0}, {0, 100}}}}},
        GivenGlyph{'1', {{StrokeKind::Strip, {{25, 83}, {50, 100}, {50, 0}}}}},
        GivenGlyph{'2',
                   {{StrokeKind::Strip,
                     {{12, 83}, {37, 100}, {75, 100}, {100, 83}, {100, 66}, {12, 16}, {12, 0}, {100, 0}}}}},
        GivenGlyph{'3',
                   {{StrokeKind::Strip,
                     {{12, 83}, {37, 100}, {75, 100}, {100, 83}, {100, 66}, {75, 50}, {100, 33},
                      {100, 16}, {75, 0}, {25, 0}, {0, 16}}}}}),
    [](const auto& info) { return std::string("Char") + info.param.Code; });

// The advance is 800/7 grid units. EXPECT_DOUBLE_EQ allows a few ULPs, since 800/7 has no exact
// double.
TEST(StrokeFont, AdvanceIsEightHundredSevenths) { EXPECT_DOUBLE_EQ(kGlyphAdvance * 7, 800.0); }

}  // namespace
