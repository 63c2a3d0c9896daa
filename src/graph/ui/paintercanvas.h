#pragma once
// The graph's drawing semantics on any QPainter, for vector output (SVG,
// PDF): the calls that set pixels on an ImageCanvas become lines,
// rectangles and text. Lines drawn one after another with one pen make one
// path, so that a curve is one element of the file; a MoveTo elsewhere
// starts the next path. Coordinates are pixels of the raster picture,
// shifted by an origin; a line joins the middles of its end pixels, so that
// it lies where the raster puts it. What falls outside the clip rectangle
// is cut off geometrically, as the edges of a bitmap cut it (not every
// vector format keeps a clip). Text is measured with the same font as the
// ImageCanvas measures it, so layouts agree. A text on a clear brush written
// over at once by the same text at the same place (a marker shown and
// erased) leaves nothing: a viewer's smoothing would leave its outline.
#include <QPainter>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <optional>
#include <string>
#include <vector>

#include "graph/canvas.h"

class PainterCanvas : public CanvasWithState {
 public:
  // Draws on painter at origin; clip (in canvas pixels) bounds what shows.
  // An empty clip shows everything.
  PainterCanvas(QPainter& painter, QPoint origin, QRect clip = QRect());
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;
  ~PainterCanvas() override;

  // Draws the paths being gathered; every other kind of drawing does it first.
  void Flush();


  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  PixelPoint PenPos() const override { return pos_; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  // The picture as one image element; the clip does not cut it.
  void StretchPicture(int x1, int y1, int x2, int y2, const PixelPicture& picture) override;

 private:
  // A path being gathered for one pen.
  struct OpenPath {
    Colour Color;
    int Width;
    PenStyle Style;
    QPainterPath Path;
    QPointF Start, End;  // its last line
  };

  // A text on a clear brush, held back until something else is drawn.
  struct Marker {
    int X = 0, Y = 0;
    std::string Text;
    int Size = 0, Escapement = 0;
    Colour Color = 0;
  };

  OpenPath& PathForPen();
  void DrawText(int x, int y, const std::string& text, Colour colour, bool boxed);
  void DrawMarker();
  void FlushPaths();
  // The painter placed at the origin, without a rotation.
  void Place();

  QPainter& p_;
  QPoint origin_;
  QRect clip_;
  std::vector<OpenPath> paths_;
  PixelPoint pos_;
  bool moved_ = false;  // the pen went elsewhere since the last line
  std::optional<Marker> marker_;
};

// Cuts the segment a-b to box; false when nothing of it lies inside.
bool ClipSegment(const QRectF& box, QPointF& a, QPointF& b);
