/*
 * Implements the image-file rules declared in imagefiles.h using plain string and arithmetic work.
 * The functions share no state and do not call one another, so each can be used alone.
 */
#include "output/imagefiles.h"

#include <cmath>

ImageFileType ImageFileTypeOf(std::string_view fileName) {
  // A dot in a folder's name does not make an extension.
  const std::size_t slash = fileName.find_last_of('/');
  // For "a.b/c" base is "c", so the result is NoExtension. For "pic." the extension is ".", so the
  // result is Other.
  const std::string_view base =
      slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = base.find_last_of('.');
  if (dot == std::string_view::npos) return ImageFileType::NoExtension;
  const std::string_view ext = base.substr(dot);
  if (ext == ".bmp" || ext == ".BMP") return ImageFileType::Bitmap;
  if (ext == ".jpg" || ext == ".JPG" || ext == ".jpeg" || ext == ".JPEG")
    return ImageFileType::Jpeg;
  if (ext == ".png" || ext == ".PNG") return ImageFileType::Png;
  return ImageFileType::Other;
}

bool DecodedSizeAllowed(std::int64_t width, std::int64_t height) {
  // Neither side passes 20000 by the time the product is taken, so it cannot overflow. 20000 x
  // 2000 passes, 20000 x 2001 exceeds the pixel limit, and a zero side fails.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

std::string DecodedSizeRefusal(std::int64_t width, std::int64_t height) {
  return "The picture declares " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels; pictures of at most " + std::to_string(kMaxImagePixels) +
         " pixels and " + std::to_string(kMaxImageSide) + " pixels on a side can be opened.";
}

PrintRect GraphPrintRect(int pageWidth, int pictureWidth, int pictureHeight) {
  const double ratio = pictureWidth > 0 ? double(pictureHeight) / pictureWidth : 0.0;
  // nearbyint rounds ties to even in the default rounding mode.
  const double w = std::nearbyint(0.8 * pageWidth);
  // A picture of zero width gives ratio 0 and so a height of 0. A 1000-pixel page and an 800 x 600
  // picture give w 800 and h 600, so the result is {30, 30, 800, 600}.
  const double h = std::nearbyint(w * ratio);
  return {30, 30, static_cast<int>(w), static_cast<int>(h)};
}

void DropNonXmlCharacters(std::string& utf8) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE) {
      i += 2;
      continue;
    }
    // out never passes i, so compacting in place never overwrites a byte not yet read.
    utf8[out++] = utf8[i];
  }
  utf8.resize(out);
}
