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

}  // namespace
