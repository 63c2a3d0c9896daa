#pragma once
// The classical fourth-order Runge-Kutta integrator of the problem's system,
// bound to the one problem state and its evaluator. It fills the solution
// store and the solution rows; whatever draws or records the points does so
// through a RunObserver, so the stepper itself never draws.
#include "base/problemstate.h"
#include "base/workpoll.h"
#include "formula/evaluator.h"
#include "solver/derivatives.h"
#include "solver/odesystem.h"

// A step whose largest change reaches this is out of range.
inline constexpr double kJumpLimit = 100.0;
// The store's rows: a run can hold at most this many steps.
inline constexpr int kMaxSteps = SolutionStore::Rows - 1;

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

// Why a pass of the computation ended.
enum class PassStop {
  Finished,    // all StepCount steps were computed
  EvalFailed,  // a right-hand side had no value
  OutOfRange,  // a step changed some variable by 100 or more, or gave NaN
  StoreFull,   // the run wanted more than kMaxSteps steps; the store is full
  Cancelled,   // the user cancelled
};

struct PassResult {
  PassStop Stop = PassStop::Finished;
  int Rows = 1;            // rows of Soln stored with their t (1 + stored steps)
  int StepsWanted = 0;     // (t1 - t0) / |h| rounded, before the store's limit
  int FailedEquation = 0;  // 1 .. 5 when Stop is EvalFailed and known, else 0
};

// The number of steps from t0 to t1 with step h: (t1 - t0) / |h| rounded
// half to even; a non-finite quotient gives 0 (NaN) or the int range's end.
int StepCountFor(double t0, double t1, double h);

class Integrator {
 public:
  Integrator(ProblemState& state, Evaluator& evaluator)
      : s_(state), ev_(evaluator), derivatives_(evaluator) {}

  void SetObserver(RunObserver* observer) { observer_ = observer; }
  // Asked before every step; a stop ends the run as cancelled.
  void SetPoll(WorkPoll* poll) { poll_ = poll; }

  // Pursuit right-hand sides at (t, x); x is the point held in Point.X.
  void PursuitDerivatives(double t, const Vec5& x);
  // One step from row i to row i + 1 of Soln (pursuit derivatives in mode 4).
  void RK4Step(int i);
  // A whole run from t0 with StepSize; the caller has put InitX into Point.X.
  PassResult ComputeSolution(double t0, double t1);
  // The pursuit computation from TStart to TEnd: each step stored, shown to
  // the observer and checked; ContinueDrawing is tested before every step.
  PassResult PursuitRun();

  // The right-hand side that failed in the last derivative evaluation (0: none).
  int FailedEquation() const { return failedEquation_; }

 private:
  void StartRun(double t0);
  // RK4Step, except that what it defers (see Publish) may stay deferred.
  void Step(int i);
  // Step through the fused stage code of RunDerivatives, or through the
  // system (t, x) -> dx/dt (pursuits, and runs without that code).
  void FusedStep(int i);
  void GeneralStep(int i);
  // Step through the whole-step code (no poll to ask between stages).
  void WholeStep(int i);
  // The new row from the increments of the four stages, and its range test.
  void FinishStep(int i, const double (&inc)[4][6], bool pursuit);
  // A run defers two things nobody inside it needs: the solution rows of
  // its steps, and Point.Y and Point.Z when no formula of the run reads them.
  // Publish brings both up to date; the run calls it before anything
  // outside it can look (an observer, a poll, its end).
  void Publish() {
    if (derivatives_.Behind()) derivatives_.CatchUp(lastPoint_);
    ListRows();  // last: listing shows the rows to the observer
  }
  // Appends the solution rows of the rows stored since the last call.
  void ListRows();
  bool EvalStopped() const;
  void RangeTest(int i, double jump);
  // Steps from row 1 until a stop; a cancellable run tests ContinueDrawing first.
  void Steps(int steps, bool cancellable, PassResult& result);

  // The pursuit's right-hand sides as a system.
  class PursuitSystem : public OdeSystem {
   public:
    explicit PursuitSystem(Integrator& integrator) : in_(integrator) {}
    int Derivatives(double t, const Vec5& x, Vec5& dx) override;

   private:
    Integrator& in_;
  };

  ProblemState& s_;
  Evaluator& ev_;
  PursuitSystem pursuit_{*this};
  RunObserver* observer_ = nullptr;
  WorkPoll* poll_ = nullptr;
  RunDerivatives derivatives_;
  Vec5 lastPoint_{};  // x of the last derivative evaluation
  int unlistedFrom_ = 0, unlistedTo_ = 0;  // rows stored but not yet listed (from 0: none)
  int failedEquation_ = 0;
};
