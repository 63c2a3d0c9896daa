#pragma once
// The colour commands of the graph window.
class GraphServices;

// Snapshots, then the colour form beside the graph window.
void Colors1Click(GraphServices& g);
