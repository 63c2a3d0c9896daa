/*
 * Table-driven checks of the image-file helpers: which file type a path's extension selects, which
 * declared picture sizes may be decoded and what the refusal names, where a graph lands on a
 * printed page, and which characters survive for XML text. Each parameterised suite feeds a row
 * struct through TestWithParam, and the lambda passed to INSTANTIATE_TEST_SUITE_P turns the row's
 * name into the test's name. Every function under test is a free function called with plain
 * values, so no state passes from one row to the next.
 */
#include "output/imagefiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One expected classification: name labels the instantiated test, and file is the path handed to
// ImageFileTypeOf.
struct TypeRow {
  const char* name;
  const char* file;
  ImageFileType type;
};

class ImageFileTypes : public ::testing::TestWithParam<TypeRow> {};

TEST_P(ImageFileTypes, ByExactExtension) {
  EXPECT_EQ(ImageFileTypeOf(GetParam().file), GetParam().type);
}

// The rows fix the rules. An extension matches only in all lower or all upper case. Only the part
// after the last dot counts. A dot inside a folder name gives NoExtension. A trailing dot gives
// Other. A file name that starts with a dot is judged by what follows it, so /tmp/.png is a PNG.
INSTANTIATE_TEST_SUITE_P(
    Names, ImageFileTypes,
    ::testing::Values(TypeRow{"NoExtension", "/tmp/plot", ImageFileType::NoExtension},
                      TypeRow{"LowerBmp", "plot.bmp", ImageFileType::Bitmap},
                      TypeRow{"UpperBmp", "plot.BMP", ImageFileType::Bitmap},
                      TypeRow{"MixedBmp", "plot.Bmp", ImageFileType::Other},
                      TypeRow{"Jpg", "plot.jpg", ImageFileType::Jpeg},
                      TypeRow{"UpperJpeg", "plot.JPEG", ImageFileType::Jpeg},
                      TypeRow{"MixedJpg", "plot.Jpg", ImageFileType::Other},
                      TypeRow{"Jpe", "plot.jpe", ImageFileType::Other},
                      TypeRow{"Png", "plot.png", ImageFileType::Png},
                      TypeRow{"UpperPng", "plot.PNG", ImageFileType::Png},
                      TypeRow{"MixedPng", "plot.Png", ImageFileType::Other},
                      TypeRow{"LastDotCounts", "plot.png.txt", ImageFileType::Other},
                      TypeRow{"TwoDots", "plot.txt.png", ImageFileType::Png},
                      TypeRow{"TrailingDot", "plot.", ImageFileType::Other},
                      TypeRow{"DotOnlyInFolder", "/tmp/a.png/plot", ImageFileType::NoExtension},
                      TypeRow{"HiddenFile", "/tmp/.png", ImageFileType::Png}),
    [](const auto& info) { return std::string(info.param.name); });

// Sides are 64-bit so that a row can declare a size whose product would overflow an int.
struct SizeRow {
  const char* name;
  std::int64_t width, height;
  bool allowed;
};

class DecodedSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(DecodedSizes, BoundedBeforeDecoding) {
  const SizeRow& r = GetParam();
  EXPECT_EQ(DecodedSizeAllowed(r.width, r.height), r.allowed);
}

