/*
 * Builds the widget that holds the texts around the graph (equation panels, title, horizontal
 * label and parameter values) and owns the GraphSurfaces that draw the graph onto it. The
 * constructor puts every panel at a fixed starting place. ClearGraph has GraphSurfaces blank the
 * graph and, partway through, calls PlacePanels to move the panels to the layout computed from the
 * plot geometry and window height. SetUpGraphArea records that height, which PlacePanels and
 * TakeSnapshots use; until it runs, the height is 0.
 */
#include "graph/ui/graphpage.h"

#include <QFrame>
#include <QLabel>

#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"

GraphPage::GraphPage(ProblemState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName("Client");
  // A white, auto-filled background, so any area the panels leave uncovered shows white.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  Panel1 = MakePanel(this, "Panel1");
  Panel1->setGeometry(16, 600, 900, 30);
  Label1 = MakeLabel(Panel1, "Label1");
  Label1->setGeometry(0, 0, 900, 30);
  Panel3 = MakePanel(this, "Panel3");
  Panel3->setGeometry(16, 630, 900, 30);
  Label3 = MakeLabel(Panel3, "Label3");
  Label3->setGeometry(0, 0, 900, 30);
  for (QLabel* l : {Label1, Label3}) {
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
  }

  // Title and horizontal-axis label: blue captions centred in their panels.
  Panel2 = MakeLabel(this, "Panel2");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel9 = MakeLabel(this, "Panel9");
  Panel9->setAlignment(Qt::AlignCenter);
  // Fixed starting sizes: the title at 23 pixels and the horizontal label at 20, both blue.
  // ShowTitle and ShowHorzLabel later set point size and colour from the problem.
  for (auto [p, px] : {std::pair{Panel2, 23}, std::pair{Panel9, 20}}) {
    QFont f = p->font();
    f.setPixelSize(px);
    p->setFont(f);
    QPalette lp = p->palette();
    lp.setColor(QPalette::WindowText, Qt::blue);
    p->setPalette(lp);
  }
  Panel2->setGeometry(200, 60, 1000, 30);
  Panel9->setGeometry(200, 740, 1000, 25);

  Panel10 = MakePanel(this, "Panel10");
  Panel10->setGeometry(16, 800, 1000, 30);
  // Label12 to Label17 go in slots 1 to 6, each 155 pixels wide on a 160-pixel pitch, so slot 3
  // starts at x 320. Slot 0 stays null.
  for (int i = 1; i <= 6; ++i) {
    ParamLabels[i] = MakeLabel(Panel10, QString("Label%1").arg(11 + i));
    ParamLabels[i]->setGeometry((i - 1) * 160, 0, 155, 30);
  }
  // Hidden until ShowParameterLabels fills it; ClearCaptions hides it again.
  Panel10->hide();

  // GraphSurfaces installs its paint filter on this widget, so each paint of the page redraws the
  // frame scale.
  graph_ = std::make_unique<GraphSurfaces>(state_, this);
}

GraphPage::~GraphPage() = default;

void GraphPage::SetUpGraphArea(int windowWidth, int windowHeight, int menuBarHeight,
                               bool letEventsRun) {
  windowHeight_ = windowHeight;
  graph_->SetUpGraphArea(windowWidth, windowHeight, menuBarHeight, letEventsRun);
}

WindowLayout GraphPage::ClearGraph(bool letEventsRun) {
  WindowLayout layout;
  // The layout is filled in only when GraphSurfaces calls back, after the label strip and before
  // the axes. Without a callback, a default WindowLayout would be returned.
  graph_->ClearGraph([this, &layout] { layout = PlacePanels(); }, letEventsRun);
  return layout;
}

WindowLayout GraphPage::PlacePanels() {
  ImageCanvas& w = graph_->WindowCanvas();
  // Inputs: the current plot geometry, the recorded window height, the window canvas's height of
  // "M" and width of kStatusSizingText, and the button height the layout keeps free.
  const WindowLayout l = ComputeWindowLayout(graph_->Geometry, windowHeight_, w.TextHeight("M"),
                                             kButtonHeight, w.TextWidth(kStatusSizingText));
  // The title keeps its own height while the horizontal label takes all four values. Panels 1, 3
  // and 10 keep their x, and their widths stay as they were.
  Panel2->setGeometry(l.Panel2.Left, l.Panel2.Top, l.Panel2.Width, Panel2->height());
  Panel9->setGeometry(l.Panel9.Left, l.Panel9.Top, l.Panel9.Width, l.Panel9.Height);
  Panel1->move(Panel1->x(), l.Panel1Top);
  Label1->resize(Label1->width(), l.Label1Height);
  Panel3->move(Panel3->x(), l.Panel3Top);
  Label3->resize(Label3->width(), l.Label3Height);
  Panel10->setGeometry(Panel10->x(), l.Panel10Top, Panel10->width(), l.Panel10Height);
  return l;
}

void GraphPage::TakeSnapshots() { graph_->TakeSnapshots(windowHeight_); }

void GraphPage::ClearCaptions() {
  Panel2->setText(QString());
  Panel9->setText(QString());
  Panel10->hide();
}

void GraphPage::ClearLabels() {
  for (QLabel* l : {Label1, Label3}) l->clear();
  for (int i = 1; i <= 6; ++i) ParamLabels[i]->clear();
}

// The width comes from Image1, so this is meaningful only once the graph area has been set up.
void GraphPage::FitTitleToGraph() { Panel2->resize(graph_->Image1->width(), Panel2->height()); }

void GraphPage::ShowEquations() {
  Label1->setText(QString("X1' = ") + QString::fromStdString(state_.EqnText[1].str()));
  // Mode 1 has a single equation, so the second line is written only in other modes; otherwise it
  // keeps whatever text it had.
  if (state_.ProblemMode != '1')
    Label3->setText(QString("X2' = ") + QString::fromStdString(state_.EqnText[2].str()));
}

void GraphPage::ShowTitle() {
  SetPanelCaption(*Panel2, state_.TitleText, state_.FontColor, state_.FontSize);
}

void GraphPage::ShowHorzLabel() {
  SetPanelCaption(*Panel9, state_.HorzLabel, state_.FontColor, state_.FontSize);
}

void GraphPage::RecolourTitle() {
  QPalette p = Panel2->palette();
  p.setColor(QPalette::WindowText, ToQColor(state_.FontColor));
  Panel2->setPalette(p);
  Panel2->setText(QString::fromStdString(state_.TitleText));
}

void GraphPage::ShowParameterLabels(const ParameterLabels& labels) {
  for (int i = 1; i <= 6; ++i)
    if (labels[i]) ParamLabels[i]->setText(QString::fromStdString(*labels[i]));
  Panel10->show();
}
