#pragma once
// What every command of the graph window reaches: the problem, the graph
// with its canvases and snapshots, the run guard, messages and the window's
// own panels. The graph window implements it; each subsystem's commands
// take it and nothing else of the window. The dialogs and forms a command
// opens come from its module.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/inputrules.h"
#include "graph/legend.h"
#include "graph/ui/dialoganswers.h"

class Scene;
class Evaluator;
class GraphSurfaces;
class QPrinter;
class QWidget;
struct GraphContext;
struct ProblemState;

class GraphServices {
 public:
  virtual ~GraphServices() = default;

  virtual ProblemState& State() = 0;
  virtual Evaluator& Eval() = 0;
  virtual GraphSurfaces& Graph() = 0;
  virtual GraphContext& Context() = 0;
  virtual QWidget* Window() = 0;

  // Off-screen copies of the graph and the window as shown.
  virtual void TakeSnapshots() = 0;
  // A blank graph with fresh axes; the panels keep their texts. Empties
  // the scene and removes the legend.
  virtual void ClearGraph() = 0;
  // As ClearGraph, but no events run before the caller draws the picture
  // anew, so the blank graph never shows.
  virtual void ClearGraphQuietly() = 0;
  // What the graph shows since its last clear, for drawing it again: every
  // drawing command appends its item.
  virtual Scene& GraphScene() = 0;
  // A legend in the status bar beside the pointer read-out; an empty list
  // removes it.
  virtual void ShowLegend(const std::vector<LegendEntry>& entries) = 0;
  // The graph window's message box; lines break at carriage returns.
  virtual void ShowMessage(const std::string& text) = 0;

  // The run guard: while a drawing runs, Cancel Draw shows and every
  // command that draws or changes the problem waits.
  virtual bool Drawing() const = 0;
  virtual void SetDrawing(bool drawing) = 0;
  // The program is ending: a drawing that stops now shows no more dialogs.
  virtual bool Quitting() const = 0;
  // The check mark of a checkable command, by its action's object name.
  virtual bool Checked(const char* action) const = 0;
  // Hides a command's menu item and shows it again after pauseMs, which
  // makes the menu bar draw its items anew.
  virtual void FlashCommand(const char* action, int pauseMs) = 0;
  // Back to the main menu (the window hides).
  virtual void ReturnToMainMenu() = 0;
  // A problem chosen other than in the main menu (opened from a file): as a
  // mode choice, the mode's defaults with the window's placement, check
  // marks and panels; then `settle` writes the problem's settings; then the
  // window shows for the mode with the check marks of the settings.
  virtual void ChooseProblem(char mode, int equationCount,
                             const std::function<void(ProblemState&)>& settle) = 0;
  // false hides the Draw button, the speed panel, Cancel Draw and the
  // status bar, so that a capture of the window leaves them out; true
  // shows the first, second and last again.
  virtual void ShowCaptureControls(bool shown) = 0;

  // The program's one printer, which the graph and the listings print on.
  virtual QPrinter& Printer() = 0;
  // What stands in for the file and printer dialogs; empty entries show them.
  virtual const DialogAnswers& Answers() const = 0;

  // The window's panels under and beside the graph.
  virtual void ShowEquations() = 0;
  virtual void ShowTitle() = 0;
  virtual void ShowHorzLabel() = 0;
  virtual void ShowParameterLabels(const ParameterLabels& labels) = 0;
  // The title panel in FontColor with TitleText; its size stays.
  virtual void RecolourTitle() = 0;
  // The status bar's first panel.
  virtual void ShowStatus(const std::string& text) = 0;
  // A command that asks for a point: the next right-click on the graph
  // hands pick the world point where the button is released, instead of
  // starting a run from it. An empty pick gives right-clicks back to runs.
  using PointPick = std::function<void(double h, double v)>;
  virtual void PickNextRightClick(PointPick pick) = 0;
  // The pick waiting for a right-click, taken away; empty when none waits.
  virtual PointPick TakeRightClickPick() = 0;
  // A run exactly as the Draw button starts it; returns when it has ended.
  // Pressed again before then (a double click lands while the first Draw
  // shows its snapshots and messages), it does nothing.
  virtual void PressDraw() = 0;
};
