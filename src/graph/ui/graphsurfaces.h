#pragma once
// The graph window's drawing surfaces: the graph image Image1, the label
// strip Image2, the window canvas around them (frame ticks and numbers,
// redrawn at every paint), and the off-screen copies GraphBitmap and
// FullBitmap for output. The window owns one of these and forwards to it.
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

#include "base/problemstate.h"
#include "graph/graphcontext.h"
#include "graph/plotgeometry.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/qtdrawhost.h"

class QPainter;
class TImage;

class GraphSurfaces {
 public:
  // client: the widget whose coordinates are window pixels; Image1 and
  // Image2 become its children.
  GraphSurfaces(ProblemState& state, QWidget* client);
  GraphSurfaces(const GraphSurfaces&) = delete;
  GraphSurfaces& operator=(const GraphSurfaces&) = delete;
  ~GraphSurfaces();

  TImage* Image1;
  TImage* Image2;
  TBitmap GraphBitmap;
  std::unique_ptr<TBitmap> FullBitmap;
  QRect ImageRect;
  PlotGeometry Geometry;

  // The window canvas (pen, brush and font persist; the pixels are redrawn
  // at every paint).
  ImageCanvas& WindowCanvas() { return windowCanvas_; }
  // Everything the core drawing routines need, valid for the surfaces' life.
  GraphContext& Context() { return context_; }
  QtDrawHost& Host() { return host_; }

  // Lays the graph out for a window of the given size (client coordinates
  // start below a menu bar of menuBarHeight) and gives it fresh pictures,
  // then lets pending events run unless told not to (while the program's
  // windows are still being created, no event may reach them).
  void SetUpGraphArea(int windowWidth, int windowHeight, int menuBarHeight,
                      bool letEventsRun = true);
  // Pen CurveColor, solid brush PaperColor on the window canvas.
  void PrepareWindowCanvas();
  // A fresh graph image at its place, filled with brush and framed by the
  // fresh canvas's black pen.
  void ReplaceGraphImage(Colour brush);
  // Blanks the graph: fresh image and label strip, axes redrawn, then
  // pending events run unless told not to (a redraw that follows at once
  // would show the blank graph for a moment). The window places its other
  // controls in placeControls, between the strip and the axes.
  void ClearGraph(const std::function<void()>& placeControls, bool letEventsRun = true);
  // Refreshes FullBitmap (the window area FullRect as shown) and GraphBitmap.
  void TakeSnapshots(int windowHeight);
  // The window's paint (FormPaint): the frame scale on a blank window
  // canvas, then the dirty part of it onto painter. The client's paint
  // events run it by themselves. The graph image's canvas is left as it was.
  void PaintWindow(QPainter& painter, const QRect& dirty);

 private:
  class PaintFilter;
  void FitWindowLayer();

  ProblemState& s_;
  QPointer<QWidget> client_;  // may go first when the window is torn down
  QImage windowLayer_;
  ImageCanvas windowCanvas_;
  QtDrawHost host_;
  GraphContext context_;
  std::unique_ptr<PaintFilter> paintFilter_;
  bool painting_ = false;
};
