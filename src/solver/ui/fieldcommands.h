#pragma once
// The direction field and sample solution commands.
class GraphServices;

// The field over the window as a cancellable drawing, the menu item hidden
// and shown again, then the snapshots. Wrong axes in mode '2' give only the
// message.
void DirectionField1Click(GraphServices& g);
// The sample curves of one equation as a cancellable drawing, then the snapshots.
void Samples1Click(GraphServices& g);
