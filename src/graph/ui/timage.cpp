/*
 * Shows a bitmap at the control's top-left corner and turns canvas drawing into throttled partial
 * repaints. The canvas's OnChanged hook feeds Changed, which merges each rectangle into pending_
 * and then either flushes at once or arms a single-shot timer. paintEvent copies only the dirty
 * parts of the picture. Mouse press, move and release are passed on as signals in widget
 * coordinates.
 */
#include "graph/ui/timage.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // The control paints all of itself, so its parent need not repaint
  // underneath each time a segment is drawn.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  // The pointer read-out follows the mouse without a button pressed.
  setMouseTracking(true);
  bitmap_.Canvas().OnChanged = [this](const QRect& r) { Changed(r); };
  repaintTimer_.setSingleShot(true);
  connect(&repaintTimer_, &QTimer::timeout, this, &TImage::FlushChanges);
}

// The first change flushes at once, because sinceRepaint_ is still invalid. A change 5 ms later
// starts the timer for 10 ms. Changes that arrive before it fires only widen pending_, which, as a
// QRect union, becomes the bounding box of them all.
void TImage::Changed(const QRect& r) {
  pending_ |= r;
  if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kFrameMs)
    FlushChanges();
  else if (!repaintTimer_.isActive())
    repaintTimer_.start(static_cast<int>(kFrameMs - sinceRepaint_.elapsed()));
}

void TImage::FlushChanges() {
  repaintTimer_.stop();
  if (!pending_.isEmpty()) update(pending_);
  pending_ = QRect();
  sinceRepaint_.restart();
}

void TImage::DiscardPicture() {
  hasPicture_ = false;
  bitmap_.Assign(QImage());
  update();
}

ImageCanvas& TImage::Canvas() {
  if (!hasPicture_) {
    // The size is read only here, so a later resize leaves the bitmap as it is until
    // DiscardPicture; paintEvent fills the uncovered rest with the window colour.
    bitmap_.SetSize(width(), height());
    bitmap_.Canvas().ResetToDefaults();
    hasPicture_ = true;
    update();
  }
  return bitmap_.Canvas();
}

const QImage& TImage::Picture() const { return hasPicture_ ? bitmap_.Image() : none_; }

void TImage::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QImage& picture = Picture();
  for (const QRect& dirty : event->region()) {
    const QRect shown = dirty & picture.rect();
    if (!shown.isEmpty()) p.drawImage(shown, picture, shown);
    // Whatever the picture does not cover shows the background.
    for (const QRect& r : QRegion(dirty) - QRegion(shown))
      p.fillRect(r, palette().color(QPalette::Window));
  }
}

void TImage::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseDown(event->button(), p.x(), p.y());
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseUp(event->button(), p.x(), p.y());
}
