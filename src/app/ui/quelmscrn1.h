#pragma once
// The graph window: the graph, the Draw and Cancel Draw buttons, the draw
// speed, the panels under the graph and the menu with every command.
#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QStatusBar;
struct Forms;
struct ProblemState;

class TQuelmScrn1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQuelmScrn1(const Forms& forms);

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
  void CreateMenus();
  void CreateControls();
  void SetCaptionForMode();
  void SetMenuItemsForMode();
  void ClearLabels();

  const Forms& forms_;
  ProblemState& state_;
};
