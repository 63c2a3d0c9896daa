/*
 * Carries out the Y(t) and Z(t) menu commands against the graph window's services and the shared
 * dialogs. Both draw commands refuse unless t is the horizontal axis. They keep the picture as a
 * scene item only when it reached a usable end, take snapshots, and show their messages only while
 * the program is not quitting. Y is edited in the shared one-line dialog; the previous functions
 * dialog and the Z editor are windows made on first use.
 */
#include "auxfuncs/ui/auxcommands.h"

#include <memory>
#include <optional>

#include "auxfuncs/auxitems.h"
#include "auxfuncs/ui/tfuncdlg.h"
#include "auxfuncs/ui/tzform.h"
#include "auxfuncs/yfunction.h"
#include "auxfuncs/zfunction.h"
#include "base/problemstate.h"
#include "dialogs/ui/problemdialogs.h"
#include "dialogs/ui/tchange1dlg.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "solver/solverun.h"

namespace {

// The Y(t) editor's place and sizes.
constexpr QPoint kYEditorTopLeft{74, 321};
constexpr int kYEditorWidth = 321;
constexpr int kYEditWidth = 273;

}  // namespace

void EditYFunction(GraphServices& g, ProblemDialogs& d, const QString& prompt) {
  ProblemState& s = g.State();
  // The text from before the edit lets AcceptYText tell whether the confirmed text differs. On
  // Cancel, YText is untouched and YTextChanged stays false.
  const std::string before = s.YText.str();
  s.YTextChanged = false;
  const std::optional<QString> text =
      d.Change1Dlg->Ask({"Function Editor", prompt, "Y=", QString::fromStdString(before),
                         kYEditorTopLeft, kYEditorWidth, kYEditWidth});
  if (text) AcceptYText(s, before, text->toStdString());
}

void Func1Click(GraphServices& g, ProblemDialogs& d) {
  EditYFunction(g, d, "Edit your function of t");
}

void DrawYClick(GraphServices& g, ProblemDialogs& d) {
  ProblemState& s = g.State();
  if (s.HorzVar != 0) {
    g.ShowMessage(kHorizontalAxisMustBeT);
    return;
  }
  s.HasDrawn = true;
  // The item copies the state before the drawing runs, so it keeps the formula, colour and domain
  // this drawing used.
  const auto item = std::make_shared<YFunctionItem>(s);
  g.SetDrawing(true);
  const YDrawEnd end = DrawYFunction(g.Context(), g.Eval());
  // Only a finished or step-limited drawing enters the scene; a cancelled, undefined or failed one
  // is not kept.
  if (end == YDrawEnd::Finished || end == YDrawEnd::TooManySteps) g.GraphScene().Add(item);
  // The history is updated whatever the end; RecordYHistory itself keeps a changed text out of the
  // history if it had an evaluation error.
  RecordYHistory(s);
  g.SetDrawing(false);
  g.TakeSnapshots();
  if (end == YDrawEnd::TooManySteps && !g.Quitting()) g.ShowMessage(kStoreFullMessage);
  // An evaluation error reopens the editor with an error prompt, so the formula can be corrected
  // at once.
  if (s.EvalFailed && !g.Quitting()) EditYFunction(g, d, "ERROR...Check your Function");
}

void PreviousFunctions1Click(GraphServices& g, const MadeOnUse<TFuncDlg>& dlg) {
  ProblemState& s = g.State();
  g.TakeSnapshots();
  s.PrevFuncChoice = 1;
  // Outside modes '1' to '3', the buttons keep their old text and RecallPreviousFunction recalls
  // no record.
  const bool hasHistory = s.ProblemMode >= '1' && s.ProblemMode <= '3';
  const std::optional<int> choice = dlg->Ask(s.YHistory, hasHistory);
  // On Cancel, PrevFuncChoice stays 1, and ok is false, so nothing is recalled.
  if (choice) s.PrevFuncChoice = *choice;
  RecallPreviousFunction(s, choice.has_value());
}

void EditZClick(GraphServices& g, const MadeOnUse<TZForm>& form) {
  g.TakeSnapshots();
  form->ShowZEditor();
}

void DrawZClick(GraphServices& g) {
  ProblemState& s = g.State();
  if (s.HorzVar != 0) {
    g.ShowMessage(kHorizontalAxisMustBeT);
    return;
  }
  s.GraphDrawn = true;
  s.ContinueDrawing = true;
  g.SetDrawing(true);
  g.TakeSnapshots();
  const auto item = std::make_shared<ZFunctionItem>(s);
  const ZDrawEnd end = DrawZFunction(g.Context(), g.Eval());
  if (end == ZDrawEnd::Finished || end == ZDrawEnd::TooManySamples) g.GraphScene().Add(item);
  g.SetDrawing(false);
  g.TakeSnapshots();
  // While quitting, neither message is shown, so no dialog opens as the program ends.
  if (g.Quitting()) return;
  if (end == ZDrawEnd::PieceFailed) g.ShowMessage(kZPieceErrorMessage);
  if (end == ZDrawEnd::TooManySamples) g.ShowMessage(kZTooManyMessage);
}
