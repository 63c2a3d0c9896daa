#include "graph/ui/paintercanvas.h"

#include <QFontMetrics>
#include <QPen>

#include "graph/raster.h"
#include "graph/ui/imagecanvas.h"

namespace {

QString Text(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QPointF Centre(PixelPoint p) { return QPointF(p.x + 0.5, p.y + 0.5); }

// A path's pen. Dash-dot has the bitmap's dashes, in pixels whatever the
// width, from the edge of the line's first pixel (half a pixel before the
// path starts at its centre), with flat ends: square ones would all but
// close the gaps, and the line would look solid.
QPen PathPen(Colour colour, int width, PenStyle style) {
  const int w = width < 1 ? 1 : width;
  QPen pen(ToQColor(colour), w);
  pen.setJoinStyle(Qt::MiterJoin);
  if (style == PenStyle::Solid) {
    pen.setCapStyle(Qt::SquareCap);
    return pen;
  }
  QList<qreal> dashes;
  for (int d : kDashDotPattern) dashes << static_cast<qreal>(d) / w;
  pen.setDashPattern(dashes);
  pen.setDashOffset(0.5 / w);
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

}  // namespace

bool ClipSegment(const QRectF& box, QPointF& a, QPointF& b) {
  // Liang-Barsky: the part of a + u (b - a), 0 <= u <= 1, inside the box.
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  double u0 = 0, u1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                       box.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double u = q[k] / p[k];
    if (p[k] < 0) u0 = std::max(u0, u);
    else u1 = std::min(u1, u);
    if (u0 > u1) return false;
  }
  const QPointF from = a;
  if (u1 < 1) b = QPointF(from.x() + u1 * dx, from.y() + u1 * dy);
  if (u0 > 0) a = QPointF(from.x() + u0 * dx, from.y() + u0 * dy);
  return true;
}

PainterCanvas::PainterCanvas(QPainter& painter, QPoint origin, QRect clip)
    : p_(painter), origin_(origin), clip_(clip) {}

PainterCanvas::~PainterCanvas() { Flush(); }

void PainterCanvas::Place() {
  const QTransform at = QTransform::fromTranslate(origin_.x(), origin_.y());
  // Each change of the painter's state costs an element in an SVG file.
  if (p_.transform() != at) p_.setTransform(at);
}

void PainterCanvas::Flush() {
  DrawMarker();
  FlushPaths();
}

void PainterCanvas::FlushPaths() {
  if (paths_.empty()) return;
  Place();
  for (const OpenPath& open : paths_) {
    const QPen pen = PathPen(open.Color, open.Width, open.Style);
    if (p_.pen() != pen) p_.setPen(pen);
    if (p_.brush().style() != Qt::NoBrush) p_.setBrush(Qt::NoBrush);
    p_.drawPath(open.Path);
  }
  paths_.clear();
}

PainterCanvas::OpenPath& PainterCanvas::PathForPen() {
  for (OpenPath& open : paths_)
    if (open.Color == penColor_ && open.Width == penWidth_ && open.Style == penStyle_) return open;
  paths_.push_back({penColor_, penWidth_, penStyle_, QPainterPath(), QPointF(), QPointF()});
  return paths_.back();
}

void PainterCanvas::MoveTo(int x, int y) {
  if (!(PixelPoint{x, y} == pos_)) moved_ = true;
  pos_ = {x, y};
}

void PainterCanvas::LineTo(int x, int y) {
  const PixelPoint from = pos_;
  pos_ = {x, y};
  // A line to the current position draws nothing, as on the bitmap.
  if (from == pos_) return;
  DrawMarker();
  QPointF a = Centre(from), b = Centre(pos_);
  const bool moved = moved_;
  moved_ = false;
  if (!clip_.isEmpty() && !ClipSegment(QRectF(clip_), a, b)) return;
  OpenPath* open = &PathForPen();
  // After a move elsewhere a line that does not go on from the end of its
  // pen's path starts a new curve: the old one is drawn as it is.
  if (moved && !open->Path.isEmpty() && open->End != Centre(from) &&
      !(open->Start == a && open->End == b)) {
    Flush();
    open = &PathForPen();
  }
  // The same line again (a path mended where a marker was erased) adds nothing.
  if (!open->Path.isEmpty() && open->Start == a && open->End == b) return;
  if (open->Path.isEmpty() || open->End != a) open->Path.moveTo(a);
  open->Path.lineTo(b);
  open->Start = a;
  open->End = b;
}

void PainterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Flush();
  QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  if (!clip_.isEmpty()) box &= clip_;
  if (box.isEmpty()) return;
  Place();
  if (!brushClear_) p_.fillRect(box, ToQColor(brushColor_));
  // The outline covers the outermost pixels of the box, as on the bitmap;
  // only what lies inside the clip shows.
  const double w = penWidth_ < 1 ? 1 : penWidth_;
  const QRectF outline(x1 + w / 2, y1 + w / 2, x2 - x1 - w, y2 - y1 - w);
  const QPointF corners[4] = {outline.topLeft(), outline.topRight(), outline.bottomRight(),
                              outline.bottomLeft()};
  QPainterPath path;
  for (int k = 0; k < 4; ++k) {
    QPointF a = corners[k], b = corners[(k + 1) % 4];
    if (!clip_.isEmpty() && !ClipSegment(QRectF(clip_), a, b)) continue;
    path.moveTo(a);
    path.lineTo(b);
  }
  QPen pen(ToQColor(penColor_), w);
  pen.setCapStyle(Qt::SquareCap);
  p_.setPen(pen);
  p_.setBrush(Qt::NoBrush);
  p_.drawPath(path);
}

