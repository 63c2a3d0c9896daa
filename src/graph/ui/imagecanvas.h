#pragma once
// The canvas of a bitmap: the graph's drawing semantics on a QImage.
// Lines and rectangles are set pixel by pixel by the shared pixel rules
// (aliased, end pixel left out); text goes through QPainter without
// antialiasing, on a box of the brush colour unless the brush is clear.
// Colours cross in the 0x00BBGGRR encoding and are converted only here.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>

#include "graph/canvas.h"

QColor ToQColor(Colour c);
Colour FromQColor(const QColor& c);
// A picture's pixels and back (opaque, 32-bit RGB).
PixelPicture ToPixelPicture(const QImage& image);
QImage ToQImage(const PixelPicture& picture);

// The font a canvas writes with at the given point size: its pixel size
// fixed at 96 dots per inch, no antialiasing.
QFont CanvasFont(int points);

class ImageCanvas : public CanvasWithState {
 public:
  ImageCanvas() = default;
  explicit ImageCanvas(QImage* target) { Attach(target); }

  // Draws on target from now on (converted to 32-bit RGB if it is not).
  void Attach(QImage* target);
  QImage* Target() const { return image_; }
  // The state of a fresh canvas: black solid pen of width 1, solid white
  // brush, default font in black, no rotation, position (0, 0).
  void ResetToDefaults();

  // Called with the rectangle of every change, so that a widget can repaint
  // just that part.
  std::function<void(const QRect&)> OnChanged;

  // Copies src's srcRect onto dest of this bitmap, stretching (nearest
  // pixel) when the sizes differ.
  void CopyRect(const QRect& dest, const QImage& src, const QRect& srcRect);

  QFont Font() const;

  void MoveTo(int x, int y) override { pos_ = {x, y}; }
  void LineTo(int x, int y) override;
  PixelPoint PenPos() const override { return pos_; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void StretchPicture(int x1, int y1, int x2, int y2, const PixelPicture& picture) override;

 private:
  void Fill(int left, int top, int right, int bottom, QRgb rgb);
  void Changed(const QRect& r);

  QImage* image_ = nullptr;
  PixelPoint pos_;
};

// An off-screen bitmap with its canvas.
class TBitmap {
 public:
  TBitmap() { canvas_.Attach(&image_); }
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // A new white picture of the given size; the canvas keeps its state.
  void SetSize(int width, int height);
  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  ImageCanvas& Canvas() { return canvas_; }
  const QImage& Image() const { return image_; }
  // Replaces the picture by a copy of image.
  void Assign(const QImage& image);

 private:
  QImage image_;
  ImageCanvas canvas_;
};
