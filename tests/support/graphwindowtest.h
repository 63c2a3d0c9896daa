#pragma once
// Helpers for tests in the real graph window: opening it for a mode from
// the main menu, and counting a colour in its pictures.
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QSlider>
#include <QtTest>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/valuetypes.h"
#include "graph/ui/imagecanvas.h"
#include "support/guitest.h"

namespace guitest {

// The graph window of mode (count equations in mode '3') once it is exposed,
// events run; nullptr when it never shows. fast sets the speed slider to no
// draw delay.
inline TQuelmScrn1* OpenGraphWindow(QuelmApp& app, char mode, int count = 3, bool fast = false) {
  app.Main()->show();
  Choose(app, mode, count);
  TQuelmScrn1* w = app.QuelmScrn1();
  if (!QTest::qWaitForWindowExposed(w)) return nullptr;
  if (fast) Child<QSlider>(w, "TrackBar1")->setValue(3);
  QCoreApplication::processEvents();
  return w;
}

// The pixels of colour c in img, within area (the whole image by default).
inline int CountColour(const QImage& img, Colour c, QRect area = QRect()) {
  area = area.isNull() ? img.rect() : (area & img.rect());
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += FromQColor(img.pixelColor(x, y)) == c;
  return n;
}

}  // namespace guitest
