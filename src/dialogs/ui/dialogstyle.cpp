#include "dialogs/ui/dialogstyle.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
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

void AddOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
  ok = new QPushButton("OK", dialog);
  ok->setObjectName("OKBtn");
  ok->setDefault(true);
  cancel = new QPushButton("Cancel", dialog);
  cancel->setObjectName("CancelBtn");
  cancel->setAutoDefault(false);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QFrame* AddBevel(QWidget* dialog) {
  auto* bevel = new QFrame(dialog);
  bevel->setObjectName("Bevel1");
  bevel->setFrameShape(QFrame::Box);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}
