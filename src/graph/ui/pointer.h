#pragma once
// The graph image and the mouse: the world point under the pointer in the
// status bar, and a right-click that shoots a trajectory from the point
// where the button is released. Also the vertical line command.
#include <Qt>

class GraphServices;
class ProblemDialogs;
class TImage;

// Wires the graph image's mouse to the handlers below.
void ConnectPointer(TImage& image1, GraphServices& g);

// Right press (no run, no dialog): the release will start a run. Left
// press: nothing pending, the pen moves to the point.
void Image1MouseDown(GraphServices& g, Qt::MouseButton button, int x, int y);
// The read-out of the point under the pointer; nothing during a run.
void Image1MouseMove(GraphServices& g, int x, int y);
// After a right press: the release point becomes the initial point and the
// Draw button's run goes from there; a start time borrowed for the run is
// put back afterwards.
void Image1MouseUp(GraphServices& g, Qt::MouseButton button, int x, int y);

// "Vert": a vertical line at the value typed, from the bottom of the
// window to its top, in the curve colour.
void Vert1Click(GraphServices& g, ProblemDialogs& d);
void DrawVerticalLine(GraphServices& g, ProblemDialogs& d);
