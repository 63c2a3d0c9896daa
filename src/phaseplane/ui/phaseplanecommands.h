#pragma once
// The Phase Plane menu of mode '2' and the redraw after a parameter moved.
#include "base/ui/madeonuse.h"

class GraphServices;
class ProblemDialogs;
class TEquilibriaList;
class TSliderForm;

// The nullclines over the window in their two colours, the legend in the
// status bar, then the snapshots. Axes other than x1 across and x2 up
// give the direction field's message and nothing else.
void Nullclines1Click(GraphServices& g, ProblemDialogs& d);
// The rest points marked on the graph and listed with their eigenvalues
// and types in the EquilibriaList window; the same axes rule.
void Equilibria1Click(GraphServices& g, ProblemDialogs& d,
                      const MadeOnUse<TEquilibriaList>& list);
// The basins of attraction as a pale underlay, filled in as the starts
// come in, with their legend; Cancel Draw stops it with what is painted.
// The same axes rule.
void Basins1Click(GraphServices& g, ProblemDialogs& d);
// Shows the SliderForm, one slider per parameter, beside the graph.
void ParamSliders1Click(GraphServices& g, const MadeOnUse<TSliderForm>& form);

// Clears the graph and draws again what it showed (the record survives the
// clear), then the legend and the list of rest points. The snapshots are
// the caller's: a slider takes them once it has come to rest.
void RedrawAfterParameterChange(GraphServices& g, const MadeOnUse<TEquilibriaList>& list);
