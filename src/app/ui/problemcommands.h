#pragma once
// Commands that change the problem through its dialogs: equations, initial
// values, parameters, domain and step size.
class GraphServices;
class ProblemDialogs;

// The equations dialog, then the equations under the graph.
void Equation1Click(GraphServices& g, ProblemDialogs& d);
void Initial1Click(GraphServices& g, ProblemDialogs& d);
// The parameters dialog; on OK the strip shows the changed values.
void Parameters1Click(GraphServices& g, ProblemDialogs& d);
void Domain1Click(GraphServices& g, ProblemDialogs& d);
void Stepsize1Click(GraphServices& g, ProblemDialogs& d);
