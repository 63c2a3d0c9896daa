#pragma once
// The solve-and-draw run without its pictures: the passes of the Draw
// button's run over the current problem. The graph window supplies a
// RunObserver that animates each pass (and draws the pursuit steps); the
// batch tool passes none and only reads the rows.
#include <string>

#include "base/problemstate.h"
#include "base/workpoll.h"
#include "formula/evaluator.h"
#include "solver/problemrun.h"

// What the user is told after a run.
inline constexpr const char* kOutOfRangeMessage =
    "Values out of Range\rGraphing Terminated..\rDecrease StepSize or Domain";
inline constexpr const char* kEquationErrorCaption = "ERROR...Check your Equations";
// A run wanting more steps than the store holds computes the first 9999 and
// stops there; this tells the user why the curve ends early.
inline constexpr const char* kStoreFullMessage =
    "Too many Steps\rGraphing stopped after 9999 Steps\rIncrease StepSize or Decrease Domain";

struct RunResult {
  // Why the last pass ended (only the last pass decides, as for the flags).
  PassStop Stop = PassStop::Finished;
  // 1 .. 5: the right-hand side that failed, when Stop is EvalFailed.
  int FailedEquation = 0;
  // Some pass was cut at row 10000; the GUI shows kStoreFullMessage.
  bool StoreFull = false;
  // Rows of Soln stored with their t by the last pass.
  int Rows = 0;
  // An adaptive method's work over all passes, and why its solver gave up
  // when Stop is SolverFailed.
  SolverStats Stats;
  std::string SolverMessage;
  // How the backward pass ended, when the run made one (Finished otherwise):
  // the fields above describe the forward pass then.
  PassResult Backward;
};

// The run of the Draw button: clears the flags and the solution rows, then
// in modes '1'-'3' an optional backward pass (StepSize negated meanwhile)
// and the forward pass, each followed by observer->AnimatePass; in mode '4'
// the pursuit run. At the end of a run not cancelled, OutOfRange is set when
// the last step went out of range (never for a pursuit). A cancelled
// animation leaves StepSize positive and ContinueDrawing set again.
// The caller sets ContinueDrawing before, as the Draw button does.
// With a poll, the computation asks it before every step (and long
// evaluations ask the installed poll): a stop ends the pass as cancelled.
RunResult DrawSolution(ProblemState& state, Evaluator& evaluator, RunObserver* observer = nullptr,
                       WorkPoll* poll = nullptr);
// The same with a run made by the caller over state and its evaluator and
// kept from one call to the next, as many runs of one problem do: its
// machine code for the formulas is then made once, not at every call.
RunResult DrawSolution(ProblemState& state, Evaluator& evaluator, ProblemRun& run,
                       RunObserver* observer = nullptr, WorkPoll* poll = nullptr);
