#pragma once
// The graph window's commands that open the value listings.
#include "base/ui/madeonuse.h"

class GraphServices;
class TFuncList;
class TSolnVals;

// Snapshots, then the solution values sized for the problem with its header.
void ListSolutionvalues1Click(GraphServices& g, const MadeOnUse<TSolnVals>& list);
// Snapshots, then the function values at their design place.
void ListFunctionValues1Click(GraphServices& g, const MadeOnUse<TFuncList>& list);
