#pragma once
// Looks shared by the input dialogs.
#include <QRect>

class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Cream dialog face.
void MakeCream(QWidget* dialog);
// The edit becomes the active control and selects its whole text on entry.
void FocusWithSelectAll(QLineEdit* edit);
// The OK button (the default; accepts) and the Cancel button (rejects)
// that close every dialog, named OKBtn and CancelBtn; the caller places them.
void AddOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);
// The sunken frame Bevel1 around a dialog's rows; the caller places it.
QFrame* AddBevel(QWidget* dialog);

// The rows k = 1 .. 5 of a dialog: label Label(k+1) with the caption
// captionFormat (%1 is k) beside edit Edit(k), pitch pixels apart from the
// first label and edit rectangles. Index 0 stays null.
void AddRows(QWidget* dialog, const char* captionFormat, const QRect& firstLabel,
             const QRect& firstEdit, int pitch, QLabel* (&labels)[6], QLineEdit* (&edits)[6]);
// Shows rows 1 .. rows and hides the others; rows <= 0 leaves them as they are.
void ShowRows(QLabel* const (&labels)[6], QLineEdit* const (&edits)[6], int rows);
