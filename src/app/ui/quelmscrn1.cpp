#include "app/ui/quelmscrn1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>

#include "base/problemstate.h"
#include "app/ui/forms.h"
#include "app/ui/formutil.h"
#include "app/ui/pictures.h"
#include "app/ui/tmain.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"

namespace {

// Milliseconds of wait before each drawn segment, by track bar position.
constexpr int kDrawDelayMs[4] = {80, 40, 5, 0};

template <typename Owner>
QAction* AddItem(Owner* owner, const char* name, const char* caption) {
  QAction* a = owner->addAction(caption);
  a->setObjectName(name);
  return a;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const char* caption) {
  QMenu* m = bar->addMenu(caption);
  m->setObjectName(name);
  m->menuAction()->setObjectName(QString(name) + "Item");
  return m;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* p = new QFrame(parent);
  p->setObjectName(name);
  p->setFrameShape(QFrame::NoFrame);
  return p;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

TQuelmScrn1::TQuelmScrn1(const Forms& forms) : forms_(forms), state_(*forms.State) {
  setObjectName("QuelmScrn1");
  setWindowIcon(QIcon(MakeQuelmPicture(64)));
  setAttribute(Qt::WA_DeleteOnClose, false);
  CreateMenus();
  CreateControls();
  Graph = std::make_unique<GraphSurfaces>(state_, Client);
  SetUpGraphArea();
}

TQuelmScrn1::~TQuelmScrn1() = default;

void TQuelmScrn1::On(QAction* action, void (TQuelmScrn1::*handler)()) {
  connect(action, &QAction::triggered, this, [this, handler] {
    if (!running_) (this->*handler)();
  });
}

void TQuelmScrn1::CreateMenus() {
  QMenuBar* bar = menuBar();

  File1 = AddMenu(bar, "File1", "F&ile");
  ListSolutionvalues1 = AddItem(File1, "ListSolutionvalues1", "&List Solution values");
  PreviousEquations1 = AddItem(File1, "PreviousEquations1", "Pre&vious Equations");
  OpenGraph1 = AddItem(File1, "OpenGraph1", "&Open Graph");
  SaveGraph1 = File1->addMenu("S&ave Graph");
  SaveGraph1->setObjectName("SaveGraph1");
  IncludeAxisLabels1 = AddItem(SaveGraph1, "IncludeAxisLabels1", "&Save Full Graph");
  SaveInsideRectangle = AddItem(SaveGraph1, "SaveInsideRectangle", "S&ave Only Inside Rectangle");
  PrintGraph1 = AddItem(File1, "PrintGraph1", "P&rint Graph");
  PrinterSetUp1 = AddItem(File1, "PrinterSetUp1", "&Printer Set Up");
  Exit1 = AddItem(File1, "Exit1", "&Exit");

  Edit1 = AddMenu(bar, "Edit1", "&Edit");
  CopyGraph1 = AddItem(Edit1, "CopyGraph1", "C&opy Graph");
  PasteGraph1 = AddItem(Edit1, "PasteGraph1", "&Paste Graph");
  Parameters1 = AddItem(Edit1, "Parameters1", "P&arameters");
  Domain1 = AddItem(Edit1, "Domain1", "&Domain");
  Stepsize1 = AddItem(Edit1, "Stepsize1", "&Stepsize");
  Colors1 = AddItem(Edit1, "Colors1", "Co&lors");
  Backward1 = AddItem(Edit1, "Backward1", "&Backward");
  Backward1->setCheckable(true);
  GraphTitle = AddItem(Edit1, "GraphTitle", "&Graph Title");
  ClearScreen1 = AddItem(Edit1, "ClearScreen1", "&Clear Screen");

  Equation1 = AddItem(bar, "Equation1", "Equations");
  Initial1 = AddItem(bar, "Initial1", "&Initial Conds.");

  Axes1 = AddMenu(bar, "Axes1", "&Axes");
  ChangeAxes1 = AddItem(Axes1, "ChangeAxes1", "&Change Axes");
  DrawAxes1 = AddItem(Axes1, "DrawAxes1", "&Draw Axes");
  LabelAxes1 = AddItem(Axes1, "LabelAxes1", "&Label Axes");

  DirectionField1 = AddItem(bar, "DirectionField1", "Di&rection Field");
  View3D1 = AddItem(bar, "View3D1", "View3D");
  Samples1 = AddItem(bar, "Samples1", "&Samples");
  Settings1 = AddItem(bar, "Settings1", "Se&ttings");

  Zt1 = AddMenu(bar, "Zt1", "Z(t)");
  DrawZ = AddItem(Zt1, "DrawZ", "Draw Z(t)");
  EditZ = AddItem(Zt1, "EditZ", "Edit Z(t)");

  Function1 = AddMenu(bar, "Function1", "Y(t)");
  DrawY = AddItem(Function1, "DrawY", "&Draw");
  Func1 = AddItem(Function1, "Func1", "&Edit");
  ListFunctionValues1 = AddItem(Function1, "ListFunctionValues1", "List Function Values");
  PreviousFunctions1 = AddItem(Function1, "PreviousFunctions1", "&Previous Functions");

  PSpeed = AddItem(bar, "PSpeed", "S&peed Ratio");
  Blink1 = AddMenu(bar, "Blink1", "Blink");
  BlinkingOn1 = AddItem(Blink1, "BlinkingOn1", "Blinkin On");
  BlinkingOn1->setCheckable(true);

  Calc1 = AddItem(bar, "Calc1", "&Calc");
  Vert1 = AddItem(bar, "Vert1", "Vert");
  MathSite1 = AddItem(bar, "MathSite1", "MathSite");
  QuelmHelp1 = AddItem(bar, "QuelmHelp1", "Quelm&Help");

  On(Exit1, &TQuelmScrn1::Exit1Click);
  On(Backward1, &TQuelmScrn1::Backward1Click);
  On(BlinkingOn1, &TQuelmScrn1::BlinkingOn1Click);
  On(Equation1, &TQuelmScrn1::Equation1Click);
  On(Initial1, &TQuelmScrn1::Initial1Click);
  On(ClearScreen1, &TQuelmScrn1::ClearScreen1Click);
  On(DrawAxes1, &TQuelmScrn1::DrawAxes1Click);
  On(LabelAxes1, &TQuelmScrn1::LabelAxes1Click);
  On(GraphTitle, &TQuelmScrn1::GraphTitle1Click);
  On(Parameters1, &TQuelmScrn1::Parameters1Click);
  On(Domain1, &TQuelmScrn1::Domain1Click);
  On(Stepsize1, &TQuelmScrn1::Stepsize1Click);
}

void TQuelmScrn1::CreateControls() {
  Client = new QWidget(this);
  Client->setObjectName("Client");
  Client->setAutoFillBackground(true);
  QPalette pal = Client->palette();
  pal.setColor(QPalette::Window, Qt::white);
  Client->setPalette(pal);
  setCentralWidget(Client);

  Draw2Btn = new QPushButton("Draw", Client);
  Draw2Btn->setObjectName("Draw2Btn");
  Draw2Btn->setGeometry(16, 8, 90, 32);
  Draw2Btn->setDefault(true);
  // The Draw button is the window's default button: Enter starts a run.
  for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* sc = new QShortcut(QKeySequence(key), this);
    connect(sc, &QShortcut::activated, Draw2Btn, &QPushButton::click);
  }

  DrawBtn = new QPushButton("Cancel Draw", Client);
  DrawBtn->setObjectName("DrawBtn");
  DrawBtn->setGeometry(16, 48, 110, 32);
  DrawBtn->hide();
  connect(Draw2Btn, &QPushButton::clicked, this, &TQuelmScrn1::Draw2BtnClick);
  connect(DrawBtn, &QPushButton::clicked, this, &TQuelmScrn1::DrawBtnClick);

  Panel1 = MakePanel(Client, "Panel1");
  Panel1->setGeometry(16, 600, 900, 30);
  Label1 = MakeLabel(Panel1, "Label1");
  Label1->setGeometry(0, 0, 900, 30);
  Panel3 = MakePanel(Client, "Panel3");
  Panel3->setGeometry(16, 630, 900, 30);
  Label3 = MakeLabel(Panel3, "Label3");
  Label3->setGeometry(0, 0, 900, 30);
  for (QLabel* l : {Label1, Label3}) {
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
  }

  // Title and horizontal-axis label: blue captions centred in their panels.
  Panel2 = MakeLabel(Client, "Panel2");
  Panel2->setAlignment(Qt::AlignCenter);
  Panel9 = MakeLabel(Client, "Panel9");
  Panel9->setAlignment(Qt::AlignCenter);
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

  Panel10 = MakePanel(Client, "Panel10");
  Panel10->setGeometry(16, 800, 1000, 30);
  QLabel** params[6] = {&Label12, &Label13, &Label14, &Label15, &Label16, &Label17};
  for (int i = 0; i < 6; ++i) {
    *params[i] = MakeLabel(Panel10, QString("Label%1").arg(12 + i).toLatin1().constData());
    (*params[i])->setGeometry(i * 160, 0, 155, 30);
  }
  Panel10->hide();

  Panel8 = MakePanel(Client, "Panel8");
  Panel8->setFrameShape(QFrame::StyledPanel);
  Panel8->setGeometry(1280, 400, 170, 86);
  Label8 = MakeLabel(Panel8, "Label8", "Draw Speed");
  Label8->setGeometry(10, 4, 150, 20);
  Label8->setAlignment(Qt::AlignCenter);
  TrackBar1 = new QSlider(Qt::Horizontal, Panel8);
  TrackBar1->setObjectName("TrackBar1");
  TrackBar1->setRange(0, 3);
  TrackBar1->setPageStep(1);
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(1);
  TrackBar1->setGeometry(10, 26, 150, 30);
  Label9 = MakeLabel(Panel8, "Label9", "Slow");
  Label9->setGeometry(8, 58, 50, 20);
  Label10 = MakeLabel(Panel8, "Label10", "Fast");
  Label10->setGeometry(122, 58, 40, 20);
  connect(TrackBar1, &QSlider::valueChanged, this, &TQuelmScrn1::TrackBar1Change);

  Label2 = MakeLabel(Client, "Label2");
  Label2->setGeometry(1500, 4, 80, 20);

  StatusBar1 = new QStatusBar(Client);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setGeometry(1280, 700, 260, 24);
}

void TQuelmScrn1::ApplyDefaults() {
  ::ApplyDefaults(state_);
  const WindowPlacement place = GraphWindowPlacement(state_);
  setGeometry(place.Left, place.Top, place.Width, place.Height);
  // Placement is of the frame; Qt places the client, so follow up once the frame is known.
  move(place.Left, place.Top);
  Backward1->setChecked(state_.Backward);
  BlinkingOn1->setChecked(state_.BlinkingOn);
  Panel2->setText(QString());
  Panel9->setText(QString());
  Panel10->hide();
  Graph->WindowCanvas().SetFontSize(state_.FontSize);
}

void TQuelmScrn1::ShowForMode() {
  if (isVisible()) FormShow();
  else show();
  raise();
  activateWindow();
}

void TQuelmScrn1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TQuelmScrn1::FormShow() {
  state_.GraphDrawn = false;
  SetUpGraphArea();
  if (state_.ProblemMode == '4') state_.EquationCount = 4;
  SetCaptionForMode();
  ClearLabels();
  if (state_.ProblemMode == '1') Panel2->resize(Graph->Image1->width(), Panel2->height());
  SetMenuItemsForMode();
  ClearGraph();
  PrepareWindowCanvas();
  ProcessMessages();
  TrackBar1->setValue(1);
  TrackBar1Change();
}

void TQuelmScrn1::SetCaptionForMode() {
  switch (state_.ProblemMode) {
    case '1':
      setWindowTitle("One Equation");
      break;
    case '4':
      setWindowTitle("        Pursuit Curves");
      break;
    default:
      setWindowTitle(QString("        %1  Equations").arg(state_.EquationCount));
      break;
  }
}

void TQuelmScrn1::ClearLabels() {
  for (QLabel* l : {Label1, Label2, Label3, Label12, Label13, Label14, Label15, Label16, Label17})
    l->clear();
}

void TQuelmScrn1::SetMenuItemsForMode() {
  const char m = state_.ProblemMode;
  Samples1->setVisible(m == '1');
  DirectionField1->setVisible(m == '1' || m == '2');
  Zt1->menuAction()->setVisible(m != '4');
  Function1->menuAction()->setVisible(m != '4');
  Settings1->setVisible(m == '2' || m == '3');
  View3D1->setVisible(m == '3' && state_.EquationCount == 3);
  Blink1->menuAction()->setVisible(m == '4');
  BlinkingOn1->setVisible(m == '4');
  PSpeed->setVisible(m == '4');
  PreviousEquations1->setVisible(false);
}

void TQuelmScrn1::Exit1Click() {
  CancelRun();
  state_.HasDrawn = false;
  state_.GraphDrawn = false;
  hide();
  forms_.Main->raise();
  forms_.Main->activateWindow();
}

void TQuelmScrn1::closeEvent(QCloseEvent* event) {
  // The frame's close button only hides the window; the problem stays as it
  // is. A run in progress ends at its next segment.
  CancelRun();
  event->accept();
}

void TQuelmScrn1::TrackBar1Change() {
  state_.DrawDelayMs = kDrawDelayMs[TrackBar1->value()];
}

void TQuelmScrn1::Backward1Click() { state_.Backward = Backward1->isChecked(); }

void TQuelmScrn1::BlinkingOn1Click() { state_.BlinkingOn = BlinkingOn1->isChecked(); }
