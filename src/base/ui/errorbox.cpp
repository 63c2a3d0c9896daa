#include "base/ui/errorbox.h"

#include <QCoreApplication>
#include <QMessageBox>

void ShowPlatformError(QWidget* parent, const QString& doing, const QString& reason) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), doing,
                  QMessageBox::Ok, parent);
  box.setObjectName("ErrorBox");
  box.setInformativeText(reason.isEmpty() ? QStringLiteral("No reason was given.") : reason);
  box.exec();
}
