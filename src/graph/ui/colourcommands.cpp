/*
 * Takes fresh snapshots, shows the colour form beside the graph, then flashes the Colors1 item for
 * 10 ms.
 */
#include "graph/ui/colourcommands.h"

#include "graph/ui/besidegraph.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/tcolorform.h"

void Colors1Click(GraphServices& g, const MadeOnUse<TColorForm>& form) {
  g.TakeSnapshots();
  ShowBesideGraph(*form, g);
  g.FlashCommand("Colors1", 10);
}
