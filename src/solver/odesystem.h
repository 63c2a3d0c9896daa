#pragma once
// A system x' = f(t, x) of at most five equations as an integration method
// sees it: a map from (t, x) to dx/dt, and nothing of the problem, the
// formulas or the window behind it.
#include "base/valuetypes.h"

class OdeSystem {
 public:
  virtual ~OdeSystem() = default;
  // dx[k] = f_k(t, x) for k = 1 .. 5 (x and dx indexed 1 .. 5; equations
  // beyond the system's own give anything, a method multiplies them by 0).
  // Returns 0 when every right-hand side has a value, else the number of
  // the first without one; dx from there on is left as it was.
  virtual int Derivatives(double t, const Vec5& x, Vec5& dx) = 0;
};
