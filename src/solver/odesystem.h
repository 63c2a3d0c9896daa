#pragma once
// A system x' = f(t, x) of at most five equations as an integration method
// sees it: a map from (t, x) to dx/dt, and nothing of the problem, the
// formulas or the window behind it. A system may also offer a method's
// step as machine code of its own, which the method then takes instead of
// going through Derivatives stage by stage.
#include "base/valuetypes.h"
#include "solver/rk4scheme.h"

// The classical Runge-Kutta step (rk4scheme.h) in a system's machine code.
// Both ways evaluate at the system's own point and leave it at the last
// stage's (t, x), as Derivatives there would have.
class Rk4Code {
 public:
  virtual ~Rk4Code() = default;
  // One stage at (t, the point's x), x = xs first when `first`: dx/dt
  // there, inc[k] = h * dx[k] (k = 1 .. 5), and the point moved on to the
  // next stage's x as `kind` says.
  virtual void Stage(StageKind kind, double t, const Vec5& xs, bool first, double* inc,
                     double h) = 0;
  // A cut ended the step after a stage that evaluated at x: the point goes
  // back there from where Stage moved it.
  virtual void BackTo(const Vec5& x) = 0;
  // Whether whole steps can be taken.
  virtual bool WholeSteps() const = 0;
  // A whole step from row = (t, x1 .. x5) to newRow[1 .. 5]; newRow[0] is
  // left alone, and so is newRow[k] for a lane beyond the system's
  // equations, which keeps its +0.
  virtual void Step(const double* row, double* newRow, double h) = 0;
  // Step, except that the system's point and its flags may be left
  // anywhere: for the steps of a run nobody looks into. A run that takes
  // them ends with a Step.
  virtual void QuietStep(const double* row, double* newRow, double h) { Step(row, newRow, h); }
};

class OdeSystem {
 public:
  virtual ~OdeSystem() = default;
  // dx[k] = f_k(t, x) for k = 1 .. 5 (x and dx indexed 1 .. 5; equations
  // beyond the system's own give anything, a method multiplies them by 0).
  // Returns 0 when every right-hand side has a value, else the number of
  // the first without one; dx from there on is left as it was.
  virtual int Derivatives(double t, const Vec5& x, Vec5& dx) = 0;
  // Whether a right-hand side is known to jump beyond t, on the way to
  // `toward` (toward itself included), and where first: `at`. An adaptive
  // method stops there and starts afresh, rather than let its error
  // control stumble over the jump.
  virtual bool NextJump(double /*t*/, double /*toward*/, double& /*at*/) { return false; }
  // The machine code for a classical Runge-Kutta step, or nullptr.
  virtual Rk4Code* Rk4() { return nullptr; }
  // Anything outside the run may look now (an observer, a poll, the run's
  // end): the run stands at (t, x), and whatever the evaluations deferred
  // is brought up to date.
  virtual void Settle(double /*t*/, const Vec5& /*x*/) {}
  // The run goes on after a poll let others in: take up what they changed.
  virtual void Resume() {}
};
