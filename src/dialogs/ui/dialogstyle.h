#pragma once
// Looks shared by the input dialogs.
class QLineEdit;
class QWidget;

// Cream dialog face.
void MakeCream(QWidget* dialog);
// The edit becomes the active control and selects its whole text on entry.
void FocusWithSelectAll(QLineEdit* edit);
