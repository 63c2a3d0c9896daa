#pragma once
// The program's one report of a failure outside it: a file that cannot be
// written, a printer that fails. It says what was being done and the
// system's own reason, and the program goes on.
#include <QString>

#include "base/safefile.h"

class QWidget;

// A modal error box over parent (object name "ErrorBox", the application's
// title as caption): `doing` as its text, `reason` under it.
void ShowPlatformError(QWidget* parent, const QString& doing, const QString& reason);

// A file's fault as the box's reason, in a sentence.
QString FileFaultReason(const FileFault& fault);

// The name as the system's file calls take it.
std::string LocalFileName(const QString& name);
