/*
 * Handles the graph image's mouse and the vertical line command. A right press arms PointerDown
 * only when no run is going and no modal dialog is up; the release then gives the world point
 * under the pointer either to a waiting pick or to a Draw run started there. Moves show the
 * read-out and move the image pen; during a run nothing reacts.
 */
#include "graph/ui/pointer.h"

#include <QApplication>
#include <memory>

#include "base/numbers.h"
#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "dialogs/ui/problemdialogs.h"
#include "dialogs/ui/tchange1dlg.h"
#include "formula/evaluator.h"
#include "graph/graphitems.h"
#include "graph/plot.h"
#include "graph/pointer.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"

namespace {

// A run counts while drawing or while ContinueDrawing is set.
bool RunInProgress(GraphServices& g) { return g.Drawing() || g.State().ContinueDrawing; }

// A modal dialog is up: the graph starts nothing until it is gone.
bool DialogOpen() { return QApplication::activeModalWidget() != nullptr; }

// Returns the world point so the release uses the same conversion as the read-out.
WorldPoint ShowReadout(GraphServices& g, int x, int y) {
  const WorldPoint w = g.Graph().Geometry.ImageToWorld(x, y);
  g.ShowStatus(PointerReadout(g.State(), w.h, w.v, UserDecimalSeparator()));
  return w;
}

}  // namespace

// Each connection has image1 as its context, so it ends with image1; g is held by reference and
// must outlive it.
void ConnectPointer(TImage& image1, GraphServices& g) {
  QObject::connect(&image1, &TImage::MouseDown, &image1,
                   [&g](Qt::MouseButton b, int x, int y) { Image1MouseDown(g, b, x, y); });
  QObject::connect(&image1, &TImage::MouseMove, &image1,
                   [&g](int x, int y) { Image1MouseMove(g, x, y); });
  QObject::connect(&image1, &TImage::MouseUp, &image1,
                   [&g](Qt::MouseButton b, int x, int y) { Image1MouseUp(g, b, x, y); });
}

void Image1MouseDown(GraphServices& g, Qt::MouseButton button, int x, int y) {
  ProblemState& s = g.State();
  const bool running = RunInProgress(g);
  // Every press sets PointerDown afresh, so a left press drops a pending right-click release.
  s.PointerDown = button == Qt::RightButton && !running && !DialogOpen();
  if (button == Qt::LeftButton && !running) {
    s.ContinueDrawing = false;
    g.Context().Image.MoveTo(x, y);
    ProcessMessages();
  }
}

void Image1MouseMove(GraphServices& g, int x, int y) {
  // During a run the pen belongs to the curve being drawn, even with a
  // button held since before the run.
  if (RunInProgress(g)) return;
  g.Context().Image.MoveTo(x, y);
  ShowReadout(g, x, y);
}

void Image1MouseUp(GraphServices& g, Qt::MouseButton, int x, int y) {
  ProblemState& s = g.State();
  // PointerDown keeps its value when the release is ignored for a run or a dialog.
  if (!s.PointerDown || RunInProgress(g) || DialogOpen()) return;
  s.PointerDown = false;
  g.Context().Image.MoveTo(x, y);
  const WorldPoint w = ShowReadout(g, x, y);
  // A waiting pick gets the world point and no run starts.
  if (const GraphServices::PointPick pick = g.TakeRightClickPick()) return pick(w.h, w.v);
  // keptStart holds a start time to put back after the run started by PressDraw.
  const std::optional<double> keptStart = StartFromPointer(s, w.h, w.v);
  g.PressDraw();
  if (keptStart) s.TStart = *keptStart;
  // Both flags end cleared, whatever the run left in them.
  s.PointerDown = false;
  s.ContinueDrawing = false;
}

// GraphDrawn is set even when the dialog is cancelled.
void Vert1Click(GraphServices& g, ProblemDialogs& d) {
  g.State().GraphDrawn = true;
  DrawVerticalLine(g, d);
  g.TakeSnapshots();
  ProcessMessages();
  g.FlashCommand("Vert1", 10);
}

// Cancel leaves VertLineX and the graph as they are. The typed text is evaluated into VertLineX,
// and the line is added to the scene in the current curve colour.
void DrawVerticalLine(GraphServices& g, ProblemDialogs& d) {
  ProblemState& s = g.State();
  const std::optional<QString> text =
      d.Change1Dlg->Ask({"Vertical Line", "Draw a Vertical Line at", "X=", QString()});
  if (!text) return;
  g.Eval().EvaluateFieldText(text->toStdString(), s.VertLineX);
  DrawVertLine(g.Context());
  g.GraphScene().Add(std::make_shared<VertLineItem>(s.VertLineX, s.CurveColor));
}
