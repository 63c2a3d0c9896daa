#pragma once
// The problem's equations as an autonomous flow x' = f(x) of one to five
// unknowns at adjustable parameters, for the questions asked of its
// geometry (closed orbits, rest points along a parameter, orbit
// diagrams), and an accurate integrator of that flow with, on demand, its
// variational equations. t in the formulas is held at 0: these questions
// belong to autonomous systems (see EquationsReadT).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/workpoll.h"
#include "formula/evaluator.h"
#include "solver/adaptive.h"
#include "solver/derivatives.h"

inline constexpr int kMaxFlowSize = 5;
// x1 .. xN at [0] .. [N-1].
using FlowPoint = std::array<double, kMaxFlowSize>;

// What a long computation reports as it goes: the fraction done, 0 .. 1.
using Progress = std::function<void(double fraction)>;

// Where the unknowns may go: a variable on an axis of the graph is held to
// the window's range on that axis; one on no axis is unbounded (±inf).
struct StateBox {
  FlowPoint Lo{}, Hi{};
  // Inside or on the edge, for the first n variables.
  bool Holds(const double* x, int n) const;
  // The width of variable k's range; for an unbounded one the widest
  // bounded range (1 when none is bounded): the scale its steps and
  // tolerances are measured against.
  double Extent(int k) const;
};

// The box of the state's plotting window: HorzVar and VertVar (1 .. 5) take
// the horizontal and vertical ranges.
StateBox WindowBox(const ProblemState& s);

// The number of equations of the problem's mode: 1 in mode 1, 2 in mode 2,
// EquationCount in mode 3, 0 in any other.
int FlowSizeOf(const ProblemState& s);

// The problem's first Size() right-hand sides through the evaluator, at t =
// 0. While it lives it borrows the evaluation point and the parameters of
// the state, and gives both back afterwards.
class ProblemFlow {
 public:
  explicit ProblemFlow(Evaluator& ev);
  ProblemFlow(const ProblemFlow&) = delete;
  ProblemFlow& operator=(const ProblemFlow&) = delete;
  ~ProblemFlow();

  int Size() const { return n_; }
  Evaluator& Ev() { return ev_; }
  // The first equation (1 .. Size()) whose formula does not parse, or 0.
  int Unparsed();

  // f(x) into f; 0, or the number of the first equation without a finite value.
  int Field(const double* x, double* f);
  // The Jacobian df/dx (row-major, Size() x Size()) by central differences
  // with steps relative to x and to `typical` (the scale of each variable);
  // 0, or the number of an equation without a value near x.
  int Jacobian(const double* x, const FlowPoint& typical, double* jac);

  // Parameter p (1 .. 6 = a .. f) as formulas read it.
  double Parameter(int p) const;
  void SetParameter(int p, double value);

  // Right-hand sides evaluated so far (for benchmarks and tests).
  long Evaluations() const { return evaluations_; }

 private:
  Evaluator& ev_;
  ProblemState& s_;
  RunDerivatives rhs_;
  int n_;
  long evaluations_ = 0;
  // What the state held when the flow took over.
  EvalPoint point_;
  Vec5 dx_;
  std::array<double, 7> params_;
  bool evalFailed_;
};

// The solution of a flow from a point, by SUNDIALS' Dormand-Prince pair
// (see AdaptiveSolver). With `variational`, the n x n matrix Phi (row-major,
// after x) follows the variational equations Phi' = Df(x) Phi, the
// Jacobian by central differences; started at the identity, Phi(t) is the
// derivative of the flow after time t with respect to its start. The
// poll is asked about every 64 evaluations of the right-hand sides, so a
// cancel ends a long call.
class FlowSolver {
 public:
  using Outcome = AdaptiveSolver::Outcome;

  FlowSolver(ProblemFlow& flow, bool variational, const FlowPoint& typical, double relTol,
             double absTol, WorkPoll* poll);

  // Unknowns of the integrated system: n, or n + n*n with the matrix.
  int Size() const { return size_; }
  // From x0 (Size() of the flow values) at t = 0; the solver never steps
  // past tStop.
  Outcome Start(const double* x0, double tStop);
  // What Start starts from: x0, then the identity with the matrix.
  std::vector<double> Initial(const double* x0) const;
  // One internal step: t becomes where it ended, y the solution there.
  Outcome Step(double& t, double* y);
  // The dense output within the last step.
  bool At(double t, double* y) { return solver_.Interpolate(t, y); }
  Outcome AdvanceTo(double t, double* y) { return solver_.AdvanceTo(t, y); }
  // Why the last call failed, for the user.
  std::string Message() const;

 private:
  RhsStatus Rhs(const double* y, double* dy);

  ProblemFlow& flow_;
  bool variational_;
  FlowPoint typical_;
  WorkPoll* poll_;
  int n_, size_;
  long calls_ = 0;
  int failed_ = 0;  // the equation without a value that ended a call
  std::vector<double> jac_;
  AdaptiveSolver solver_;
};

// Where g changes sign within the solver's last step [t0, t1] (g(y(t0))
// = g0 and g(y(t1)) = g1 of opposite signs), by the Illinois variant of the
// secant method on the dense output, to the last few bits of t: t and y
// there. false when the dense output fails.
bool LocateCrossing(FlowSolver& solver, const std::function<double(const double*)>& g, double t0,
                    double g0, double t1, double g1, double& t, std::vector<double>& y);

// Newton's method from x for a rest point, the Jacobian by differences:
// x becomes it. false when the iteration meets a singular Jacobian or a
// point without values, strays more than a window beyond the box, or does
// not settle (to 1e-13 of the box) in 50 steps.
bool NewtonRestPoint(ProblemFlow& flow, const StateBox& box, FlowPoint& x);
