#include "output/ui/listingcommands.h"

#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "output/ui/tvaluelist.h"

void ListSolutionvalues1Click(GraphServices& g) {
  g.TakeSnapshots();
  g.SolnVals().ShowForProblem(g.Graph().WindowCanvas().TextWidth("000000.0000 "));
}

void ListFunctionValues1Click(GraphServices& g) {
  g.TakeSnapshots();
  g.FuncList().ShowAtDesignPlace();
}
