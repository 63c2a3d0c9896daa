#pragma once
// The phase-plane analysis of an autonomous pair over a window: both
// right-hand sides sampled once on a grid of about two pixels, the
// nullclines traced on it and the rest points found from it.
#include <vector>

#include "base/workpoll.h"
#include "formula/evaluator.h"
#include "phaseplane/equilibria.h"
#include "phaseplane/nullclines.h"
#include "phaseplane/phasegrid.h"

enum PhaseParts : unsigned {
  kNullclineParts = 1,
  kEquilibriumParts = 2,
  kAllPhaseParts = kNullclineParts | kEquilibriumParts,
};

struct PhasePlane {
  Nullclines Lines;
  std::vector<Equilibrium> RestPoints;
  // The first right-hand side (1, 2) whose formula does not parse, or 0.
  // Such a side has no value anywhere, so nothing else is analysed: an
  // empty result would read as a plane without nullclines or rest points.
  int Unparsed = 0;
};

// The parts asked for, with X1' and X2' taken at time t (the pair is meant
// to be autonomous; a t in the formulas is held at this value, see
// PairReadsT). The evaluation point of the state is as before afterwards.
// false when the poll stopped the work; out then holds what was done.
bool AnalysePhasePlane(Evaluator& ev, double t, const PhaseWindow& w, unsigned parts,
                       WorkPoll* poll, PhasePlane& out);

// Whether X1' or X2' changes with t: it reads T, Z (whose pieces take turns
// as t goes on), or Y whose formula reads T. The analysis is then that of
// the pair frozen at the t it was given, and its rest points are no rest
// points of the moving system.
bool PairReadsT(const ProblemState& s);
// The same for X1' .. X<count>'.
bool EquationsReadT(const ProblemState& s, int count);