// The rows pin both limits. 8000 x 5000 is the last pixel count allowed and 8000 x 5001 is
// refused. A side of kMaxImageSide passes with height 1, and one more fails. A zero or negative
// side is refused.
INSTANTIATE_TEST_SUITE_P(
    Sizes, DecodedSizes,
    ::testing::Values(SizeRow{"Small", 100, 50, true},
                      SizeRow{"FullHd", 1920, 1080, true},
                      SizeRow{"AtPixelLimit", 8000, 5000, true},
                      SizeRow{"OverPixelLimit", 8000, 5001, false},
                      SizeRow{"LongStripAtSide", kMaxImageSide, 1, true},
                      SizeRow{"LongStripOverSide", kMaxImageSide + 1, 1, false},
                      SizeRow{"Declared100000Square", 100000, 100000, false},
                      SizeRow{"HugeProductWouldOverflowInt", 3'000'000'000LL, 3'000'000'000LL, false},
                      SizeRow{"Empty", 0, 10, false},
                      SizeRow{"Negative", -1, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal must quote the declared size and both limits as decimal numbers, so each is searched
// for as a substring.
TEST(DecodedSizes, RefusalNamesSizeAndLimits) {
  const std::string m = DecodedSizeRefusal(100000, 100000);
  EXPECT_NE(m.find("100000 x 100000"), std::string::npos) << m;
  EXPECT_NE(m.find(std::to_string(kMaxImagePixels)), std::string::npos) << m;
  EXPECT_NE(m.find(std::to_string(kMaxImageSide)), std::string::npos) << m;
}

// page is the printable width passed to GraphPrintRect, and right and bottom are the expected far
// corner; each row also checks the near corner is (30, 30).
struct PrintRow {
  const char* name;
  int page, width, height;
  int right, bottom;
};

class PrintRects : public ::testing::TestWithParam<PrintRow> {};

TEST_P(PrintRects, FourFifthsOfThePageFromThirtyThirty) {
  const PrintRow& r = GetParam();
  const PrintRect p = GraphPrintRect(r.page, r.width, r.height);
  EXPECT_EQ(p.Left, 30);
  EXPECT_EQ(p.Top, 30);
  EXPECT_EQ(p.Right, r.right);
  EXPECT_EQ(p.Bottom, r.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PrintRects,
    ::testing::Values(PrintRow{"Graph800x600OnPage4800", 4800, 800, 600, 3840, 2880},
                      // 0.8 x 4801 = 3840.8 rounds to 3841; 3841 x 0.75 = 2880.75.
                      PrintRow{"RoundedWidth", 4801, 800, 600, 3841, 2881},
                      // 8 x 5 / 16 = 2.5: a tie goes to the even 2.
                      PrintRow{"HeightTieGoesToEven", 10, 16, 5, 8, 2},
                      PrintRow{"Square", 1000, 640, 640, 800, 800}),
    [](const auto& info) { return std::string(info.param.name); });

// text is the input and kept is what DropNonXmlCharacters must leave. std::string lets a row hold
// an embedded null byte.
struct XmlRow {
  const char* name;
  std::string text, kept;
};

class XmlCharacters : public ::testing::TestWithParam<XmlRow> {};

// DropNonXmlCharacters edits its argument in place, so the row's text is copied first.
TEST_P(XmlCharacters, OnlyWhatXmlCanHoldIsKept) {
  std::string text = GetParam().text;
  DropNonXmlCharacters(text);
  EXPECT_EQ(text, GetParam().kept);
}

// The rows show several rules. C0 controls other than tab, CR and LF are removed, the null byte
// included, while DEL stays. Markup characters such as & and < pass unescaped. An incomplete
// multi-byte sequence at the very end is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Texts, XmlCharacters,
    ::testing::Values(
        XmlRow{"Plain", "Growth & <decay>", "Growth & <decay>"},
        XmlRow{"ControlsDropped", std::string("a\x01" "b\x1b[1mc\x1f\0d", 11), "ab[1mcd"},
        XmlRow{"LineBreaksAndTabsKept", "a\tb\r\nc", "a\tb\r\nc"},
        XmlRow{"DeleteKept", "a\x7f", "a\x7f"},
        XmlRow{"NonCharactersDropped", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
        // U+FFFD and U+FFFC are characters; other three-byte letters stay whole.
        XmlRow{"NeighboursKept", "\xEF\xBF\xBD\xEF\xBF\xBC\xE2\x88\x9E", "\xEF\xBF\xBD\xEF\xBF\xBC\xE2\x88\x9E"},
        XmlRow{"CutSequenceAtTheEnd", "a\xEF\xBF", "a\xEF\xBF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
