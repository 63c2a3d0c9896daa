#pragma once
// The graph window: the graph, the Draw and Cancel Draw buttons, the draw
// speed, the panels under the graph and the menu with every command. The
// window holds its widgets and wiring; the commands live in their
// subsystems' modules and reach the window through GraphServices.
#include <QMainWindow>
#include <memory>
#include <utility>
#include <vector>

#include "graph/plotgeometry.h"
#include "graph/scene.h"
#include "graph/ui/commandmodule.h"
#include "graph/ui/graphservices.h"

class GraphPage;
class QAction;
class QFrame;
class QLabel;
class QPrinter;
class QPushButton;
class QSlider;
class QStatusBar;
struct Forms;

class TQuelmScrn1 : public QMainWindow, public GraphServices {
  Q_OBJECT
 public:
  explicit TQuelmScrn1(const Forms& forms);
  ~TQuelmScrn1() override;

  // The window side of a mode's defaults: placement, check marks, panels.
  void ApplyDefaults();
  // Shows the window for the current mode, adapting it again if it is already open.
  void ShowForMode();
  // Adapts the window to the mode: caption, menus, labels, a fresh graph.
  void FormShow();
  // Ends a drawing at its next step or segment, as Cancel Draw does.
  void CancelRun();
  bool Running() const { return drawing_; }
  // The modules' rows in menu order, as the menus show them.
  const std::vector<GraphCommand>& Commands() const { return rows_; }

  // GraphServices.
  ProblemState& State() override { return state_; }
  Evaluator& Eval() override;
  GraphSurfaces& Graph() override;
  GraphContext& Context() override;
  QWidget* Window() override { return this; }
  void TakeSnapshots() override;
  void ClearGraph() override;
  void ClearGraphQuietly() override;
  Scene& GraphScene() override { return scene_; }
  void ShowLegend(const std::vector<LegendEntry>& entries) override;
  void ShowMessage(const std::string& text) override;
  bool Drawing() const override { return drawing_; }
  void SetDrawing(bool drawing) override;
  bool Quitting() const override;
  bool Checked(const char* action) const override;
  void FlashCommand(const char* action, int pauseMs) override;
  void ReturnToMainMenu() override;
  void ChooseProblem(char mode, int equationCount,
                     const std::function<void(ProblemState&)>& settle) override;
  void ShowCaptureControls(bool shown) override;
  void ShowEquations() override;
  void ShowTitle() override;
  void ShowHorzLabel() override;
  void ShowParameterLabels(const ParameterLabels& labels) override;
  void RecolourTitle() override;
  void ShowStatus(const std::string& text) override;
  void PressDraw() override;
  void PickNextRightClick(PointPick pick) override { rightClickPick_ = std::move(pick); }
  PointPick TakeRightClickPick() override { return std::exchange(rightClickPick_, {}); }
  QPrinter& Printer() override;
  const DialogAnswers& Answers() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // One command of the table and the action (or menu action) made for it.
  struct Command {
    const GraphCommand* Row;
    QAction* Action;
  };

  void CreateMenus();
  void CreateControls();
  void CreateSpeedPanel();
  void Trigger(const GraphCommand& row);
  void SetCaptionForMode();
  void SetMenuItemsForMode();
  // The check marks of the settings the problem holds now.
  void SetCheckMarks();
  void EnableCommands();
  void SetUpGraphArea();
  void PrepareWindowCanvas();
  // Places the Cancel Draw button, the status bar and the speed panel
  // beside the graph as the page's layout says.
  void PlaceControls(const WindowLayout& l);
  // Both clears: the record, the legend and Previous Equations go with the
  // picture; letEventsRun as GraphSurfaces::ClearGraph takes it.
  void ClearGraph(bool letEventsRun);
  void TrackBar1Change();
  QAction* Action(const char* name) const;

  const Forms& forms_;
  ProblemState& state_;
  // A command waiting for the next right-click on the graph.
  PointPick rightClickPick_;
  bool drawing_ = false;
  // Set while a Draw runs to its end: a second one started meanwhile would
  // run inside it, and this one would show that one's messages once more.
  bool pressingDraw_ = false;
  std::vector<GraphCommand> rows_;
  std::vector<Command> commands_;

  // The graph with its texts around it (see graph/ui/graphpage.h); the
  // window's own controls are its children too.
  GraphPage* Client;
  QPushButton* Draw2Btn;
  QPushButton* DrawBtn;
  QFrame* Panel8;
  QLabel *Label8, *Label9, *Label10;
  QSlider* TrackBar1;
  QLabel* Label2;
  QStatusBar* StatusBar1;
  QLabel* Legend1;  // the status bar's second panel, shown with a legend
  static constexpr int kStatusBarHeight = 24;  // one line; a long legend adds lines
  static constexpr int kLegendMargins = 16;    // the bar's spacing and the window's edge

  // What the graph shows since its last clear.
  Scene scene_;
  // The printer of a window made without the program's (quelm render's),
  // made on first use; it goes with the window, before the application.
  std::unique_ptr<QPrinter> ownPrinter_;
};
