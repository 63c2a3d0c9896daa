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
//  - colours are 0x00BBGGRR.
#include <string>

#include "base/valuetypes.h"

enum class PenStyle { Solid, DashDot };

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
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
};
