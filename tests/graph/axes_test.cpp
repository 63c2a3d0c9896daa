#include "graph/axes.h"

#include <gtest/gtest.h>

#include "graphfixture.h"

namespace {

class Axes : public GraphFixture {
 protected:
  // What ClearGraph puts on the image after blanking it.
  void ClearAndDrawAxes() {
    Blank();
    DrawAxisTicks(*context);
    DrawZeroAxes(*context);
  }
  bool ColumnHas(int x, Colour c) const {
    for (int y = 0; y < image->Height(); ++y)
      if (image->Pixel(x, y) == c) return true;
    return false;
  }
  std::vector<std::string> TextsWithColour() const {
    std::vector<std::string> t;
    for (const TextRecord& r : image->Texts())
      t.push_back((r.fontColor == s.BackColor ? "back:" : "font:") + r.text);
    return t;
  }
};

TEST_F(Axes, DefaultWindowHasBothZeroLinesAndTicks) {
  Start('1');
  ClearAndDrawAxes();
  const PixelPoint o = geometry.WorldToImage(0, 0);  // (518, 308)
  // Dash-dot, starting afresh at the line's start: HorzMin (column -1) for
  // the horizontal line, VertMin (row Height + 1) for the vertical one.
  const int bottom = image->Height() + 1;
  EXPECT_EQ(image->Pixel(3, o.y), s.AxesColor);
  EXPECT_EQ(image->Pixel(10, o.y), s.PaperColor);
  EXPECT_EQ(image->Pixel(o.x, bottom - 5), s.AxesColor);
  EXPECT_EQ(image->Pixel(o.x, bottom - 10), s.PaperColor);
  // Ticks: 7 pixels centred on the zero line, ending one short of oy + 3.
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    if (k == 5) continue;  // the other zero line runs over the middle tick
    const int px = geometry.WorldToImage(HorzTick(s, k), s.VertMin).x;
    EXPECT_EQ(image->Pixel(px, o.y - 3), s.TickColor);
    EXPECT_EQ(image->Pixel(px, o.y + 2), s.TickColor);
    EXPECT_NE(image->Pixel(px, o.y + 3), s.TickColor);
    EXPECT_NE(image->Pixel(px, o.y - 4), s.TickColor);
    const int py = geometry.WorldToImage(s.HorzMin, VertTick(s, k)).y;
    EXPECT_EQ(image->Pixel(o.x - 3, py), s.TickColor);
    EXPECT_EQ(image->Pixel(o.x + 2, py), s.TickColor);
    EXPECT_NE(image->Pixel(o.x + 3, py), s.TickColor);
  }
  // The black border of the blank image stays where nothing crosses it.
  EXPECT_EQ(image->Pixel(0, 0), kBlack);
  EXPECT_EQ(image->Pixel(image->Width() - 1, 100), kBlack);
  EXPECT_EQ(image->Pixel(100, image->Height() - 1), kBlack);
}

TEST_F(Axes, VertMinZeroHasTicksButNoHorizontalZeroLine) {
  Start('1');
  s.VertMin = 0;
  ClearAndDrawAxes();
  const int h = image->Height();
  const PixelPoint o = geometry.WorldToImage(0, 0);
  EXPECT_EQ(o.y, h + 1);  // two rows below the last row
  for (int x = 0; x < image->Width(); ++x)
    if (x != o.x) {
      EXPECT_FALSE(ColumnHas(x, s.AxesColor)) << x;
    }
  EXPECT_TRUE(ColumnHas(o.x, s.AxesColor));  // the vertical zero line is still there
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    const int px = geometry.WorldToImage(HorzTick(s, k), s.VertMin).x;
    if (px == o.x) continue;
    EXPECT_EQ(image->Pixel(px, h - 1), s.TickColor);  // only the upper two pixels show
    EXPECT_EQ(image->Pixel(px, h - 2), s.TickColor);
    EXPECT_EQ(image->Pixel(px, h - 3), s.PaperColor);
  }
}

TEST_F(Axes, NoZeroInEitherRangeMeansNoLinesNoTicksButNames) {
  Start('2');
  s.HorzMin = s.VertMin = 1;
  s.HorzMax = s.VertMax = 11;
  ClearAndDrawAxes();
  EXPECT_EQ(CountPixels(s.AxesColor), 0);
  EXPECT_EQ(CountPixels(s.TickColor), 0);
  EXPECT_EQ(TextsWithColour(),
            (std::vector<std::string>{"back:   ", "font:X1", "back:    ", "font:X2"}));
}

