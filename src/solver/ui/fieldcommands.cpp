#include "solver/ui/fieldcommands.h"

#include "base/problemstate.h"
#include "graph/drawnrecord.h"
#include "graph/ui/graphservices.h"
#include "solver/directionfield.h"
#include "solver/samples.h"

void DirectionField1Click(GraphServices& g) {
  ProblemState& s = g.State();
  s.GraphDrawn = true;
  // Wrong axes bring a message and no drawing: no Cancel Draw behind it.
  const bool draws = FieldAxesFit(s);
  if (draws) g.SetDrawing(true);
  const FieldResult result = DrawDirectionField(g.Context(), g.Eval());
  if (draws) g.SetDrawing(false);
  if (result == FieldResult::Drawn) g.Drawn().Add(DrawnKind::Field);
  if (result != FieldResult::WrongAxes) g.FlashCommand("DirectionField1", 10);
  g.TakeSnapshots();
}

void Samples1Click(GraphServices& g) {
  g.State().GraphDrawn = true;
  g.SetDrawing(true);
  DrawSamples(g.Context(), g.Eval());
  g.SetDrawing(false);
  g.TakeSnapshots();
}
