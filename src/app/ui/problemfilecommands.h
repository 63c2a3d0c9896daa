#pragma once
// Save Problem and Open Problem in the graph window's File menu: a problem's
// settings to a .wqp file and back, and the opening of a file named on the
// command line.
#include <QString>

class GraphServices;

// The dialogs' filter list: problem files first.
QString ProblemFileFilter();

void SaveProblem1Click(GraphServices& g);
void OpenProblem1Click(GraphServices& g);

// Opens the problem file `name`: the mode's defaults, then the file's
// settings; the graph window shows for the mode with every panel and check
// mark that follows them, and the status bar names the file. A file that
// cannot be read goes to the error box, one that is no valid problem file to
// a message box naming its line and reason; either way the problem stays as
// it was. Returns whether the problem was opened.
bool OpenProblemFile(GraphServices& g, const QString& name);
