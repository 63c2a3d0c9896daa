#pragma once
// The graph window's commands that open the value listings.
class GraphServices;

// Snapshots, then the solution values sized for the problem with its header.
void ListSolutionvalues1Click(GraphServices& g);
// Snapshots, then the function values at their design place.
void ListFunctionValues1Click(GraphServices& g);
