#pragma once
// What the window tells of an adaptive method's run: the solver's work for
// the status bar, and why the solver gave up.
#include <optional>
#include <string>

#include "base/problemstate.h"
#include "solver/solverun.h"

// "Dormand-Prince 5(4): 1234 steps, 12 rejected, 7456 evaluations" for a
// run of modes 1 - 3 with an adaptive method (both passes summed); nothing
// for the classical method and a pursuit, which keep no such count.
std::optional<std::string> SolverWorkText(const ProblemState& s, const RunResult& result);

// The message box for a run whose solver gave up, in the backward pass
// (which runs first) or else the forward pass: the method and the pass,
// the solver's reason as a sentence, and the end of the graphing, on lines
// of their own (carriage returns). Nothing when no pass stopped so.
std::optional<std::string> SolverFailedText(const ProblemState& s, const RunResult& result);
