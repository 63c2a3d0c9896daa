/*
 * Converts colours and pictures between the graph's Colour encoding and QImage, and draws on a
 * QImage kept in 32-bit RGB. Lines and rectangle outlines come from the shared raster routines as
 * pixel boxes, which Fill writes straight into scan lines; text and copies go through a QPainter
 * opened for each call. Each drawing call reports the rectangle it changed, cut to the image,
 * through Changed. Attach, SetSize and Assign keep the picture in Format_RGB32, which the
 * scan-line writes rely on.
 */
#include "graph/ui/imagecanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "graph/raster.h"

namespace {

// The word written into RGB32 scan lines; qRgb makes it opaque.
QRgb ToQRgb(Colour c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// Point sizes are turned into pixels at 96 dots per inch whatever the
// screen says, so that a text is as large on every machine and in tests.
int PointsToPixels(int points) { return std::max(1, (points * 96 + 36) / 72); }

// Decodes the bytes as UTF-8 by the string's length, not up to a terminating null.
QString Text(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

Colour FromQColor(const QColor& c) { return RgbColour(c.red(), c.green(), c.blue()); }

// Converting first lets each row be read as QRgb words; pixels are appended row by row, left to
// right, and alpha is dropped.
PixelPicture ToPixelPicture(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  PixelPicture out{rgb.width(), rgb.height(), {}};
  out.Pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      out.Pixels.push_back(RgbColour(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
  }
  return out;
}

// Every pixel comes out opaque.
QImage ToQImage(const PixelPicture& picture) {
  QImage out(picture.Width, picture.Height, QImage::Format_RGB32);
  for (int y = 0; y < picture.Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < picture.Width; ++x) {
      const Colour c = picture.At(x, y);
      row[x] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }
  }
  return out;
}

// A null target, or a null image, is kept as it is; the drawing calls then do nothing.
void ImageCanvas::Attach(QImage* target) {
  image_ = target;
  if (image_ && !image_->isNull() && image_->format() != QImage::Format_RGB32)
    *image_ = image_->convertToFormat(QImage::Format_RGB32);
}

// pos_ belongs to this class, so it is reset here besides the shared state.
void ImageCanvas::ResetToDefaults() {
  ResetState();
  pos_ = {};
}

// A pixel size rather than a point size makes the font independent of the screen's resolution;
// PainterCanvas measures with this same font.
QFont CanvasFont(int points) {
  QFont f;
  f.setPixelSize(PointsToPixels(points));
  f.setStyleStrategy(QFont::NoAntialias);
  return f;
}

QFont ImageCanvas::Font() const { return CanvasFont(fontSize_); }

// An empty rectangle, such as that of a line wholly off the image, is not reported.
void ImageCanvas::Changed(const QRect& r) {
  if (OnChanged && !r.isEmpty()) OnChanged(r);
}

// The box is half-open, [left, right) by [top, bottom), and is clamped to the image. For example,
// on a 10-pixel-wide image Fill(-5, 2, 3, 4) sets columns 0 to 2 of rows 2 and 3. Callers check
// that image_ is set.
void ImageCanvas::Fill(int left, int top, int right, int bottom, QRgb rgb) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image_->width());
  bottom = std::min(bottom, image_->height());
  // A reversed box, or one wholly off the image, covers no pixel; the row
  // fill below would otherwise run past the end of the row.
  if (left >= right || top >= bottom) return;
  for (int y = top; y < bottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
    std::fill(line + left, line + right, rgb);
  }
}

// The position moves even without an image, so a later line starts here. The changed rectangle is
// the union of the boxes RasterLine hands out.
void ImageCanvas::LineTo(int x, int y) {
  const PixelPoint from = pos_;
  pos_ = {x, y};
  if (!image_ || image_->isNull()) return;
  const PixelBox clip{0, 0, image_->width(), image_->height()};
  const QRgb rgb = ToQRgb(penColor_);
  QRect dirty;
  RasterLine(from.x, from.y, x, y, penWidth_, penStyle_, clip, [&](const PixelBox& b) {
    Fill(b.Left, b.Top, b.Right, b.Bottom, rgb);
    dirty |= QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
  });
  Changed(dirty);
}

// The brush fills the half-open box first, then the outline is drawn over it, so the border pixels
// take the pen colour. For example, Rectangle(0, 0, 4, 3) reports QRect(0, 0, 4, 3).
void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (!image_ || image_->isNull()) return;
  if (!brushClear_) Fill(x1, y1, x2, y2, ToQRgb(brushColor_));
  const PixelBox clip{0, 0, image_->width(), image_->height()};
  const QRgb rgb = ToQRgb(penColor_);
  RasterRectangleOutline(x1, y1, x2, y2, penWidth_, clip, [&](const PixelBox& b) {
    Fill(b.Left, b.Top, b.Right, b.Bottom, rgb);
  });
  Changed(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)) & image_->rect());
}

// (x, y) is the top left of the text's box and the baseline lies at the ascent below it. The brush
// box is filled in the same turned frame before the text is drawn.
void ImageCanvas::TextOut(int x, int y, const std::string& text) {
  if (!image_ || image_->isNull()) return;
  const QString s = Text(text);
  const QFont font = Font();
  const QFontMetrics fm(font);
  const QRect box(0, 0, fm.horizontalAdvance(s), fm.height());
  QPainter p(image_);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.translate(x, y);
  // Escapement turns counter-clockwise; Qt's angles turn clockwise on screen.
  if (escapement_ != 0) p.rotate(-escapement_ / 10.0);
  if (!brushClear_) p.fillRect(box, ToQColor(brushColor_));
  p.setFont(font);
  p.setPen(ToQColor(fontColor_));
  p.drawText(0, fm.ascent(), s);
  // Taken before end(), while the transform still holds, and widened by one pixel on each side.
  const QRect dirty = p.transform().mapRect(box).adjusted(-1, -1, 1, 1);
  p.end();
  Changed(dirty & image_->rect());
}

int ImageCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(Font()).horizontalAdvance(Text(text));
}

// The font's line height, whatever the text, even for an empty one.
int ImageCanvas::TextHeight(const std::string&) { return QFontMetrics(Font()).height(); }

// Source composition replaces the destination pixels instead of blending, and without smoothing
// the stretch takes the nearest pixel.
void ImageCanvas::CopyRect(const QRect& dest, const QImage& src, const QRect& srcRect) {
  if (!image_ || image_->isNull()) return;
  {
    QPainter p(image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(dest, src, srcRect);
  }
  Changed(dest & image_->rect());
}

// x2 and y2 are exclusive: the destination is x2 - x1 pixels wide.
void ImageCanvas::StretchPicture(int x1, int y1, int x2, int y2, const PixelPicture& picture) {
  const QImage image = ToQImage(picture);
  CopyRect(QRect(x1, y1, x2 - x1, y2 - y1), image, image.rect());
}

// The same size keeps the pixels. A negative size becomes 0, a null image the canvas skips. The
// canvas points at the member image_, so reassigning it keeps the canvas attached.
void TBitmap::SetSize(int width, int height) {
  if (width == image_.width() && height == image_.height()) return;
  image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  image_.fill(Qt::white);
}

// The conversion keeps the format the canvas's scan-line writes need.
void TBitmap::Assign(const QImage& image) {
  image_ = image.convertToFormat(QImage::Format_RGB32);
}
