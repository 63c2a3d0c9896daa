/*
 * Connects the drawing routines to Qt: pending events run through the event loop, and messages
 * show in a box over window_.
 */
#include "graph/ui/qtdrawhost.h"

#include <QApplication>
#include <QMessageBox>

void QtDrawHost::ProcessEvents() { QCoreApplication::processEvents(); }

void QtDrawHost::ShowMessage(const std::string& text) {
  // Messages break their lines with carriage returns.
  QString lines = QString::fromStdString(text);
  lines.replace('\r', '\n');
  QMessageBox::information(window_, QCoreApplication::applicationName(), lines);
}
