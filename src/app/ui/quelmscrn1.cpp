/*
 * Builds the graph window: the menu bar from the modules' command rows, the Draw and Cancel Draw
 * buttons, the draw-speed panel and the status bar with its legend. CreateMenus pairs each row
 * with its action in commands_, and Trigger, EnableCommands, SetMenuItemsForMode, SetCheckMarks
 * and Action all walk that list. FormShow runs each time the program shows the window, resetting
 * the graph, the menus and the draw speed for the current mode. While drawing_ is set, rows marked
 * Waits are held back, and CancelRun ends a run through state_.ContinueDrawing.
 */
#include "app/ui/quelmscrn1.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QStatusBar>
#include <map>
#include <string>

#include "app/ui/forms.h"
#include "app/ui/pictures.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "graph/ui/graphpage.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/pointer.h"
#include "graph/ui/timage.h"
#include "solver/ui/runcommands.h"

namespace {

// Milliseconds of wait before each drawn segment, by track bar position.
constexpr int kDrawDelayMs[4] = {80, 40, 5, 0};

}  // namespace

TQuelmScrn1::TQuelmScrn1(const Forms& forms) : forms_(forms), state_(*forms.State) {
  setObjectName("QuelmScrn1");
  setWindowIcon(QIcon(MakeQuelmPicture(64)));
  // Closing through the frame then only hides the window, so its widgets, menus and scene are
  // still there for the next ShowForMode.
  setAttribute(Qt::WA_DeleteOnClose, false);
  CreateMenus();
  CreateControls();
  // ConnectPointer reaches Graph() through Client, so it must come after CreateControls;
  // SetUpGraphArea reads the menu bar's height, which exists only after CreateMenus.
  ConnectPointer(*Graph().Image1, *this);
  SetUpGraphArea();
}

TQuelmScrn1::~TQuelmScrn1() = default;

void TQuelmScrn1::CreateMenus() {
  // Parents must come before their children in this order: menus.at throws std::out_of_range for a
  // row whose Parent menu has not been made yet.
  rows_ = MenuOrder(forms_.Modules);
  std::map<std::string, QMenu*> menus;
  for (const GraphCommand& row : rows_) {
    QMenu* parent = row.Parent ? menus.at(row.Parent) : nullptr;
    QAction* action = nullptr;
    if (row.Kind == RowKind::Menu) {
      QMenu* m = parent ? parent->addMenu(row.Caption) : menuBar()->addMenu(row.Caption);
      m->setObjectName(row.Name);
      // A submenu's action carries the suffix Item, so Action finds it under that name while the
      // menu itself keeps the bare name.
      m->menuAction()->setObjectName(QString(row.Name) + "Item");
      menus[row.Name] = m;
      action = m->menuAction();
    } else {
      action = parent ? parent->addAction(row.Caption) : menuBar()->addAction(row.Caption);
      action->setObjectName(row.Name);
      action->setCheckable(row.Kind == RowKind::CheckItem);
      // The lambda and commands_ keep the address of the row inside rows_, so rows_ must not grow
      // or be rebuilt after this loop.
      connect(action, &QAction::triggered, this, [this, &row] { Trigger(row); });
    }
    commands_.push_back({&row, action});
  }
  EnableCommands();
}

void TQuelmScrn1::Trigger(const GraphCommand& row) {
  // Rows without a handler do nothing, and a Waits row is refused while a drawing runs even if its
  // action fires.
  if (!row.Handler || (drawing_ && row.During == WhileDrawing::Waits)) return;
  row.Handler(*this);
}

void TQuelmScrn1::EnableCommands() {
  for (const Command& c : commands_) {
    if (c.Row->Kind == RowKind::Menu) continue;
    const bool held = drawing_ && c.Row->During == WhileDrawing::Waits;
    c.Action->setEnabled(c.Row->Handler != nullptr && !held);
  }
}

QAction* TQuelmScrn1::Action(const char* name) const {
  for (const Command& c : commands_)
    if (c.Action->objectName() == QLatin1String(name)) return c.Action;
  return nullptr;
}

