#include "dialogs/ui/dialogstyle.h"

#include <QLineEdit>
#include <QWidget>

void MakeCream(QWidget* dialog) {
  dialog->setAutoFillBackground(true);
  QPalette pal = dialog->palette();
  pal.setColor(QPalette::Window, QColor(255, 251, 240));
  dialog->setPalette(pal);
}

void FocusWithSelectAll(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}
