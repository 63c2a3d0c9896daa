#pragma once
// The commands that choose what the graph shows: the window ranges and the
// axis variables.
#include "base/ui/madeonuse.h"

class GraphServices;
class TAxesDlg;
class TSetting1;

// The window ranges dialog; after a change a blank graph with the new
// axes and frame scale.
void ChangeAxes1Click(GraphServices& g, const MadeOnUse<TAxesDlg>& dlg);
// Snapshots, then the settings form beside the graph window.
void Settings1Click(GraphServices& g, const MadeOnUse<TSetting1>& form);
