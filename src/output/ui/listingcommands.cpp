/*
 * Both commands take snapshots before showing their listing; the solution listing gets the canvas
 * width of "000000.0000 " to size itself.
 */
#include "output/ui/listingcommands.h"

#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "output/ui/tvaluelist.h"

void ListSolutionvalues1Click(GraphServices& g, const MadeOnUse<TSolnVals>& list) {
  g.TakeSnapshots();
  list->ShowForProblem(g.Graph().WindowCanvas().TextWidth("000000.0000 "));
}

void ListFunctionValues1Click(GraphServices& g, const MadeOnUse<TFuncList>& list) {
  g.TakeSnapshots();
  list->ShowAtDesignPlace();
}
