#pragma once
// The graph's background colour painted anew, as the colour form's
// BackGround leaves it and as a problem with a saved background opens.
class GraphServices;
class GraphSurfaces;
struct ProblemState;

// A fresh graph image in BackColor (with the fresh canvas's black border):
// curves, axes, ticks and names are gone until drawn again, and the scene
// holds no more than the data's markers. The label strip
// and the horizontal label are written anew.
void RepaintBackground(GraphServices& g);
// The same on the surfaces alone; the caller writes the horizontal label.
void RepaintBackground(GraphSurfaces& surfaces, const ProblemState& s);

// The problem's measured data as markers on the graph as it stands, kept in
// the scene (once) so that every redraw shows it; nothing without data.
void ShowDataMarks(GraphServices& g);

// The graph in BackColor with its axes, as the colour form's BackGround and
// then its Close leave it: what a problem with a saved background opens to.
void ShowBackground(GraphServices& g);
