#pragma once
// Small helpers shared by the forms.
#include <QString>

class QFrame;
class QLabel;
class QWidget;

// Moves a top-level widget to the middle of the screen it is on.
void CentreOnScreen(QWidget* w);
// A child panel without a frame, and a child label, under their object
// names (tests and the layout find them by name).
QFrame* MakePanel(QWidget* parent, const char* name);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text = QString());
// Lets the GUI handle whatever events are pending.
void ProcessMessages();
// The program's name as windows and dialogs show it: both programs, the
// window and quelm's renderer, set it.
void SetApplicationTitle();
