/*
 * Reports failures in a modal error box, with file faults put into sentences and names converted
 * for the system's file calls.
 */
#include "base/ui/errorbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>

void ShowPlatformError(QWidget* parent, const QString& doing, const QString& reason) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), doing,
                  QMessageBox::Ok, parent);
  box.setObjectName("ErrorBox");
  // An empty reason gets a fixed sentence so that the box never shows nothing under its text.
  box.setInformativeText(reason.isEmpty() ? QStringLiteral("No reason was given.") : reason);
  box.exec();
}

QString FileFaultReason(const FileFault& fault) {
  switch (fault.What) {
    case FileFault::Kind::Missing: return QStringLiteral("File does not exist.");
    case FileFault::Kind::NotRegular: return QStringLiteral("It is not a regular file.");
    case FileFault::Kind::WouldWait:
      return QStringLiteral("It has no data to give without waiting.");
    case FileFault::Kind::None:
    // None and System go to FileFaultText, whose system text is decoded in the local encoding.
    case FileFault::Kind::System: break;
  }
  return QString::fromLocal8Bit(FileFaultText(fault));
}

std::string LocalFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }
