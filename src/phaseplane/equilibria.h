#pragma once
// Rest points of an autonomous pair: found by Newton's method with a
// finite-difference Jacobian from the grid cells where both nullclines
// pass, and classified by the eigenvalues of the Jacobian there.
#include <array>
#include <complex>
#include <optional>
#include <vector>

#include "graph/plotgeometry.h"
#include "phaseplane/phasegrid.h"

enum class RestPointType {
  Saddle,
  StableNode,
  UnstableNode,
  StableFocus,
  UnstableFocus,
  Centre,  // of the linearisation: the nonlinear terms decide the real picture
  Degenerate,
};

// "saddle", "stable node", "unstable node", "stable focus",
// "unstable focus", "centre", "degenerate".
const char* RestPointTypeName(RestPointType type);

// [[dX1'/dx1, dX1'/dx2], [dX2'/dx1, dX2'/dx2]].
struct Jacobian2 {
  double A = 0, B = 0, C = 0, D = 0;
};

// What counts as zero when the type is decided, relative to the Jacobian's
// largest entry s: a trace below kTypeTolerance * s, a determinant below
// kTypeTolerance * s^2. Central differences are good to about 1e-10 of s for
// smooth formulas, so these lie well above their error and well below any
// difference a picture could show.
inline constexpr double kTypeTolerance = 1e-7;
// A discriminant below kRepeatedTolerance * s^2 gives one repeated real
// eigenvalue (a node): eigenvalues that close (about 3e-5 of s) are as
// uncertain as the differences make them, since they move with the square
// root of the Jacobian's error.
inline constexpr double kRepeatedTolerance = 1e-9;

// The two eigenvalues: real ones larger first; a complex pair with the
// positive imaginary part first; a discriminant within kRepeatedTolerance
// of 0 gives the repeated real eigenvalue, as the type says.
std::array<std::complex<double>, 2> EigenvaluesOf(const Jacobian2& j);

// Degenerate when some eigenvalue is 0 within the tolerance (or the
// Jacobian is 0); else saddle for a negative determinant; else a focus or
// centre for complex eigenvalues (centre when the trace is 0 within the
// tolerance) and a node for real ones, stable for a negative trace.
RestPointType Classify(const Jacobian2& j);

struct Equilibrium {
  double X1 = 0, X2 = 0;
  Jacobian2 J;
  std::array<std::complex<double>, 2> Eigen;
  RestPointType Type = RestPointType::Degenerate;
};

// The rest point as it is shown: a coordinate within 1e-12 of the window's
// extent of 0, or a part of an eigenvalue within 1e-9 of the Jacobian's
// largest entry of 0, is written as 0; differences that small lie below
// what the computation can tell apart.
Equilibrium ShownRestPoint(const Equilibrium& e, const PhaseWindow& w);

// The Jacobian at (h, v) by central differences (one-sided where one
// neighbour has no value); nothing when neither side of a direction has one.
std::optional<Jacobian2> JacobianAt(PhaseSides& sides, double h, double v, const PhaseWindow& w);

// Newton's method from start: a point where both sides vanish, or nothing
// when start has no values, the iteration meets a singular Jacobian,
// wanders more than a window away, or does not settle in 60 steps. A step
// whose end has no values is cut back to the last point along it that has
// them, so the iteration stays inside the region where both sides are
// defined and may settle on its edge. A point is accepted only when each
// residual stands for less than 1e-6 pixel of movement along its gradient
// (or is 1e-12 of the side's scale).
std::optional<WorldPoint> NewtonRestPoint(PhaseSides& sides, WorldPoint start,
                                          const PhaseWindow& w, const std::array<double, 2>& scale);

// Every rest point inside the window or on its edge that Newton's method
// reaches from the cells (the ring outside the window included) where both
// sides may vanish: from the centre of a cell whose corners all have values
// and where both sides take 0 between their corners' least and greatest
// values; from the corners where both have values of a cell on the edge of
// a region where a side has none (a rest point may lie on that edge, as at
// the origin of X1' = SQRT(X1), X2' = -X2). Two closer than a pixel in both
// directions count as one. Rest points that are not isolated (a side 0 at
// all four corners of a cell, or a curve of them, where the Jacobian is
// singular all along) are not listed. Sorted as SortRestPoints sorts. At
// most kMaxRestPoints. false when the poll stopped the work (out holds what
// was found).
inline constexpr std::size_t kMaxRestPoints = 1000;
bool FindEquilibria(const PhaseGrid& grid, PhaseSides& sides, WorkPoll* poll,
                    std::vector<Equilibrium>& out);

// By x1, then x2, where x1 values less than a pixel of the window apart
// from the one before count as equal: rest points on one vertical line
// differ in x1 by rounding alone, and are listed up that line.
void SortRestPoints(std::vector<Equilibrium>& points, const PhaseWindow& w);
