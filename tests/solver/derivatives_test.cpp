// The right-hand sides at one point, without an integrator.
#include <gtest/gtest.h>

#include "solver/derivatives.h"
#include "solverfixture.h"

namespace {

using Derivatives = SolverFixture;

TEST_F(Derivatives, RefreshYAndZFirstAndStopAtTheFailure) {
  Mode('3', 5);
  s.YText = "2*T";
  s.ZText1 = "T+10";
  s.ZText2 = "-1";
  s.ZSwitch = 3;
  Equations({"Y(T)+Z(T)", "LN(X1)", "1", "1", "1"});
  s.Point.T = 1.5;
  s.Point.X[1] = 0;
  s.DX = {0, 7, 7, 7, 7, 7};
  EXPECT_EQ(EvalDerivatives(ev, s.Point.T), 2);

  EXPECT_EQ(s.Point.Y, 3.0);
  EXPECT_EQ(s.Point.Z, 11.5);
  EXPECT_EQ(s.DX[1], 14.5);
  EXPECT_TRUE(s.EvalFailed);
  EXPECT_EQ(s.DX[3], 7.0);
  EXPECT_EQ(s.DX[5], 7.0);

  s.Point.X[1] = 1;
  EXPECT_EQ(EvalDerivatives(ev, s.Point.T), 0);
  EXPECT_FALSE(s.EvalFailed);
  EXPECT_EQ(s.DX[2], 0.0);
  EXPECT_EQ(s.DX[5], 1.0);
}

// The direction field asks for slopes at points of its own: Y, Z and the
// equations all see the t asked for, and failures of Y or Z stop nothing.
TEST_F(Derivatives, AtAnyTWithoutARun) {
  Mode('2', 2);
  s.YText = "LN(T-5)";  // no value before t = 5
  s.ZText1 = "T";
  s.ZText2 = "T";
  Equations({"T*X2", "Y(T)+Z(T)"});
  s.Point.T = 0;
  s.Point.X = {0, 0, 3, 0, 0, 0};
  EXPECT_EQ(EvalDerivatives(ev, 2), 0);
  EXPECT_EQ(s.Point.T, 2.0);
  EXPECT_EQ(s.DX[1], 6.0);
  EXPECT_EQ(s.Point.Z, 2.0);
  EXPECT_EQ(s.Point.Y, 0.0) << "Y had no value";
  EXPECT_EQ(s.DX[2], 2.0);
  EXPECT_FALSE(s.EvalFailed);
}

// An integration method sees the run's right-hand sides as (t, x) -> dx/dt:
// the point moves to (t, x), every right-hand side is evaluated there, and a
// failure gives its number and leaves the later dx as they were.
TEST_F(Derivatives, TheRunsRightHandSidesAsASystem) {
  Mode('3', 3);
  s.YText = "T*T";
  Equations({"10*(X2-X1)", "X1*(28-X3)-X2+Y(T)", "X1*X2-8/3*X3"});
  RunDerivatives run(ev);
  run.Prepare();
  OdeSystem& system = run;
  const double t = 0.5;
  const Vec5 x{0, 1.5, -2, 3.25, 0, 0};
  Vec5 dx{};
  EXPECT_EQ(system.Derivatives(t, x, dx), 0);
  EXPECT_EQ(dx[1], 10 * (x[2] - x[1]));
  EXPECT_EQ(dx[2], x[1] * (28 - x[3]) - x[2] + t * t);
  EXPECT_EQ(dx[3], x[1] * x[2] - 8.0 / 3 * x[3]);
  EXPECT_EQ(s.Point.T, t);
  EXPECT_EQ(s.Point.X, x);

  s.EqnText[2] = "LN(X1-5)";
  run.Prepare();
  dx = {0, 7, 7, 7, 7, 7};
  EXPECT_EQ(system.Derivatives(1, x, dx), 2);
  EXPECT_EQ(dx[1], 10 * (x[2] - x[1]));
  EXPECT_EQ(dx[3], 7.0) << "left as it was";
  EXPECT_TRUE(s.EvalFailed);
}

}  // namespace
