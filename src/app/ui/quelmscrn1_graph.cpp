// The graph window's drawing: its surfaces, the curve primitives, the
// layout around the graph, and the commands for axes, title, labels,
// clearing, domain, step size and parameters.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>

#include "base/problemstate.h"
#include "app/ui/forms.h"
#include "app/ui/formutil.h"
#include "app/ui/quelmscrn1.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "dialogs/ui/tparamdlg.h"
#include "graph/axes.h"
#include "graph/plot.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/timage.h"

void TQuelmScrn1::PlotMoveTo(double h, double v) { ::PlotMoveTo(Graph->Context(), h, v); }

void TQuelmScrn1::PlotLineTo(double h, double v) { ::PlotLineTo(Graph->Context(), h, v); }

void TQuelmScrn1::DrawLinePx(int x1, int y1, int x2, int y2) {
  ::DrawLinePx(Graph->Context(), x1, y1, x2, y2);
}

void TQuelmScrn1::SetUpGraphArea() {
  // During creation (FormCreate) the other windows do not exist yet: no events then.
  Graph->SetUpGraphArea(width(), height(), menuBar()->sizeHint().height(), isVisible());
}

void TQuelmScrn1::PrepareWindowCanvas() { Graph->PrepareWindowCanvas(); }

void TQuelmScrn1::ClearGraph() {
  PreviousEquations1->setVisible(false);
  // PlaceGraphControls is handed to the surfaces' ClearGraph as a callback, so the panels move to
  // whatever layout that clear produces.
  Graph->ClearGraph([this] { PlaceGraphControls(); });
}

void TQuelmScrn1::TakeSnapshots() { Graph->TakeSnapshots(height()); }

void TQuelmScrn1::DrawFrameScale() { ::DrawFrameScale(Graph->Context()); }

void TQuelmScrn1::PlaceGraphControls() {
  ImageCanvas& w = Graph->WindowCanvas();
  // The layout depends on the graph geometry, the window height, the height of an M in the canvas
  // font, the Cancel Draw button's height and the width of kStatusSizingText, so it is recomputed
  // on each clear.
  const WindowLayout l = ComputeWindowLayout(Graph->Geometry, height(), w.TextHeight("M"),
                                             DrawBtn->height(), w.TextWidth(kStatusSizingText));
  // Panel2 keeps its own height, and Panel1 and Panel3 keep their x; only the values the layout
  // derives change.
  Panel2->setGeometry(l.Panel2.Left, l.Panel2.Top, l.Panel2.Width, Panel2->height());
  Panel9->setGeometry(l.Panel9.Left, l.Panel9.Top, l.Panel9.Width, l.Panel9.Height);
  Panel1->move(Panel1->x(), l.Panel1Top);
  Label1->resize(Label1->width(), l.Label1Height);
  Panel3->move(Panel3->x(), l.Panel3Top);
  Label3->resize(Label3->width(), l.Label3Height);
  Panel10->setGeometry(Panel10->x(), l.Panel10Top, Panel10->width(), l.Panel10Height);
  DrawBtn->move(l.DrawBtnLeft, l.DrawBtnTop);
  StatusBar1->setGeometry(l.StatusBarLeft, l.StatusBarTop, l.StatusBarWidth,
                          StatusBar1->height());
  Panel8->move(l.Panel8Left, l.Panel8Top);
}

ParameterStrip TQuelmScrn1::ParamStrip() const {
  // Slot 0 is null so that Label12 sits at index 1 and the strip's labels are indexed from 1.
  return {Panel10, {nullptr, Label12, Label13, Label14, Label15, Label16, Label17}};
}

void TQuelmScrn1::ClearScreen1Click() {
  // GraphDrawn goes false before the clear, so the problem no longer counts as drawn.
  state_.GraphDrawn = false;
  ClearGraph();
}

void TQuelmScrn1::ClearQuelmScrn1Click() {
  state_.GraphDrawn = false;
  ClearGraph();
}

void TQuelmScrn1::DrawAxes1Click() {
  DrawAxisTicks(Graph->Context());
  DrawZeroAxes(Graph->Context());
  // The snapshot is taken after both axis passes so that it holds the axes; ProcessMessages then
  // lets the window repaint.
  TakeSnapshots();
  ProcessMessages();
}

void TQuelmScrn1::LabelAxes1Click() {
  EditAxisLabels(state_, *forms_.DomainDlg, *Graph->Image2, *Panel9, Graph->Geometry);
  TakeSnapshots();
}

void TQuelmScrn1::GraphTitle1Click() {
  EditGraphTitle(state_, *forms_.Change1Dlg);
  TakeSnapshots();
  // The panel caption is set after the dialog closes, so it shows the edited TitleText in the
  // current font colour and size.
  SetPanelCaption(*Panel2, state_.TitleText, state_.FontColor, state_.FontSize);
}

void TQuelmScrn1::Parameters1Click() {
  EditParameters(state_, *forms_.Eval, *forms_.ParamDlg, ParamStrip());
}

void TQuelmScrn1::Domain1Click() { EditDomain(state_, *forms_.Eval, *forms_.DomainDlg); }

void TQuelmScrn1::Stepsize1Click() { EditStepSize(state_, *forms_.Eval, *forms_.Change1Dlg); }
