#pragma once
// Commands of the graph itself: clearing, axes, axis labels and title.
class GraphServices;

void ClearScreen1Click(GraphServices& g);
void DrawAxes1Click(GraphServices& g);
void LabelAxes1Click(GraphServices& g);
void GraphTitle1Click(GraphServices& g);