TEST_F(Axes, ZeroOnTheEdgeOfBothRanges) {
  // 0 at the edge: ticks (inclusive) but no zero lines (strict).
  Start('1');
  s.HorzMin = 0;
  s.VertMax = 0;
  ClearAndDrawAxes();
  EXPECT_EQ(CountPixels(s.AxesColor), 0);
  EXPECT_GT(CountPixels(s.TickColor), 0);
}

TEST_F(Axes, PenStatesLeftBehind) {
  Start('1');
  Blank();
  s.CurveColor = 0x00FF00;
  image->SetPenStyle(PenStyle::DashDot);
  DrawAxisTicks(*context);
  EXPECT_EQ(image->PenColor(), 0x00FF00u);
  EXPECT_EQ(image->PenWidth(), 2);
  EXPECT_EQ(image->CurrentPenStyle(), PenStyle::DashDot);  // unchanged
  EXPECT_EQ(window->FontColor(), s.FontColor);
  EXPECT_EQ(image->FontSize(), s.FontSize);
  DrawZeroAxes(*context);
  EXPECT_EQ(image->PenColor(), 0x00FF00u);
  EXPECT_EQ(image->PenWidth(), 2);
  EXPECT_EQ(image->CurrentPenStyle(), PenStyle::Solid);
  image->SetPenColor(0x123456);
  DrawFrameScale(*context);
  EXPECT_EQ(image->PenColor(), 0x123456u);  // the image's colour is not touched
  EXPECT_EQ(image->PenWidth(), 2);
  EXPECT_EQ(window->PenColor(), 0x00FF00u);
  EXPECT_EQ(window->PenWidth(), 1);
}

struct NamesRow {
  const char* name;
  char mode;
  int horzVar, vertVar;
  double vertMin;
  std::vector<std::string> texts;
  bool tAbove;  // the blanks (and t in mode 1) go above the line's right end
};

class AxisNames : public GraphFixture, public ::testing::WithParamInterface<NamesRow> {};

TEST_P(AxisNames, ErasedWithBlanksThenWritten) {
  const NamesRow& r = GetParam();
  Start(r.mode);
  s.HorzVar = r.horzVar;
  s.VertVar = r.vertVar;
  s.VertMin = r.vertMin;
  Blank();
  s.BackColor = 0x00FFFF;  // so that the blanks' colour can be told apart
  DrawAxisTicks(*context);
  std::vector<std::string> got;
  for (const TextRecord& t : image->Texts())
    got.push_back((t.fontColor == s.BackColor ? "back:" : "font:") + t.text);
  EXPECT_EQ(got, r.texts);
  if (r.texts.empty()) return;
  const PixelPoint a = geometry.WorldToImage(s.HorzMax, 0);
  const TextRecord& blanks = image->Texts()[0];
  if (r.tAbove) {
    EXPECT_EQ(blanks.x, a.x - 3 * image->TextWidth("t"));
    EXPECT_EQ(blanks.y, a.y - image->TextHeight("t"));
  } else {
    EXPECT_EQ(blanks.x, a.x - 2 * image->TextWidth("X1"));
    EXPECT_EQ(blanks.y, a.y + 5);
  }
  const PixelPoint b = geometry.WorldToImage(0, s.VertMax);
  const TextRecord& vert = image->Texts().back();
  EXPECT_EQ(vert.x, b.x + image->TextWidth("X1") / 4);
  EXPECT_EQ(vert.y, b.y + image->TextHeight("X1") / 4);
  EXPECT_EQ(vert.fontSize, s.FontSize);
}

