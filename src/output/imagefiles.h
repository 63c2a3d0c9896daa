#pragma once
// The rules of the graph's image files, apart from any image library: which
// type a file name asks for, how large a picture may be before it is
// decoded, and where a printed graph goes on the page.
#include <cstdint>
#include <string>
#include <string_view>

enum class ImageFileType { NoExtension, Bitmap, Jpeg, Png, Other };

// The type named by the file name's extension: the part of its last path
// component from the last dot, compared exactly, so ".Png" is Other.
ImageFileType ImageFileTypeOf(std::string_view fileName);

// Pictures are decoded only up to these sizes: a file a few hundred bytes
// long may declare 100000 x 100000 pixels, which would take 40 GB.
inline constexpr std::int64_t kMaxImageSide = 20000;
inline constexpr std::int64_t kMaxImagePixels = 40'000'000;
bool DecodedSizeAllowed(std::int64_t width, std::int64_t height);
// Why a picture of that size is refused, naming the limits.
std::string DecodedSizeRefusal(std::int64_t width, std::int64_t height);

// Drops from UTF-8 text what an XML document cannot hold in any form:
// control characters other than tab, line feed and carriage return, and the
// non-characters U+FFFE and U+FFFF. In a picture file they can only come
// from the user's texts, and would make the whole file unreadable.
void DropNonXmlCharacters(std::string& utf8);

// A rectangle in printer pixels; right and bottom are coordinates (exclusive).
struct PrintRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// The graph on the page: from (30, 30) to round(0.8 x page width) across
// and down to that width times the picture's height-to-width ratio.
PrintRect GraphPrintRect(int pageWidth, int pictureWidth, int pictureHeight);
