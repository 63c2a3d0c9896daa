#pragma once
// Open Data in the File menu and Fit Parameters in the Edit menu of modes
// 1 - 3: measured data opened into the problem and drawn beside its
// solutions, and the problem's parameters and initial values fitted to it.
#include <QString>
#include <functional>
#include <vector>

#include "fit/paramfit.h"
#include "fit/ui/tfitdlg.h"

class GraphServices;
class TFitResult;

// Draws the scene again after the problem changed (the phase plane's redraw).
using RedrawScene = std::function<void()>;

// The open dialog's filter list: text tables first.
QString DataFileFilter();

void OpenData1Click(GraphServices& g, const RedrawScene& redraw);

// Opens the data table `name` into the problem and redraws the graph with
// its markers; the status bar names the file and its rows. A file that
// cannot be read (a pipe or a device included) goes to the error box, one
// that is no table to a message box naming its line and reason; either
// way the problem keeps the data it had. Returns whether it was opened.
bool OpenDataFile(GraphServices& g, const QString& name, const RedrawScene& redraw);

// Fits the unknowns to the problem's data as a drawing does its work: the
// window stays responsive, the status bar tells the iterations and Cancel
// Draw stops it (the result then says it was cancelled).
FitResult RunFit(GraphServices& g, const std::vector<FitUnknown>& unknowns);

// The estimates into the problem (parameters with their panel, initial
// values); the runs drawn before go, the rest of the graph is drawn again
// and the Draw button's run shows the fitted solution.
void ApplyFitResult(GraphServices& g, const std::vector<FitUnknown>& unknowns,
                    const FitResult& result, const RedrawScene& redraw);


// The whole command: refused without data, then the dialog (with the
// choice kept in `last` from its last use), the fit and its result window.
// Refusals (no data, a field that cannot be taken, more unknowns than data
// values, a model that cannot be fitted) go to the window's message box.
void FitParams1Click(GraphServices& g, TFitDlg& dlg, TFitResult& result, FitDialogFields& last,
                     const RedrawScene& redraw);
