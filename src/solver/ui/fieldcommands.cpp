/*
 * Menu commands for the direction field and the sample curves. Each marks the graph drawn, flags
 * drawing around the work, adds a scene item only for a complete drawing, and takes the snapshots.
 */
#include "solver/ui/fieldcommands.h"

#include <memory>

#include "base/problemstate.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "solver/directionfield.h"
#include "solver/samples.h"
#include "solver/solveritems.h"

void DirectionField1Click(GraphServices& g) {
  ProblemState& s = g.State();
  s.GraphDrawn = true;
  // Wrong axes bring a message and no drawing: no Cancel Draw behind it.
  const bool draws = FieldAxesFit(s);
  if (draws) g.SetDrawing(true);
  const FieldResult result = DrawDirectionField(g.Context(), g.Eval());
  if (draws) g.SetDrawing(false);
  if (result == FieldResult::Drawn) g.GraphScene().Add(std::make_shared<FieldItem>(s.CurveColor));
  // The command is flashed after every result except WrongAxes, a cancelled field included.
  if (result != FieldResult::WrongAxes) g.FlashCommand("DirectionField1", 10);
  g.TakeSnapshots();
}

void Samples1Click(GraphServices& g) {
  ProblemState& s = g.State();
  s.GraphDrawn = true;
  g.SetDrawing(true);
  const bool drawn = DrawSamples(g.Context(), g.Eval());
  g.SetDrawing(false);
  if (drawn) g.GraphScene().Add(std::make_shared<SamplesItem>(s.CurveColor));
  g.TakeSnapshots();
}
