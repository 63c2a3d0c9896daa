#pragma once
// The colour commands of the graph window.
#include "base/ui/madeonuse.h"

class GraphServices;
class TColorForm;

// Snapshots, then the colour form beside the graph window.
void Colors1Click(GraphServices& g, const MadeOnUse<TColorForm>& form);
