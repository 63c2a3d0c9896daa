#pragma once
// A pair of equations in mode '2' on the 1920 x 1080 screen's graph, with
// the window and formulas a test sets, analysed as the graph analyses it.
#include <string>

#include "base/numbers.h"
#include "phaseplane/phaseplane.h"
#include "solver/fieldfixture.h"

class PhaseFixture : public FieldFixture {
 protected:
  void SetUp() override { StartDrawing('2'); }
  void Pair(const char* x1, const char* x2) {
    s.EqnText[1] = x1;
    s.EqnText[2] = x2;
  }
  PhasePlane Analyse(unsigned parts = kAllPhaseParts) {
    PhasePlane plane;
    EXPECT_TRUE(AnalysePhasePlane(ev, s.Point.T, PhaseWindowOf(s), parts, nullptr, plane));
    return plane;
  }
  // A number as a formula reads it back exactly, in parentheses.
  static std::string Exact(double x) { return "(" + RoundTripText(x) + ")"; }
  // The grid the analysis samples on for the current window.
  PhaseGrid Grid() {
    PhaseGrid grid;
    PhaseSides sides(ev, s.Point.T);
    grid.Sample(sides, PhaseWindowOf(s), nullptr);
    return grid;
  }
};