void TQuelmScrn1::CreateControls() {
  Client = new GraphPage(state_, this);
  setCentralWidget(Client);

  Draw2Btn = new QPushButton("Draw", Client);
  Draw2Btn->setObjectName("Draw2Btn");
  Draw2Btn->setGeometry(16, 8, 90, GraphPage::kButtonHeight);
  Draw2Btn->setDefault(true);
  // The Draw button is the window's default button: Enter starts a run.
  for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    // Both keys are bound because the keypad's Enter is a different key from Return; the shortcuts
    // act while this window is active.
    auto* sc = new QShortcut(QKeySequence(key), this);
    connect(sc, &QShortcut::activated, Draw2Btn, &QPushButton::click);
  }

  DrawBtn = new QPushButton("Cancel Draw", Client);
  DrawBtn->setObjectName("DrawBtn");
  DrawBtn->setGeometry(16, 48, 110, GraphPage::kButtonHeight);
  DrawBtn->hide();
  connect(Draw2Btn, &QPushButton::clicked, this, [this] { PressDraw(); });
  connect(DrawBtn, &QPushButton::clicked, this, [this] { DrawBtnClick(*this); });

  CreateSpeedPanel();

  Label2 = MakeLabel(Client, "Label2");
  Label2->setGeometry(1500, 4, 80, 20);

  StatusBar1 = new QStatusBar(Client);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setGeometry(1280, 700, 260, kStatusBarHeight);
  Legend1 = MakeLabel(StatusBar1, "Legend1");
  StatusBar1->addPermanentWidget(Legend1);
  Legend1->hide();
}

void TQuelmScrn1::CreateSpeedPanel() {
  Panel8 = MakePanel(Client, "Panel8");
  Panel8->setFrameShape(QFrame::StyledPanel);
  Panel8->setGeometry(1280, 400, 170, 86);
  Label8 = MakeLabel(Panel8, "Label8", "Draw Speed");
  Label8->setGeometry(10, 4, 150, 20);
  Label8->setAlignment(Qt::AlignCenter);
  TrackBar1 = new QSlider(Qt::Horizontal, Panel8);
  TrackBar1->setObjectName("TrackBar1");
  // Four positions, 0 to 3, match the four entries of kDrawDelayMs, so the index in
  // TrackBar1Change stays in range.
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
}

void TQuelmScrn1::ApplyDefaults() {
  ::ApplyDefaults(state_);
  const WindowPlacement place = GraphWindowPlacement(state_);
  setGeometry(place.Left, place.Top, place.Width, place.Height);
  // Placement is of the frame; Qt places the client, so follow up once the frame is known.
  move(place.Left, place.Top);
  SetCheckMarks();
  Client->ClearCaptions();
  Graph().WindowCanvas().SetFontSize(state_.FontSize);
}

void TQuelmScrn1::ShowForMode() {
  // An already visible window gets no new show event, so FormShow is called directly; otherwise
  // show() raises the showEvent that calls it.
  if (isVisible()) FormShow();
  else show();
  raise();
  activateWindow();
}

void TQuelmScrn1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring a minimised window;
  // those must not clear the graph.
  if (!event->spontaneous()) FormShow();
}

void TQuelmScrn1::FormShow() {
  state_.GraphDrawn = false;
  SetUpGraphArea();
  if (state_.ProblemMode == '4') state_.EquationCount = 4;
  SetCaptionForMode();
  Label2->clear();
  Client->ClearLabels();
  if (state_.ProblemMode == '1') Client->FitTitleToGraph();
  SetMenuItemsForMode();
  rightClickPick_ = {};  // a point asked for in the problem shown before
  for (CommandModule* m : forms_.Modules) m->ModeShown();
  ClearGraph();
  PrepareWindowCanvas();
  // The frame scale of another mode's layout may stand on parts of the
  // window that nothing else repaints now: repaint the whole window.
  Client->update();
  ProcessMessages();
  // setValue emits valueChanged only when the value changes, so the explicit call sets the delay
  // even when the bar already stands at 1 (40 ms).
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

void TQuelmScrn1::SetMenuItemsForMode() {
  for (const Command& c : commands_) c.Action->setVisible(ShownFor(*c.Row, state_));
}

void TQuelmScrn1::SetCheckMarks() {
  for (const Command& c : commands_)
    if (c.Row->CheckedBy) c.Action->setChecked(c.Row->CheckedBy(state_));
}

void TQuelmScrn1::closeEvent(QCloseEvent* event) {
  // The frame's close button only hides the window; the problem stays as it
  // is. A run in progress ends at its next segment.
  CancelRun();
  event->accept();
}

// The bar position indexes the delay table: position 0 waits 80 ms before each segment, position 3
// does not wait.
void TQuelmScrn1::TrackBar1Change() { state_.DrawDelayMs = kDrawDelayMs[TrackBar1->value()]; }

void TQuelmScrn1::CancelRun() {
  // Outside a drawing the flag is left alone; during one, the drawing loop reads ContinueDrawing
  // as false and stops at its next segment.
  if (drawing_) state_.ContinueDrawing = false;
}
