#pragma once

// The work of an adaptive solver over a pass (all 0 for the fixed step).
struct SolverStats {
  long Steps = 0;        // internal steps taken
  long Rejected = 0;     // steps rejected by the error test (and failed Newton iterations for BDF)
  long Evaluations = 0;  // right-hand-side evaluations, those for Jacobians included
};
