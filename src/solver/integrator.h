#pragma once
// The classical fourth-order Runge-Kutta integrator of a system
// (t, x) -> dx/dt. It knows the run only as what is handed in (start,
// domain, step and its direction, the store's limit) and hands the rows
// out through a store and a RunRows; whatever the system is (the problem's
// formulas, the pursuit), the stepper neither sees nor draws it.
#include <string>

#include "base/problemstate.h"
#include "base/solutionstore.h"
#include "base/valuetypes.h"
#include "base/workpoll.h"
#include "solver/odesystem.h"
#include "solver/solverstats.h"

// A step whose largest change reaches this is out of range.
inline constexpr double kJumpLimit = 100.0;
// The store's rows: a run can hold at most this many steps.
inline constexpr int kMaxSteps = SolutionStore::Rows - 1;

// Why a pass of the computation ended.
enum class PassStop {
  Finished,    // all StepCount steps were computed
  EvalFailed,  // a right-hand side had no value
  OutOfRange,  // a step changed some variable by 100 or more, or gave NaN
  StoreFull,   // the run wanted more than kMaxSteps steps; the store is full
  Cancelled,   // the user cancelled
  SolverFailed,  // an adaptive solver gave up (PassResult::SolverMessage says why)
};

struct PassResult {
  PassStop Stop = PassStop::Finished;
  int Rows = 1;            // rows of Soln stored with their t (1 + stored steps)
  int StepsWanted = 0;     // (t1 - t0) / |h| rounded, before the store's limit
  int FailedEquation = 0;  // 1 .. 5 when Stop is EvalFailed and known, else 0
  SolverStats Stats;       // an adaptive method's work
  std::string SolverMessage;  // why an adaptive solver gave up, for the user
};

// The number of steps from t0 to t1 with step h: (t1 - t0) / |h| rounded
// half to even; a non-finite quotient gives 0 (NaN) or the int range's end.
int StepCountFor(double t0, double t1, double h);

// What a run needs from the problem.
struct RunSetup {
  // The domain: the run starts at T0 and takes (T1 - T0) / |H| steps,
  // backward in t when H is negative.
  double T0 = 0, T1 = 0;
  double H = 0;
  Vec5 X0{};              // the start, x1 .. x5 (lanes beyond N are stored as +0)
  int N = 0;              // the system's equations, 0 .. 5
  // The method; the adaptive ones deliver rows on the same grid of t.
  IntegrationMethod Method = IntegrationMethod::Rk4;
  double RelTol = kDefaultRelTol, AbsTol = kDefaultAbsTol;
  // The sink is asked GoOn before every step and told of every step.
  bool Interactive = false;
  // Someone watches the rows as they come: each is listed (the system
  // settled first) as soon as it is stored.
  bool Watched = false;
};

// Where a run's rows go. Rows are first stored in the store, then listed
// here in order; a run lists them before anything outside it can look.
class RunRows {
 public:
  virtual ~RunRows() = default;
  // Rows from .. to of the store (each (t, x1 .. x5)) are in range and stored.
  virtual void Listed(const SolutionStore& store, int from, int to) = 0;
  // Interactive runs: a step computed (t, x), before its range test.
  virtual void Computed(double /*t*/, const Vec5& /*x*/) {}
  // Interactive runs: false stops the run, before its next step, as cancelled.
  virtual bool GoOn() { return true; }
};

class Integrator {
 public:
  Integrator(OdeSystem& system, SolutionStore& store, RunRows& rows)
      : system_(system), store_(store), rows_(rows) {}

  // Asked before every step; a stop ends the run as cancelled.
  void SetPoll(WorkPoll* poll) { poll_ = poll; }

  // A whole run: the store cleared, row 1 the start, then steps until the
  // domain's end, the store's limit or a stop.
  PassResult Run(const RunSetup& setup);

  // The range test's measure of the last step: its largest change, or 1
  // before any step and after a step a cut ended.
  double LastJump() const { return jump_; }
  // The right-hand side that failed in the last derivative evaluation (0: none).
  int FailedEquation() const { return failedEquation_; }
  // The steps the last run was to take: StepsWanted within the store's limit.
  int StepCount() const { return stepCount_; }

 private:
  // The step from row i to row i + 1; false when it was cut short.
  bool Step(int i);
  // The system's machine code, after the run's start or a poll.
  void TakeCode();
  // Through the system's Derivatives, its stage code, or its step code.
  bool GeneralStep(int i);
  bool StageSteps(int i);
  bool WholeStep(int i);
  // Whole steps from row 1 until out of range; the rows they stored.
  int QuietSteps(int steps, PassResult& result);
  // The new row from the increments of the four stages, and its range test.
  void FinishStep(int i, const double (&inc)[4][6]);
  void RangeTest(int i);
  bool Cut() const { return poll_ != nullptr && poll_->Stopped(); }
  // The store's new rows to the sink, after the system settled: a run
  // defers both until something outside it can look.
  void Publish();
  // Steps from row 1 until a stop.
  void Steps(int steps, PassResult& result);
  // The rows of an adaptive method: its solution at each step's t.
  void AdaptiveSteps(int steps, PassResult& result);

  OdeSystem& system_;
  SolutionStore& store_;
  RunRows& rows_;
  WorkPoll* poll_ = nullptr;
  Rk4Code* code_ = nullptr;  // the system's machine code for this run
  bool wholeSteps_ = false;  // the steps go through its step code
  RunSetup setup_;
  double hHalf_ = 0;  // h / 2, by which t moves
  // Where the run stands: the last step's (t, x), x in row at_ of the store
  // (or, after a cut, in cutX_).
  double t_ = 0;
  int at_ = 1;
  bool cut_ = false;
  Vec5 cutX_{};
  double jump_ = 1.0;
  int unlistedFrom_ = 0, unlistedTo_ = 0;  // rows stored but not yet listed (from 0: none)
  int failedEquation_ = 0;
  int stepCount_ = 0;
};
