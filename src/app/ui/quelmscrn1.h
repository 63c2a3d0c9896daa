#pragma once
// The graph window: the graph, the Draw and Cancel Draw buttons, the draw
// speed, the panels under the graph and the menu with every command.
#include <QMainWindow>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QStatusBar;
class GraphSurfaces;
struct ParameterStrip;
struct Forms;
struct ProblemState;

class TQuelmScrn1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQuelmScrn1(const Forms& forms);
  ~TQuelmScrn1() override;

  // The window side of a mode's defaults: placement, check marks, panels.
  void ApplyDefaults();
  // Shows the window for the current mode, adapting it again if it is already open.
  void ShowForMode();

  // Menus and commands.
  QMenu *File1, *SaveGraph1, *Edit1, *Axes1, *Zt1, *Function1, *Blink1;
  QAction *ListSolutionvalues1, *PreviousEquations1, *OpenGraph1, *IncludeAxisLabels1,
      *SaveInsideRectangle, *PrintGraph1, *PrinterSetUp1, *Exit1;
  QAction *CopyGraph1, *PasteGraph1, *Parameters1, *Domain1, *Stepsize1, *Colors1, *Backward1,
      *GraphTitle, *ClearScreen1;
  QAction *Equation1, *Initial1, *ChangeAxes1, *DrawAxes1, *LabelAxes1, *DirectionField1,
      *View3D1, *Samples1, *Settings1;
  QAction *DrawZ, *EditZ, *DrawY, *Func1, *ListFunctionValues1, *PreviousFunctions1;
  QAction *PSpeed, *BlinkingOn1, *Calc1, *Vert1, *MathSite1, *QuelmHelp1;

  // Controls.
  QWidget* Client;
  QPushButton* Draw2Btn;
  QPushButton* DrawBtn;
  QFrame* Panel1;
  QLabel* Label1;
  QFrame* Panel3;
  QLabel* Label3;
  QLabel* Panel2;
  QLabel* Panel9;
  QFrame* Panel10;
  QLabel *Label12, *Label13, *Label14, *Label15, *Label16, *Label17;
  QFrame* Panel8;
  QLabel *Label8, *Label9, *Label10;
  QSlider* TrackBar1;
  QLabel* Label2;
  QStatusBar* StatusBar1;

  // Graph surfaces: Image1 (the graph image), Image2 (the label strip), the
  // window canvas with the frame scale (painted with the client), and the
  // off-screen copies; see graph/ui/graphsurfaces.h.
  std::unique_ptr<GraphSurfaces> Graph;
  // Curve primitives on Image1, in world coordinates (DrawLinePx: image pixels).
  void PlotMoveTo(double h, double v);
  void PlotLineTo(double h, double v);
  void DrawLinePx(int x1, int y1, int x2, int y2);
  void SetUpGraphArea();
  void ClearGraph();
  void TakeSnapshots();
  void PrepareWindowCanvas();
  void DrawFrameScale();
  // Places the title, label, equation and parameter panels, the Cancel Draw
  // button, the status bar and the speed panel around the graph rectangle.
  void PlaceGraphControls();
  // Panel10 with Label12 .. Label17, as the parameters dialog writes it.
  ParameterStrip ParamStrip() const;
  void ClearScreen1Click();
  void ClearQuelmScrn1Click();
  void DrawAxes1Click();
  void LabelAxes1Click();
  void GraphTitle1Click();
  void Parameters1Click();
  void Domain1Click();
  void Stepsize1Click();

  // Run: the Draw button's solve-and-draw and what belongs to it.
  void Draw2BtnClick();
  void DrawBtnClick();
  void Equation1Click();
  void Initial1Click();
  // "X1' = ..." (and "X2' = ..." beyond mode '1') under the graph.
  void ShowEquations();
  // True while a run draws; the commands that could disturb it are off meanwhile.
  bool Running() const { return running_; }
  // Ends a run at its next segment, as Cancel Draw does.
  void CancelRun();
  // A message box of the graph window; three-line messages come with \r breaks.
  void ShowMessage(const QString& text);

  // Handlers.
  void FormShow();
  void Exit1Click();
  void TrackBar1Change();
  void Backward1Click();
  void BlinkingOn1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Connects a command; commands wait while a run draws.
  void On(QAction* action, void (TQuelmScrn1::*handler)());
  void CreateMenus();
  void CreateControls();
  void SetCaptionForMode();
  void SetMenuItemsForMode();
  void ClearLabels();

  void SetRunning(bool running);

  const Forms& forms_;
  ProblemState& state_;
  bool running_ = false;
};
