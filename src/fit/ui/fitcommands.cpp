/*
 * Backs the Open Data and Fit Parameters commands. A data file is read with a size limit and
 * parsed into a table; only after a successful parse does the table replace the problem's data,
 * and a marker item is added to the scene. A fit reads the dialog's fields into unknowns, refuses
 * more unknowns than data values, and runs FitProblem with the pacer as its poll so the window
 * keeps responding. The estimates reach the problem only when the result window confirms them; the
 * old runs are then dropped and the graph is drawn again.
 */
#include "fit/ui/fitcommands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>
#include <cmath>
#include <memory>

#include "base/problemstate.h"
#include "base/ui/errorbox.h"
#include "dialogs/inputrules.h"
#include "fit/ui/tfitdlg.h"
#include "fit/ui/tfitresult.h"
#include "formula/evaluator.h"
#include "graph/datamarks.h"
#include "graph/pacer.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "problem/datafile.h"

namespace {

// Messages name the file by its absolute path, not by the name as typed.
QString Native(const QString& name) { return QFileInfo(name).absoluteFilePath(); }

void ShowTableFault(QWidget* parent, const QString& name, const ProblemFileError& error) {
  QMessageBox box(QMessageBox::Warning, "Open Data", "This is no data table that WQuelm can read.",
                  QMessageBox::Ok, parent);
  box.setObjectName("DataFileBox");
  box.setInformativeText(
      QString::fromStdString(ProblemFileMessage(Native(name).toStdString(), error)));
  box.exec();
}

// Six significant digits for the status bar: 3.14159265 shows as 3.14159.
std::string Figure(double v) { return QString::number(v, 'g', 6).toStdString(); }

// The data values of the problem's variables: those a fit compares.
int CellsOfProblem(const ProblemState& s) {
  // Counts the non-NaN values in each present column from 1 up to EquationCount (at most 5), as
  // the fit's model does, so a fit that would be refused for too few cells is refused before it
  // starts.
  int n = 0;
  for (int k = 1; k <= s.EquationCount && k <= 5; ++k)
    if (s.Data.Has[k])
      for (double v : s.Data.X[k]) n += !std::isnan(v);
  return n;
}

}  // namespace

QString DataFileFilter() {
  return "Data tables (*.csv *.txt *.dat *.tsv);;All files (*)";
}

void OpenData1Click(GraphServices& g, const RedrawScene& redraw) {
  const auto& answer = g.Answers().OpenDataName;
  const QString name = answer ? answer(g.Window())
                              : QFileDialog::getOpenFileName(g.Window(), "Open Data", QString(),
                                                             DataFileFilter());
  if (!name.isEmpty()) OpenDataFile(g, name, redraw);
}

bool OpenDataFile(GraphServices& g, const QString& name, const RedrawScene& redraw) {
  std::string bytes;
  // One byte more than a table may have tells a larger file apart; never
  // waiting on a pipe or a device.
  if (const FileFault fault = ReadFileLimited(LocalFileName(name), kDataFileMaxBytes, bytes)) {
    ShowPlatformError(g.Window(), "Could not open the data file " + Native(name) + ".",
                      FileFaultReason(fault));
    return false;
  }
  ProblemFileError error;
  // On failure s.Data is left untouched, because it is replaced only after the parse succeeds.
  std::optional<DataTable> table = ReadDataTable(bytes, error);
  if (!table) {
    ShowTableFault(g.Window(), name, error);
    return false;
  }
  ProblemState& s = g.State();
  s.Data = std::move(*table);
  // In the scene before the redraw, so that the redraw keeps it.
  g.GraphScene().Add(std::make_shared<DataMarksItem>());
  redraw();
  g.ShowStatus(QFileInfo(name).fileName().toStdString() + ": " + std::to_string(s.Data.Rows()) +
               " rows, " + std::to_string(s.Data.Cells()) + " values");
  return true;
}

FitResult RunFit(GraphServices& g, const std::vector<FitUnknown>& unknowns) {
  ProblemState& s = g.State();
  // The fit compares this copy, so its data stay fixed while the pacer lets the window run.
  const DataTable data = s.Data;
  g.SetDrawing(true);
  // ContinueDrawing stays set for the whole fit and is cleared only after the poll's scope has
  // ended.
  s.ContinueDrawing = true;
  Pacer pacer(s, g.Context().Host);
  FitResult result;
  {
    const ScopedWorkPoll poll(&pacer);
    // The progress callback reports each iteration's residual RMS in the status bar.
    result = FitProblem(s, data, unknowns, &pacer, [&g](const FitProgress& p) {
      g.ShowStatus("Fitting: iteration " + std::to_string(p.Iteration) + ", residual RMS " +
                   Figure(p.Rms));
    });
  }
  s.ContinueDrawing = false;
  g.SetDrawing(false);
  return result;
}

void ApplyFitResult(GraphServices& g, const std::vector<FitUnknown>& unknowns,
                    const FitResult& result, const RedrawScene& redraw) {
  ProblemState& s = g.State();
  ApplyFit(unknowns, result, s);
  // The parameter labels are refreshed only when at least one parameter is set.
  if (AnyParamSet(s.ParamVals)) g.ShowParameterLabels(ParamLabelsFromZero(s.ParamVals));
  // A run keeps the start it was drawn from: redrawn, the old runs would
  // stand beside the fitted one as if they fitted too.
  Scene kept;
  // Every item except runs is kept, so the data markers and other items survive the redraw.
  for (const SceneItemPtr& item : g.GraphScene().Items())
    if (item->Kind() != SceneKind::Run) kept.Add(item);
  g.GraphScene() = kept;
  redraw();
  // PressDraw draws a run from the fitted start.
  g.PressDraw();
}

void FitParams1Click(GraphServices& g, TFitDlg& dlg, TFitResult& resultDlg, FitDialogFields& last,
                     const RedrawScene& redraw) {
  ProblemState& s = g.State();
  if (s.Data.Empty()) {
    g.ShowMessage("There is no data to fit to: open a table of measured data first (File, Open Data).");
    return;
  }
  const std::optional<FitDialogFields> fields = dlg.Ask(FitFieldsFor(s, last), s.EquationCount);
  // Cancel leaves `last` as it was; only a confirmed dialog replaces it.
  if (!fields) return;
  last = *fields;
  std::string refusal;
  const std::optional<std::vector<FitUnknown>> unknowns = ReadFitFields(*fields, s, g.Eval(), refusal);
  if (!unknowns) {
    g.ShowMessage(refusal);
    return;
  }
  const int cells = CellsOfProblem(s);
  if (static_cast<int>(unknowns->size()) > cells) {
    g.ShowMessage(std::to_string(unknowns->size()) + " unknowns cannot be fitted to " +
                  std::to_string(cells) + (cells == 1 ? " data value" : " data values") +
                  ": choose at most as many unknowns as there are values.");
    return;
  }
  const FitResult result = RunFit(g, *unknowns);
  if (result.Cancelled) {
    g.ShowStatus("Fit cancelled");
    return;
  }
  if (!result.Ok) {
    g.ShowStatus("Fit failed");
    g.ShowMessage("The fit could not be made: " + result.Reason + ".");
    return;
  }
  // Short enough for the status bar; the result window tells the rest.
  g.ShowStatus("Fitted: RMS " + Figure(result.Rms));
  // The result window decides whether the estimates go into the problem; declining leaves the
  // problem unchanged.
  if (resultDlg.Show(*unknowns, result)) ApplyFitResult(g, *unknowns, result, redraw);
}