INSTANTIATE_TEST_SUITE_P(
    ByMode, AxisNames,
    ::testing::Values(
        NamesRow{"mode1", '1', 0, 1, -5, {"back:   ", "font:t", "font:X1"}, false},
        NamesRow{"mode1_vertmin_zero", '1', 0, 1, 0, {"back:   ", "font:t", "font:X1"}, true},
        NamesRow{"mode2", '2', 1, 2, -5,
                 {"back:   ", "font:X1", "back:    ", "font:X2"}, false},
        NamesRow{"mode3_t_against_x3", '3', 0, 3, -5,
                 {"back:   ", "font:t", "back:    ", "font:X3"}, false},
        NamesRow{"mode4_none", '4', 1, 2, -5, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Axes, AxisNameTInModes2And3SitsBelowTheLine) {
  Start('2');
  s.HorzVar = 0;
  Blank();
  DrawAxisTicks(*context);
  const PixelPoint a = geometry.WorldToImage(s.HorzMax, 0);
  const TextRecord& t = image->Texts()[1];
  EXPECT_EQ(t.text, "t");
  EXPECT_EQ(t.x, a.x - 3 * image->TextWidth("t"));
  EXPECT_EQ(t.y, a.y + 5);
}

TEST_F(Axes, FrameScaleTicksAndNumbers) {
  Start('1');
  DrawFrameScale(*context);
  const Colour tick = s.TickColor;
  for (int k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const PixelPoint b = geometry.WorldToForm(HorzTick(s, k), s.VertMin);
    EXPECT_EQ(b.y, s.GraphBottom);
    EXPECT_EQ(window->Pixel(b.x, b.y), tick);
    EXPECT_EQ(window->Pixel(b.x, b.y + 3), tick);
    EXPECT_NE(window->Pixel(b.x, b.y + 4), tick);
    EXPECT_NE(window->Pixel(b.x, s.GraphTop - 1), tick);  // no ticks on top
    const PixelPoint l = geometry.WorldToForm(s.HorzMin, VertTick(s, k));
    EXPECT_EQ(window->Pixel(s.GraphLeft - 4, l.y), tick);
    EXPECT_EQ(window->Pixel(s.GraphLeft - 1, l.y), tick);
    if (k > 0) {  // the corner pixel belongs to the first bottom tick
      EXPECT_NE(window->Pixel(s.GraphLeft, l.y), tick);
    }
    EXPECT_EQ(window->Pixel(s.GraphRight, l.y), tick);
    EXPECT_EQ(window->Pixel(s.GraphRight + 3, l.y), tick);
    EXPECT_NE(window->Pixel(s.GraphRight + 4, l.y), tick);
  }
  // Six numbers under the bottom and six left of the frame, each after a
  // box of 13 blanks that clears the previous number.
  const auto& texts = window->Texts();
  ASSERT_EQ(texts.size(), 24u);
  const char* bottom[] = {"-5.00", "-3.00", "-1.00", " 1.00", " 3.00", " 5.00"};
  const char* left[] = {"-5.0", "-3.0", "-1.0", " 1.0", " 3.0", " 5.0"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const TextRecord& blank = texts[2 * i];
    const TextRecord& num = texts[2 * i + 1];
    EXPECT_EQ(blank.text, std::string(13, ' '));
    EXPECT_EQ(num.text, bottom[i]);
    const int px = geometry.WorldToForm(HorzTick(s, 2 * i), s.VertMin).x;
    EXPECT_EQ(num.x, px - window->TextWidth(num.text) / 2);
    EXPECT_EQ(num.y, s.GraphBottom + 7);
    EXPECT_EQ(num.fontColor, s.FontColor);
    EXPECT_EQ(num.fontSize, s.FontSize);
    const TextRecord& vnum = texts[12 + 2 * i + 1];
    EXPECT_EQ(vnum.text, left[i]);
    const int py = geometry.WorldToForm(s.HorzMin, VertTick(s, 2 * i)).y;
    EXPECT_EQ(vnum.x + window->TextWidth(vnum.text), s.GraphLeft - 10);
    EXPECT_EQ(vnum.y, py - window->TextHeight(vnum.text) / 2);
  }
  // Text boxes stand on the PaperColor brush.
  EXPECT_EQ(window->BrushColor(), s.PaperColor);
  EXPECT_FALSE(window->BrushClear());
}

// A window bound of 1E100: every number, under its tick and left of the
// frame, is no longer than the blanks that clear it: the exponent form.
TEST_F(Axes, FrameNumbersOfAHugeWindowFitTheirBoxes) {
  Start('2');
  s.HorzMin = s.VertMin = -1e100;
  s.HorzMax = s.VertMax = 1e100;
  DrawFrameScale(*context);
  const auto& texts = window->Texts();
  ASSERT_EQ(texts.size(), 24u);
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    SCOPED_TRACE(texts[i + 1].text);
    EXPECT_EQ(texts[i].text, std::string(13, ' '));
    EXPECT_LE(texts[i + 1].text.size(), texts[i].text.size());
  }
  EXPECT_EQ(texts[1].text, "-1.000E+100");
  EXPECT_EQ(texts[5].text, "-2.000E+99");
  EXPECT_EQ(texts[23].text, "1.000E+100");
}

}  // namespace
