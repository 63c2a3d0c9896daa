#pragma once
// The graph window's command for the three-dimensional view.
#include "base/ui/madeonuse.h"

class GraphServices;
class TView3D;

// Shows the view; without an OpenGL context that can draw it, the error box
// instead, and the menu item's caption says the view is not available.
void View3D1Click(GraphServices& g, const MadeOnUse<TView3D>& view);
