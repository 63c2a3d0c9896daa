#pragma once
// The adaptive methods of a run, from SUNDIALS: ARKODE's explicit
// Dormand-Prince 5(4) pair and CVODE's variable-order BDF with a dense
// Newton solver. The solver chooses its own internal steps under a
// relative and an absolute tolerance and hands out the solution at any t
// it has passed through its dense output. It sees a system of any size as
// a function (t, x) -> dx/dt over plain arrays, so the same solver serves a
// run of the problem's five equations and a larger system built on them
// (variational equations, say).
#include <functional>
#include <memory>
#include <string>

#include "base/problemstate.h"
#include "base/valuetypes.h"
#include "base/workpoll.h"
#include "solver/odesystem.h"
#include "solver/solverstats.h"

// What the right-hand side tells the solver.
enum class RhsStatus {
  Ok,
  Failed,   // some right-hand side has no value: the run ends there
  Stopped,  // the work is to stop (a cancel): the run ends there
};

class AdaptiveSolver {
 public:
  // dx = f(t, x), both arrays of the system's size.
  using Rhs = std::function<RhsStatus(double t, const double* x, double* dx)>;

  // How a call ended.
  enum class Outcome { Reached, RhsFailed, Stopped, Failed };

  // method must be DormandPrince or Bdf; size at least 1.
  AdaptiveSolver(IntegrationMethod method, int size, Rhs rhs, double relTol, double absTol);
  ~AdaptiveSolver();
  AdaptiveSolver(const AdaptiveSolver&) = delete;
  AdaptiveSolver& operator=(const AdaptiveSolver&) = delete;

  // The internal steps one call may take before it gives up as "too much work".
  static constexpr long kMaxStepsPerCall = 50000;

  // Starts at (t0, x0); the solver never steps past tStop (the direction of
  // integration is that from t0 to tStop).
  Outcome Start(double t0, const double* x0, double tStop);
  // Starts afresh at (t, x) with a new stop time, as after a jump of the
  // right-hand side; the work so far still counts in Stats.
  Outcome Restart(double t, const double* x, double tStop);
  // The solution at tout (between the last tout and tStop) into x.
  Outcome AdvanceTo(double tout, double* x);
  // One internal step towards tStop: t becomes where it ended and x the
  // solution there.
  Outcome StepOnce(double& t, double* x);
  // The dense output at t within the last internal step.
  bool Interpolate(double t, double* x);

  // Why the last call failed, for the user (empty after success).
  const std::string& Message() const { return message_; }
  // Where the solver stands (after a failure: how far it got).
  double Time() const { return t_; }
  SolverStats Stats() const;

 private:
  struct Impl;
  Outcome Finish(int flag, double* x);
  std::unique_ptr<Impl> impl_;
  std::string message_;
  double t_ = 0;
  SolverStats before_;  // the work before the last restart
};

// An adaptive method over a system of at most five equations, from a start
// towards an end: its solution at any t on the way, in order. Where the
// system says a right-hand side jumps, the solver stops and starts afresh,
// each stretch seen with the right-hand sides as they are just before its
// end, so that the error control never has to stumble over a jump.
class AdaptiveFlow {
 public:
  using Outcome = AdaptiveSolver::Outcome;

  // n: the system's equations, 1 .. 5. The poll, when given, is asked
  // whether to stop at every evaluation and lets events in at every jump
  // (the system resumed after).
  AdaptiveFlow(OdeSystem& system, int n, IntegrationMethod method, double relTol, double absTol,
               WorkPoll* poll = nullptr);

  Outcome Start(double t0, const Vec5& x0, double tEnd);
  // x (x[1] .. x[n]) at t, t going from the start towards the end.
  Outcome To(double t, Vec5& x);

  // The right-hand side that had no value (after RhsFailed).
  int FailedEquation() const { return failedEquation_; }
  // Why the solver gave up (after Failed).
  const std::string& Message() const { return solver_.Message(); }
  SolverStats Stats() const { return solver_.Stats(); }

 private:
  RhsStatus Rhs(double t, const double* x, double* dx);
  void NextStretch(double from);

  OdeSystem& system_;
  int n_;
  WorkPoll* poll_;
  AdaptiveSolver solver_;
  double way_ = 1, end_ = 0;
  // The solver works up to until_: the next jump, or the end.
  double until_ = 0;
  bool atJump_ = false;
  double x_[5] = {};  // where the solver stands
  int failedEquation_ = 0;
};

// The user's name of a method, as the method dialog and the status bar say it.
const char* MethodName(IntegrationMethod method);
