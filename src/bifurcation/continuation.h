#pragma once
// Rest points followed along a parameter: pseudo-arclength continuation of
// the curves f(x, p) = 0 from every rest point found at the range's start
// and from any further one a coarse scan of the range finds off the
// curves traced so far, with the stability of each point and the special
// points where the picture changes: folds (saddle-nodes, where the curve
// turns back in p), branch points (transcritical and pitchfork, where
// curves cross) and Hopf points (where a complex pair of eigenvalues
// crosses the imaginary axis and closed orbits are born).
#include <string>
#include <vector>

#include "base/workpoll.h"
#include "bifurcation/flow.h"
#include "phaseplane/phasegrid.h"

struct ContinuationOptions {
  int Param = 1;  // 1 .. 6 = a .. f
  // The range; the continuation starts from the rest points at From. From
  // may lie above To.
  double From = 0, To = 1;
  // A curve ends where it leaves the box (the window).
  StateBox Box;
  // For a pair (mode 2), the window with its size in pixels: the rest points
  // at From are those the Equilibria command finds there. Without pixels,
  // and for any other number of equations, Newton's method from a lattice
  // over the box finds them.
  PhaseWindow Window;
  // Parameter values after From at which rest points off the curves traced
  // so far start new curves.
  int ScanValues = 10;
  // Points of one curve at most.
  int MaxPoints = 5000;
};

struct ContinuationPoint {
  double P = 0;
  FlowPoint X{};
  // Eigenvalues of the Jacobian with a positive real part; stable when none
  // has one and every one has a negative real part.
  int Unstable = 0;
  bool Stable = false;
};

// One curve of rest points, in the order traced.
struct RestBranch {
  std::vector<ContinuationPoint> Points;
};

enum class SpecialKind { Fold, BranchPoint, Hopf };

// "fold", "branch-point", "hopf".
const char* SpecialKindName(SpecialKind kind);

struct SpecialPoint {
  SpecialKind Kind = SpecialKind::Fold;
  double P = 0;
  FlowPoint X{};
  // Hopf: the imaginary part of the crossing pair (the angular frequency
  // of the orbits born there); 0 for the others.
  double Frequency = 0;
  int Branch = 0;  // index into Branches
};

struct ContinuationResult {
  int Size = 0;
  std::vector<RestBranch> Branches;
  // By parameter value; a point found on two curves (a branch point is on
  // both) is listed once. Coordinates within 1e-12 of the window (the
  // parameter within 1e-12 of the range) of 0 are written as 0.
  std::vector<SpecialPoint> Special;
  // The first equation without a value near a rest point that ended a
  // curve early, or 0.
  int FailedEquation = 0;
};

// The rest points of the flow at its current parameters inside the box (a
// pair on a window with pixels: as FindEquilibria finds them). false when
// the poll stopped the work.
bool FindRestPoints(ProblemFlow& flow, const StateBox& box, const PhaseWindow& window,
                    WorkPoll* poll, std::vector<FlowPoint>& out);

// The whole continuation. The flow's other parameters are as the caller
// set them and all are given back. false when the poll stopped the work
// (out holds what was traced so far).
bool ContinueRestPoints(ProblemFlow& flow, const ContinuationOptions& options, WorkPoll* poll,
                        const Progress& progress, ContinuationResult& out);
