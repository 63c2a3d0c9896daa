#pragma once
// A drawing that may run long: ContinueDrawing is set for Cancel Draw to
// clear, a pacer over the host lets events in every 50 ms or so, and the
// same pacer is installed as the work poll so that a slow formula is cut
// short as well. A drawing of ordinary size ends before the first interval
// and looks exactly as if it were drawn in one go.
#include "base/workpoll.h"
#include "graph/graphcontext.h"
#include "graph/pacer.h"

// Runs draw(pacer) as such a drawing and returns what it returns;
// ContinueDrawing is clear again afterwards.
template <typename Draw>
auto PacedDrawing(GraphContext& g, Draw&& draw) {
  g.State.ContinueDrawing = true;
  Pacer pacer(g.State, g.Host);
  const ScopedWorkPoll poll(&pacer);
  auto result = draw(pacer);
  g.State.ContinueDrawing = false;
  return result;
}
