#pragma once
// Looks shared by the input dialogs.
class QDialog;
class QFrame;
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
