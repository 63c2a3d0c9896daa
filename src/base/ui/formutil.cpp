/*
 * Qt helpers the forms share: centring, event pumping, the program's name, and named child panels
 * and labels.
 */
#include "base/ui/formutil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // Before a window is first shown its frame may be smaller than its size, so the larger is used;
  // an 800-wide window on a 1920-wide screen lands at x 560.
  const QSize size = w->frameGeometry().size().expandedTo(w->size());
  w->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void ProcessMessages() { QCoreApplication::processEvents(); }

void SetApplicationTitle() { QCoreApplication::setApplicationName("WQuelm"); }

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(name);
  p->setFrameShape(QFrame::NoFrame);
  return p;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}
