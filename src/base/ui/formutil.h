#pragma once
// Small helpers shared by the forms.
class QWidget;

// Moves a top-level widget to the middle of the screen it is on.
void CentreOnScreen(QWidget* w);
// Lets the GUI handle whatever events are pending.
void ProcessMessages();
// The program's name as windows and dialogs show it: both programs, the
// window and quelm's renderer, set it.
void SetApplicationTitle();
