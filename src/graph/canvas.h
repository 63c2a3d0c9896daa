#pragma once
// The drawing surface every graph routine writes to. The GUI implements it on
// an image; core tests use a recording implementation. Semantics follow the
// graph's needs exactly:
//  - LineTo draws from the current position and leaves out the end pixel, so
//    a line to the current position itself draws nothing;
//  - Rectangle(x1, y1, x2, y2) covers columns x1 .. x2-1 and rows y1 .. y2-1,
//    filled with the brush (unless clear) and outlined with the pen;
//  - TextOut writes on a box of the brush colour (unless the brush is clear),
//    so writing blanks erases an earlier text;
//  - StretchPicture covers columns x1 .. x2-1 and rows y1 .. y2-1 with the
//    picture, each pixel taking the colour of the nearest picture pixel;
//  - colours are 0x00BBGGRR.
#include <string>
#include <vector>

#include "base/valuetypes.h"

enum class PenStyle { Solid, DashDot };

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A picture as its pixels, row after row from the top.
struct PixelPicture {
  int Width = 0, Height = 0;
  std::vector<Colour> Pixels;
  Colour At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetPenColor(Colour c) = 0;
  virtual void SetPenWidth(int w) = 0;
  virtual void SetPenStyle(PenStyle s) = 0;
  virtual Colour PenColor() const = 0;
  virtual int PenWidth() const = 0;
  virtual PenStyle CurrentPenStyle() const = 0;

  // Setting a brush colour makes the brush solid.
  virtual void SetBrushColor(Colour c) = 0;
  virtual void SetBrushClear() = 0;
  virtual Colour BrushColor() const = 0;
  virtual bool BrushClear() const = 0;

  // Font size in points; escapement in tenths of a degree, counter-clockwise.
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontColor(Colour c) = 0;
  virtual void SetFontEscapement(int tenths) = 0;
  virtual int FontSize() const = 0;
  virtual Colour FontColor() const = 0;

  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual PixelPoint PenPos() const = 0;
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
  virtual void StretchPicture(int x1, int y1, int x2, int y2, const PixelPicture& picture) = 0;
};

// The pen, brush and font settings kept as every canvas keeps them; a
// canvas derives from this and adds the drawing. A fresh one has a black
// solid pen of width 1, a solid white brush and a black font of 9 points
// without rotation.
class CanvasWithState : public Canvas {
 public:
  static constexpr int kDefaultFontSize = 9;

  void SetPenColor(Colour c) override { penColor_ = c; }
  void SetPenWidth(int w) override { penWidth_ = w; }
  void SetPenStyle(PenStyle s) override { penStyle_ = s; }
  Colour PenColor() const override { return penColor_; }
  int PenWidth() const override { return penWidth_; }
  PenStyle CurrentPenStyle() const override { return penStyle_; }
  void SetBrushColor(Colour c) override {
    brushColor_ = c;
    brushClear_ = false;
  }
  void SetBrushClear() override { brushClear_ = true; }
  Colour BrushColor() const override { return brushColor_; }
  bool BrushClear() const override { return brushClear_; }
  void SetFontSize(int points) override { fontSize_ = points; }
  void SetFontColor(Colour c) override { fontColor_ = c; }
  void SetFontEscapement(int tenths) override { escapement_ = tenths; }
  int FontSize() const override { return fontSize_; }
  Colour FontColor() const override { return fontColor_; }

 protected:
  // Back to the settings of a fresh canvas.
  void ResetState() {
    penColor_ = kBlack;
    penWidth_ = 1;
    penStyle_ = PenStyle::Solid;
    brushColor_ = kWhite;
    brushClear_ = false;
    fontSize_ = kDefaultFontSize;
    fontColor_ = kBlack;
    escapement_ = 0;
  }

  Colour penColor_ = kBlack;
  int penWidth_ = 1;
  PenStyle penStyle_ = PenStyle::Solid;
  Colour brushColor_ = kWhite;
  bool brushClear_ = false;
  int fontSize_ = kDefaultFontSize;
  Colour fontColor_ = kBlack;
  int escapement_ = 0;
};
