#pragma once
// The Draw button's run as the graph shows it: the passes are computed and
// each is animated segment by segment, the host processing events before
// every segment and, during a long computation, every 50 ms or so; Cancel
// Draw (ContinueDrawing cleared) ends it cleanly. No window here: the host
// and the canvases come in through the graph context.
#include <functional>
#include <string>

#include "graph/graphcontext.h"
#include "graph/pacer.h"
#include "solver/solverun.h"

// Where a stored point is plotted: t against x1 in mode '1', the chosen
// axis variables otherwise.
struct PlotPoint {
  double h = 0, v = 0;
};
PlotPoint PlottedPosition(const ProblemState& s);

// Loads row `row` of Soln into PlotT and PlotX.
void TakeRow(ProblemState& s, int row);

// Draws the stored rows of a pass: PlotMoveTo to row 1, then for each
// further row events, the cancel test and PlotLineTo.
class RunAnimation : public RunObserver {
 public:
  RunAnimation(GraphContext& g, Pacer& pacer) : g_(g), pacer_(pacer) {}
  bool AnimatePass(int rows) override;

 private:
  GraphContext& g_;
  Pacer& pacer_;
};

// The whole run from the Draw button: sets ContinueDrawing, computes and
// animates with a pacer over g.Host (a pursuit step by step, with its
// capture read-out sent to status), and clears ContinueDrawing at the end.
RunResult DrawRun(GraphContext& g, Evaluator& evaluator,
                  const std::function<void(const std::string&)>& status = {});
