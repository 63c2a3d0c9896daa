// The graph window's side of GraphServices: its surfaces and snapshots,
// the run guard and its panels, and the layout of the controls around the
// graph.
#include <QAction>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "app/ui/forms.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/plotgeometry.h"
#include "graph/ui/background.h"
#include "graph/ui/graphpage.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/timage.h"

Evaluator& TQuelmScrn1::Eval() { return *forms_.Eval; }

GraphSurfaces& TQuelmScrn1::Graph() { return Client->Graph(); }

GraphContext& TQuelmScrn1::Context() { return Graph().Context(); }

void TQuelmScrn1::SetUpGraphArea() {
  // During creation (FormCreate) the other windows do not exist yet: no events then.
  Client->SetUpGraphArea(width(), height(), menuBar()->sizeHint().height(), isVisible());
}

void TQuelmScrn1::PrepareWindowCanvas() { Graph().PrepareWindowCanvas(); }

void TQuelmScrn1::ClearGraph() { ClearGraph(/*letEventsRun=*/true); }

void TQuelmScrn1::ClearGraphQuietly() { ClearGraph(/*letEventsRun=*/false); }

void TQuelmScrn1::ClearGraph(bool letEventsRun) {
  scene_.Clear();
  ShowLegend({});
  if (QAction* previous = Action("PreviousEquations1")) previous->setVisible(false);
  // The page's panels move with the graph before its axes are drawn; the
  // window's controls follow its layout.
  PlaceControls(Client->ClearGraph(letEventsRun));
  // Measured data belongs to the problem: it stays on every fresh graph.
  ShowDataMarks(*this);
}

void TQuelmScrn1::TakeSnapshots() { Client->TakeSnapshots(); }

void TQuelmScrn1::PlaceControls(const WindowLayout& l) {
  DrawBtn->move(l.DrawBtnLeft, l.DrawBtnTop);
  StatusBar1->setGeometry(l.StatusBarLeft, l.StatusBarTop, l.StatusBarWidth,
                          StatusBar1->height());
  Panel8->move(l.Panel8Left, l.Panel8Top);
}

void TQuelmScrn1::ShowMessage(const std::string& text) { Graph().Host().ShowMessage(text); }

void TQuelmScrn1::SetDrawing(bool drawing) {
  drawing_ = drawing;
  DrawBtn->setVisible(drawing);
  // While a drawing runs, Cancel Draw, the speed bar, the commands that may
  // run meanwhile and closing the window reach it; the rest waits.
  EnableCommands();
  Draw2Btn->setEnabled(!drawing);
  if (TMain* main = forms_.Main.Get()) main->SetChoicesEnabled(!drawing);
  for (CommandModule* m : forms_.Modules) m->DrawingChanged(drawing);
}

bool TQuelmScrn1::Quitting() const {
  const TMain* main = forms_.Main.Get();
  return main && main->Quitting();
}

bool TQuelmScrn1::Checked(const char* action) const {
  const QAction* a = Action(action);
  return a && a->isChecked();
}

void TQuelmScrn1::FlashCommand(const char* action, int pauseMs) {
  QAction* a = Action(action);
  if (!a) return;
  const bool shown = a->isVisible();
  a->setVisible(false);
  Graph().Host().Delay(pauseMs);
  a->setVisible(shown);
}

void TQuelmScrn1::ReturnToMainMenu() {
  CancelRun();
  hide();
  forms_.Main->raise();
  forms_.Main->activateWindow();
}

void TQuelmScrn1::ChooseProblem(char mode, int equationCount,
                                const std::function<void(ProblemState&)>& settle) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  state_.ScreenWidth = screen.width();
  state_.ScreenHeight = screen.height();
  state_.ProblemMode = mode;
  state_.EquationCount = equationCount;
  state_.HasDrawn = false;
  ApplyDefaults();
  settle(state_);
  SetCheckMarks();
  ShowForMode();
}

void TQuelmScrn1::ShowCaptureControls(bool shown) {
  Draw2Btn->setVisible(shown);
  Panel8->setVisible(shown);
  StatusBar1->setVisible(shown);
  // Cancel Draw shows only during a drawing, and output waits for drawings.
  if (!shown) DrawBtn->hide();
}

void TQuelmScrn1::ShowEquations() { Client->ShowEquations(); }

void TQuelmScrn1::ShowTitle() { Client->ShowTitle(); }

void TQuelmScrn1::ShowHorzLabel() { Client->ShowHorzLabel(); }

void TQuelmScrn1::RecolourTitle() { Client->RecolourTitle(); }

QPrinter& TQuelmScrn1::Printer() {
  if (QPrinter* program = forms_.Printer.Get()) return *program;
  if (!ownPrinter_) ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *ownPrinter_;
}

const DialogAnswers& TQuelmScrn1::Answers() const { return forms_.Answers; }

void TQuelmScrn1::PressDraw() {
  if (pressingDraw_) return;
  pressingDraw_ = true;
  if (forms_.Draw) forms_.Draw(*this);
  pressingDraw_ = false;
}

void TQuelmScrn1::ShowLegend(const std::vector<LegendEntry>& entries) {
  const int before = Legend1->isVisible() ? Legend1->sizeHint().width() : 0;
  // The entries run on as far as the window reaches beside the read-out,
  // then on a new line: every entry stays whole.
  const int readout = StatusBar1->width() - before;
  const int room = StatusBar1->parentWidget()->width() - StatusBar1->x() - readout - kLegendMargins;
  const QFontMetrics metrics = Legend1->fontMetrics();
  const int gap = metrics.horizontalAdvance(QStringLiteral("  "));
  QString text;
  int lineWidth = 0;
  for (const LegendEntry& e : entries) {
    const QString name = QString::fromStdString(e.Text);
    const int width = metrics.horizontalAdvance(name);
    if (lineWidth > 0 && lineWidth + gap + width > room) {
      text += "<br>";
      lineWidth = 0;
    } else if (lineWidth > 0) {
      text += "&nbsp;&nbsp;";
      lineWidth += gap;
    }
    lineWidth += width;
    text += QString("<span style=\"color:%1\">%2</span>")
                .arg(ToQColor(e.Color).name(), name.toHtmlEscaped());
  }
  const bool shown = !text.isEmpty();
  if (shown == Legend1->isVisible() && text == Legend1->text()) return;
  Legend1->setText(text);
  Legend1->setVisible(shown);
  // The read-out keeps its width: the bar grows by the legend's, and
  // downwards by its lines.
  const int after = shown ? Legend1->sizeHint().width() : 0;
  const int height = shown ? std::max(kStatusBarHeight, Legend1->sizeHint().height() + 6) : kStatusBarHeight;
  StatusBar1->resize(StatusBar1->width() - before + after, height);
}

void TQuelmScrn1::ShowStatus(const std::string& text) {
  const QString message = QString::fromStdString(text);
  // The bar is laid out for the pointer's read-out; a longer report (an
  // adaptive solver's work) widens it as far as the window reaches.
  constexpr int kMessageMargins = 16;
  const int legend = Legend1->isVisible() ? Legend1->sizeHint().width() : 0;
  const int needed = StatusBar1->fontMetrics().horizontalAdvance(message) + legend + kMessageMargins;
  const int room = StatusBar1->parentWidget()->width() - StatusBar1->x();
  if (needed > StatusBar1->width())
    StatusBar1->resize(std::max(StatusBar1->width(), std::min(needed, room)), StatusBar1->height());
  StatusBar1->showMessage(message);
}

void TQuelmScrn1::ShowParameterLabels(const ParameterLabels& labels) {
  Client->ShowParameterLabels(labels);
}

