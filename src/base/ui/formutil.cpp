#include "base/ui/formutil.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* w) {
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = w->frameGeometry().size().expandedTo(w->size());
  w->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void ProcessMessages() { QCoreApplication::processEvents(); }

void SetApplicationTitle() { QCoreApplication::setApplicationName("WQuelm"); }