void PainterCanvas::TextOut(int x, int y, const std::string& text) {
  if (brushClear_) {
    const Marker m{x, y, text, fontSize_, escapement_, fontColor_};
    if (marker_ && marker_->X == x && marker_->Y == y && marker_->Text == text &&
        marker_->Size == fontSize_ && marker_->Escapement == escapement_) {
      marker_.reset();
      return;
    }
    // The lines so far stay open: if the marker goes again, they go on.
    DrawMarker();
    marker_ = m;
    return;
  }
  Flush();
  DrawText(x, y, text, fontColor_, /*boxed=*/true);
}

void PainterCanvas::DrawMarker() {
  if (!marker_) return;
  const Marker m = *marker_;
  marker_.reset();
  // What was drawn before the marker lies under it.
  FlushPaths();
  const int size = fontSize_, escapement = escapement_;
  fontSize_ = m.Size;
  escapement_ = m.Escapement;
  DrawText(m.X, m.Y, m.Text, m.Color, /*boxed=*/false);
  fontSize_ = size;
  escapement_ = escapement;
}

void PainterCanvas::DrawText(int x, int y, const std::string& text, Colour colour, bool boxed) {
  const QString s = Text(text);
  const QFont font = CanvasFont(fontSize_);
  const QFontMetrics fm(font);
  const QRect box(0, 0, fm.horizontalAdvance(s), fm.height());
  QTransform at;
  at.translate(x, y);
  // Escapement turns counter-clockwise; Qt's angles turn clockwise on screen.
  if (escapement_ != 0) at.rotate(-escapement_ / 10.0);
  const QRect onCanvas = at.mapRect(box);
  if (box.isEmpty() || (!clip_.isEmpty() && !onCanvas.intersects(clip_))) return;
  const QTransform placed = at * QTransform::fromTranslate(origin_.x(), origin_.y());
  if (p_.transform() != placed) p_.setTransform(placed);
  if (boxed) p_.fillRect(box, ToQColor(brushColor_));
  // Blanks only erase: their box is all they leave.
  if (!s.trimmed().isEmpty()) {
    if (p_.font() != font) p_.setFont(font);
    p_.setPen(ToQColor(colour));
    p_.drawText(QPointF(0, fm.ascent()), s);
  }
}

int PainterCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(CanvasFont(fontSize_)).horizontalAdvance(Text(text));
}

int PainterCanvas::TextHeight(const std::string&) {
  return QFontMetrics(CanvasFont(fontSize_)).height();
}

void PainterCanvas::StretchPicture(int x1, int y1, int x2, int y2, const PixelPicture& picture) {
  Flush();
  Place();
  p_.drawImage(QRect(x1, y1, x2 - x1, y2 - y1), ToQImage(picture));
}
