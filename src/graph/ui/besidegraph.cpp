/*
 * Shows a form beside the graph, placing it only the first time and bringing it to the front every
 * time.
 */
#include "graph/ui/besidegraph.h"

#include <QWidget>

#include "base/problemstate.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/timage.h"

void ShowBesideGraph(QWidget& form, GraphServices& g) {
  // This widget property marks a form as already placed, so later calls leave its position as it
  // is.
  constexpr const char* kPlaced = "placedBesideGraph";
  if (!form.property(kPlaced).toBool()) {
    // Window pixels are those of the widget that holds the graph image.
    const QWidget* client = g.Graph().Image1->parentWidget();
    const ProblemState& s = g.State();
    form.move(client->mapToGlobal(QPoint(s.GraphRight + 30, s.GraphTop)));
    form.setProperty(kPlaced, true);
  }
  form.show();
  form.raise();
  form.activateWindow();
}
