/*
 * Repaints the graph in its background colour and empties the scene, then puts back the data
 * markers, the labels, the ticks and the axes.
 */
#include "graph/ui/background.h"

#include <memory>

#include "base/problemstate.h"
#include "graph/axes.h"
#include "graph/datamarks.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"

void RepaintBackground(GraphSurfaces& surfaces, const ProblemState& s) {
  surfaces.ReplaceGraphImage(s.BackColor);
  surfaces.WindowCanvas().SetPenColor(s.CurveColor);
  surfaces.WindowCanvas().SetFontColor(s.FontColor);
  RebuildLabelStrip(*surfaces.Image2, s, surfaces.Geometry, 35, kWhite);
}

void RepaintBackground(GraphServices& g) {
  RepaintBackground(g.Graph(), g.State());
  // A new background is a new picture: nothing drawn before is on it.
  g.GraphScene().Clear();
  // The markers are added after the clear, so the emptied scene still holds them for later
  // redraws.
  ShowDataMarks(g);
  g.ShowHorzLabel();
}

void ShowDataMarks(GraphServices& g) {
  if (g.State().Data.Empty()) return;
  DrawDataMarks(g.Context(), g.State().Data);
  g.GraphScene().Add(std::make_shared<DataMarksItem>());
}

void ShowBackground(GraphServices& g) {
  RepaintBackground(g);
  DrawAxisTicks(g.Context());
  DrawZeroAxes(g.Context());
  // The snapshots are taken last, once the ticks and axes are on the image.
  g.TakeSnapshots();
}
