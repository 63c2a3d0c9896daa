#include "graph/ui/qtdrawhost.h"

#include <QApplication>
#include <QMessageBox>

void QtDrawHost::ProcessEvents() { QCoreApplication::processEvents(); }

void QtDrawHost::ShowMessage(const std::string& text) {
  QMessageBox::information(window_, QGuiApplication::applicationDisplayName(),
                           QString::fromStdString(text));
}
