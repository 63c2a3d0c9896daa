#pragma once
// Closed orbits of an autonomous flow: from a start, past a transient, to
// a return to the section through the current point (the hyperplane there
// normal to the flow), then Newton's method on the return map (shooting:
// the unknowns are the point on the section and the period) with the
// monodromy matrix from the variational equations. The multipliers of the
// orbit (the monodromy matrix's eigenvalues; one of them is 1, the flow's
// own direction) tell whether neighbouring solutions wind onto it.
#include <complex>
#include <string>
#include <vector>

#include "base/workpoll.h"
#include "bifurcation/flow.h"

struct CycleOptions {
  // Time integrated from the start before a return is looked for.
  double Transient = 100;
  // How long after the transient a return is waited for.
  double MaxReturnTime = 1000;
  // The orbit must stay in it (the window), the start too.
  StateBox Box;
  // Points of the orbit over one period, for drawing it.
  int Samples = 400;
};

enum class CycleVerdict {
  Attracting,  // every other multiplier inside the unit circle
  Repelling,   // every other multiplier outside it
  SaddleType,  // some inside, some outside
  Neutral,     // some on it, within what the computation can tell
};

// "attracting", "repelling", "saddle-type", "neutral".
const char* CycleVerdictName(CycleVerdict verdict);

enum class CycleFailure {
  None,
  OneEquation,     // a single equation has no closed orbits
  StartsAtRest,    // the start is a rest point
  SettlesAtRest,   // the solution winds down onto a rest point
  NoReturn,        // no return to the section in MaxReturnTime
  LeavesWindow,    // the start lies outside, or the solution or orbit leaves
  NewtonFailed,    // Newton's method did not converge
  EquationFailed,  // a right-hand side has no value along the way
  SolverFailed,    // the integrator gave up
  Stopped,         // the poll stopped the work
};

struct CycleResult {
  CycleFailure Failure = CycleFailure::None;
  // Why it failed, as a sentence for the user (empty on success).
  std::string Message;
  int Size = 0;
  // A point of the orbit (where the section meets it) and the period.
  FlowPoint Point{};
  double Period = 0;
  // The multipliers, the trivial one (nearest 1) first, the others by
  // decreasing modulus.
  std::vector<std::complex<double>> Multipliers;
  CycleVerdict Verdict = CycleVerdict::Neutral;
  // The orbit at Samples + 1 equally spaced times from Point over one
  // period (the last is Point again, up to the convergence).
  std::vector<FlowPoint> Orbit;
  // The least and greatest value of each variable along the orbit.
  FlowPoint Min{}, Max{};
  int NewtonSteps = 0;
};

// Looks for a closed orbit from `start` (Size() values). The flow's
// parameters are as the caller set them; the evaluation point is given
// back. The progress goes from 0 to 1 through the transient, the return
// and Newton's method.
CycleResult FindCycle(ProblemFlow& flow, const double* start, const CycleOptions& options,
                      WorkPoll* poll, const Progress& progress = {});
