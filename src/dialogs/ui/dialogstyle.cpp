/*
 * Builds the pieces the input dialogs share: the face colour, focus on entry, the OK/Cancel pair,
 * the sunken frame, and the five label and edit rows. The equations and initial conditions dialogs
 * create those rows once with AddRows, then show or hide them on each use with ShowRows.
 */
#include "dialogs/ui/dialogstyle.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

void MakeCream(QWidget* dialog) {
  // Without auto-fill, the Window colour set below is not painted behind the children.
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
  // Default makes Enter accept; Cancel never becomes the default when it takes focus, so Enter
  // still goes to OK.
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

void AddRows(QWidget* dialog, const char* captionFormat, const QRect& firstLabel,
             const QRect& firstEdit, int pitch, QLabel* (&labels)[6], QLineEdit* (&edits)[6]) {
  labels[0] = nullptr;
  edits[0] = nullptr;
  for (int k = 1; k <= 5; ++k) {
    // Example: a pitch of 30 puts row 3 sixty pixels below row 1.
    const int down = (k - 1) * pitch;
    labels[k] = new QLabel(QString(captionFormat).arg(k), dialog);
    // Named k+1 because Label1 is left for the dialog's heading.
    labels[k]->setObjectName(QString("Label%1").arg(k + 1));
    labels[k]->setGeometry(firstLabel.translated(0, down));
    edits[k] = new QLineEdit(dialog);
    edits[k]->setObjectName(QString("Edit%1").arg(k));
    edits[k]->setGeometry(firstEdit.translated(0, down));
  }
}

void ShowRows(QLabel* const (&labels)[6], QLineEdit* const (&edits)[6], int rows) {
  // Rows above 5 show all five; indexes 1 .. 5 must hold the widgets AddRows made.
  if (rows <= 0) return;
  for (int k = 1; k <= 5; ++k) {
    labels[k]->setVisible(k <= rows);
    edits[k]->setVisible(k <= rows);
  }
}
