/*
 * Paints the program's picture at any square size on a 72-unit design scaled to fit: dash-dot
 * axes, a 5 by 5 grid of direction dashes, a blue solution curve and a black frame.
 */
#include "app/ui/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

QPixmap MakeQuelmPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(QColor(255, 253, 231));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // s maps the 72-unit design onto size pixels; size 144 gives s = 2.
  const double s = size / 72.0;
  p.scale(s, s);

  p.setPen(QPen(QColor(255, 0, 255), 1, Qt::DashDotLine));
  p.drawLine(QPointF(4, 36), QPointF(68, 36));
  p.drawLine(QPointF(12, 4), QPointF(12, 68));

  // Dashes of the field of x' = x - t, the curve that is the solution
  // through (0, 1) (x = t + 1), and one that bends away from it.
  p.setPen(QPen(QColor(120, 120, 120), 1.2));
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 5; ++j) {
      const double t = -1 + i * 0.9, x = -1.6 + j * 0.8;
      const double slope = x - t;
      // Each dash has the same length whatever its slope: its half-vector (len, slope * len) times
      // 13 is always 0.28 * 13 long.
      const double len = 0.28 / std::sqrt(1 + slope * slope);
      // One unit of t or x is 13 design units; t = -1.3 lands on the vertical axis at 12, x = 0 on
      // the horizontal axis at 36, and x grows upward.
      const QPointF c(12 + (t + 1.3) * 13, 36 - x * 13);
      p.drawLine(c - QPointF(len * 13, -slope * len * 13), c + QPointF(len * 13, -slope * len * 13));
    }
  }
  QPainterPath curve;
  for (int k = 0; k <= 40; ++k) {
    const double t = -0.7 + k * 0.1;
    // x = t + 1 - 0.15 e^t solves x' = x - t, as both sides give 1 - 0.15 e^t.
    const double x = t + 1 - 0.15 * std::exp(t);
    const QPointF q(12 + (t + 1.3) * 13, 36 - x * 13);
    if (k == 0) curve.moveTo(q); else curve.lineTo(q);
  }
  p.setPen(QPen(QColor(0, 0, 255), 2.2));
  p.drawPath(curve);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0.5, 0.5, 71, 71));
  return pm;
}
