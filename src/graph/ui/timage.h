#pragma once
// A picture control: shows a bitmap at its top-left corner, unscaled. The
// first use of Canvas() after DiscardPicture() creates a fresh bitmap of the
// control's size with a fresh canvas. Drawing repaints only the changed
// rectangle, and at most once per frame time, so that a curve animated
// segment by segment (up to 10000 of them) stays cheap: changes that come
// sooner are gathered and shown together when the frame time is up.
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "graph/ui/imagecanvas.h"

class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent = nullptr);

  // Drops the picture; the control shows its background until the next Canvas().
  void DiscardPicture();
  bool HasPicture() const { return hasPicture_; }
  // The picture's canvas, creating a fresh white bitmap of the control's size
  // with a fresh canvas state if there is no picture.
  ImageCanvas& Canvas();
  // The same canvas object without creating a picture: it stays the same
  // object for the control's life, so drawing code may keep a reference.
  ImageCanvas& CanvasObject() { return bitmap_.Canvas(); }
  // The picture (a null image when there is none).
  const QImage& Picture() const;
  // Shows the gathered changes now rather than at the end of the frame.
  void FlushChanges();

  // Shortest time between two repaints caused by drawing.
  static constexpr int kFrameMs = 15;

 signals:
  void MouseDown(Qt::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(Qt::MouseButton button, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Changed(const QRect& r);

  TBitmap bitmap_;
  bool hasPicture_ = false;
  QImage none_;
  QRect pending_;
  QElapsedTimer sinceRepaint_;
  QTimer repaintTimer_;
};
