#pragma once
// The Y(t) and Z(t) commands of the graph window.
#include <QString>

#include "base/ui/madeonuse.h"

class GraphServices;
class ProblemDialogs;
class TFuncDlg;
class TZForm;

// The Y(t) editor on the shared one-line dialog, with the given prompt.
void EditYFunction(GraphServices& g, ProblemDialogs& d, const QString& prompt);
void Func1Click(GraphServices& g, ProblemDialogs& d);
// Draws Y(t) as a cancellable drawing, keeps the history, takes the
// snapshots; a formula with an error opens the editor again.
void DrawYClick(GraphServices& g, ProblemDialogs& d);
void PreviousFunctions1Click(GraphServices& g, const MadeOnUse<TFuncDlg>& dlg);

void EditZClick(GraphServices& g, const MadeOnUse<TZForm>& form);
// Draws Z(t) over whole periods as a cancellable drawing, then the snapshots.
void DrawZClick(GraphServices& g);
