#pragma once
// A parameter sweep: the Draw button's run of one problem at every point of
// a grid, each reduced to a summary. The runs go over all cores, each into
// a slot of its own and each from the problem as given plus its grid
// values, so the summaries do not depend on the number of threads or on
// which runs were computed before; any contiguous part of the runs (a
// shard) gives the rows the whole sweep has there.
#include <cstdint>
#include <functional>
#include <string>

#include "base/problemstate.h"
#include "base/workpoll.h"
#include "solver/solverun.h"
#include "sweep/sweepgrid.h"
#include "sweep/sweepreport.h"

// The stop word of a run: "finished"; "out_of_range" (a step changed some
// variable by 100 or more, or a pursuit left the range); "no_value_xK" (the
// right-hand side of xK had no value; "no_value" when it is not known
// which); "too_many_steps" (the domain wanted more steps than a run
// stores: the first 9999 were computed); "solver_failed" (an adaptive
// method gave up); "cancelled". "backward_" in front when the backward
// pass stopped so.
std::string SweepStopWord(const RunResult& result);

// One run of the grid on the calling thread. `work` is a copy of the
// problem whose run fields it overwrites from `problem` first; `evaluator`
// and `integrator` are bound to `work` and kept from run to run.
RunSummary SweepRunAt(const ProblemState& problem, const SweepGrid& grid, std::int64_t run,
                      ProblemState& work, Evaluator& evaluator, ProblemRun& integrator);

// The cores this process may use (its CPU affinity), at least 1: the
// threads of a sweep by default.
int SweepCores();

// Asked on the calling thread for each run, in the order of the runs.
using SweepSink = std::function<void(std::int64_t run, const RunSummary& summary)>;
// Told on the calling thread, about every 10 ms, how many runs are done.
using SweepProgress = std::function<void(std::int64_t done, std::int64_t total)>;

// The runs [range.Begin, range.End) on `threads` threads (0: SweepCores()), each summary handed to sink in order as soon as those before it
// are. The problem's formulas are compiled once, here, for every thread to
// share; otherwise `problem` is read only. The poll is asked on the calling
// thread about every 10 ms; false when it stopped the sweep, after the
// summaries of an unbroken first part of the runs.
bool ComputeSweep(ProblemState& problem, const SweepGrid& grid, SweepShard range, int threads,
              WorkPoll* poll, const SweepProgress& progress, const SweepSink& sink);
