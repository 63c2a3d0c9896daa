#pragma once
// Commands of the graph itself: clearing, axes, axis labels and title.
class GraphServices;
class ProblemDialogs;

void ClearScreen1Click(GraphServices& g);
void DrawAxes1Click(GraphServices& g);
void LabelAxes1Click(GraphServices& g, ProblemDialogs& d);
void GraphTitle1Click(GraphServices& g, ProblemDialogs& d);
