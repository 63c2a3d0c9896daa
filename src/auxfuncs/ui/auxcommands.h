#pragma once
// The Y(t) and Z(t) commands of the graph window.
#include <QString>

class GraphServices;

// The Y(t) editor on the shared one-line dialog, with the given prompt.
void EditYFunction(GraphServices& g, const QString& prompt);
void Func1Click(GraphServices& g);
// Draws Y(t) as a cancellable drawing, keeps the history, takes the
// snapshots; a formula with an error opens the editor again.
void DrawYClick(GraphServices& g);
void PreviousFunctions1Click(GraphServices& g);

void EditZClick(GraphServices& g);
// Draws Z(t) over whole periods as a cancellable drawing, then the snapshots.
void DrawZClick(GraphServices& g);
