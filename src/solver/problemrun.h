#pragma once
// A run of the current problem: the integrator over the problem's system
// (its formulas, or the pursuit in mode 4), with the problem's start,
// domain and step handed in, and the rows going to the problem's store and
// solution rows and to whatever draws or records them (a RunObserver).
#include "base/problemstate.h"
#include "base/workpoll.h"
#include "formula/evaluator.h"
#include "solver/derivatives.h"
#include "solver/integrator.h"
#include "solver/odesystem.h"

// Hooks of a run for the parts that draw or record it. Every hook has a
// do-nothing default, so a caller overrides only what it needs.
class RunObserver {
 public:
  virtual ~RunObserver() = default;
  // A solution row (t, x1 .. xn) was appended, in listing order.
  virtual void RowAppended(double /*t*/, const Vec5& /*x*/, int /*n*/) {}
  // A pass of modes 1-3 has stored rows 1 .. rows of Soln: animate them.
  // Returns false when the user cancelled during the animation.
  virtual bool AnimatePass(int /*rows*/) { return true; }
  // Pursuit: the pursued starts at (p1, p2), the pursuer at (q1, q2).
  virtual void PursuitStart(double /*p1*/, double /*p2*/, double /*q1*/, double /*q2*/) {}
  // Pursuit: a step has stored the new positions (before its range test).
  virtual void DrawPursuitStep(double /*p1*/, double /*p2*/, double /*q1*/, double /*q2*/) {}
};

class ProblemRun : private RunRows {
 public:
  ProblemRun(ProblemState& state, Evaluator& evaluator)
      : s_(state), ev_(evaluator), derivatives_(evaluator) {}

  void SetObserver(RunObserver* observer) { observer_ = observer; }
  // Asked before every step; a stop ends the run as cancelled.
  void SetPoll(WorkPoll* poll) { poll_ = poll; }

  // Pursuit right-hand sides at (t, x); x is the point held in Point.X.
  void PursuitDerivatives(double t, const Vec5& x);
  // A whole run from t0 to t1 with StepSize from InitX (the caller has put
  // InitX into Point.X too), sets StepCount and MaxJump.
  PassResult ComputeSolution(double t0, double t1);
  // The pursuit computation from TStart to TEnd: each step stored, shown to
  // the observer and checked; ContinueDrawing is tested before every step.
  PassResult PursuitRun();

  // The right-hand side that failed in the last derivative evaluation (0: none).
  int FailedEquation() const { return failedEquation_; }

 private:
  PassResult Run(OdeSystem& system, const RunSetup& setup, bool setStepCount);

  void Listed(const SolutionStore& store, int from, int to) override;
  void Computed(double t, const Vec5& x) override;
  bool GoOn() override;

  // The pursuit's right-hand sides as a system.
  class PursuitSystem : public OdeSystem {
   public:
    explicit PursuitSystem(ProblemRun& run) : run_(run) {}
    int Derivatives(double t, const Vec5& x, Vec5& dx) override;
    void Settle(double t, const Vec5& x) override {
      run_.s_.Point.T = t;
      run_.s_.Point.X = x;
    }

   private:
    ProblemRun& run_;
  };

  ProblemState& s_;
  Evaluator& ev_;
  RunDerivatives derivatives_;
  PursuitSystem pursuit_{*this};
  RunObserver* observer_ = nullptr;
  WorkPoll* poll_ = nullptr;
  int failedEquation_ = 0;
};
