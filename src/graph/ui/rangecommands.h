#pragma once
// The commands that choose what the graph shows: the window ranges and the
// axis variables.
class GraphServices;

// The window ranges dialog; after a change a blank graph with the new
// axes and frame scale.
void ChangeAxes1Click(GraphServices& g);
// Snapshots, then the settings form beside the graph window.
void Settings1Click(GraphServices& g);
