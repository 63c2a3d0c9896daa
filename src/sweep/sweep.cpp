/*
 * Runs a parameter sweep on a pool of threads and hands the summaries back in run order. Each
 * worker keeps its own copy of the problem, with an Evaluator and ProblemRun bound to that copy,
 * and takes run numbers from a shared counter. For each run it resets the copy, applies the grid
 * values, draws and stores the summary in a ring slot. The calling thread waits on the slot of the
 * next run, passes it to the sink and frees room in the ring. A stop from the poll is set under
 * the mutex so waiting workers wake and leave.
 */
#include "sweep/sweep.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/derivatives.h"

namespace {

const char* PassWord(PassStop stop) {
  switch (stop) {
    case PassStop::Finished: return "finished";
    case PassStop::EvalFailed: return "no_value";
    case PassStop::OutOfRange: return "out_of_range";
    case PassStop::StoreFull: return "too_many_steps";
    case PassStop::Cancelled: return "cancelled";
    case PassStop::SolverFailed: return "solver_failed";
  }
  // Reached only by a value outside the listed stops.
  return "finished";
}

// Only a failed evaluation with a known equation 1 .. 5 gets a suffix: EvalFailed with 3 gives
// "no_value_x3", with 0 plain "no_value".
std::string StopWord(PassStop stop, int failedEquation) {
  std::string word = PassWord(stop);
  if (stop == PassStop::EvalFailed && failedEquation >= 1 && failedEquation <= 5)
    word += "_x" + std::to_string(failedEquation);
  return word;
}

// What a run may have changed, back as the problem has it.
void ResetRun(const ProblemState& p, ProblemState& w) {
  // Every run starts from the problem's own values, so a summary depends only on its grid point
  // and not on the run before it on this copy.
  w.EquationCount = p.EquationCount;
  w.ParamVals = p.ParamVals;
  w.InitX = p.InitX;
  w.TStart = p.TStart;
  w.TEnd = p.TEnd;
  w.StepSize = p.StepSize;
  w.TRes = p.TRes;
  w.Method = p.Method;
  w.RelTol = p.RelTol;
  w.AbsTol = p.AbsTol;
  w.Backward = p.Backward;
  w.SpeedRatio = p.SpeedRatio;
  w.ZPeriod = p.ZPeriod;
  w.ZSwitch = p.ZSwitch;
  w.Point = p.Point;
  w.DX = p.DX;
}

}  // namespace

int SweepCores() {
  // The CPUs this process may run on: under a batch system's CPU set fewer
  // than the machine has.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  // A failed call or an empty set falls back to hardware_concurrency, which may report 0, hence
  // the floor of 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string SweepStopWord(const RunResult& r) {
  // A backward pass that did not finish is reported even when the forward pass also stopped:
  // backward OutOfRange gives "backward_out_of_range".
  if (r.Backward.Stop != PassStop::Finished)
    return "backward_" + StopWord(r.Backward.Stop, r.Backward.FailedEquation);
  return StopWord(r.Stop, r.FailedEquation);
}

RunSummary SweepRunAt(const ProblemState& problem, const SweepGrid& grid, std::int64_t run,
                      ProblemState& work, Evaluator& evaluator, ProblemRun& integrator) {
  ResetRun(problem, work);
  const std::vector<int> at = grid.Indices(run);
  for (std::size_t j = 0; j < at.size(); ++j)
    ApplySweepValue(grid.Axes()[j], SweepValue(grid.Axes()[j], at[j]), work);
  work.ContinueDrawing = true;
  const RunResult result = DrawSolution(work, evaluator, integrator);
  work.ContinueDrawing = false;
  // A pursuit (mode '4') summarises four variables whatever EquationCount holds.
  const int n = work.ProblemMode == '4' ? 4 : work.EquationCount;
  RunSummary summary = SummariseRows(work.Soln, result.Rows, n);
  summary.Stop = SweepStopWord(result);
  // "escaped" only when the forward pass left the range after a finished backward pass. Every stop
  // but finished and too_many_steps is "failed", so a run with a full store is still classed from
  // the rows it kept.
  if (result.Backward.Stop == PassStop::Finished && result.Stop == PassStop::OutOfRange)
    summary.Attractor = "escaped";
  else if (summary.Stop != "finished" && summary.Stop != "too_many_steps")
    summary.Attractor = "failed";
  else
    summary.Attractor = RowAttractor(work.Soln, result.Rows, n);
  return summary;
}

bool ComputeSweep(ProblemState& problem, const SweepGrid& grid, SweepShard range, int threads,
              WorkPoll* poll, const SweepProgress& progress, const SweepSink& sink) {
  // A reversed range counts as empty and succeeds at once.
  const std::int64_t begin = range.Begin, count = std::max<std::int64_t>(range.End - begin, 0);
  if (count == 0) return true;
  {
    // Compiles the formulas once, here, for every thread to share.
    Evaluator ev(problem);
    RunDerivatives derivatives(ev);
    derivatives.Prepare();
  }
  if (threads <= 0) threads = SweepCores();
  // Never more threads than runs: 3 runs on 8 cores start 3 threads.
  threads = static_cast<int>(std::clamp<std::int64_t>(threads, 1, count));

  // Finished summaries wait in a ring until those before them are handed on;
  // a worker runs at most a ring's length ahead of the sink.
  const std::int64_t ringSize = std::min<std::int64_t>(count, 256 * std::int64_t{threads});
  struct Slot {
    RunSummary Summary;
    std::atomic<bool> Done{false};
  };
  const std::unique_ptr<Slot[]> ring(new Slot[static_cast<std::size_t>(ringSize)]);
  std::atomic<std::int64_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable ready, space;
  std::int64_t handed = 0;  // guarded by mutex

  const auto work = [&]() {
    ProblemState state = problem;
    Evaluator ev(state);
    ProblemRun integrator(state, ev);
    FlagPoll flag(stop);
    const ScopedWorkPoll scope(&flag);
    while (!stop.load(std::memory_order_relaxed)) {
      // fetch_add gives each run index to exactly one worker; an index past count ends that
      // worker.
      const std::int64_t i = next.fetch_add(1);
      if (i >= count) break;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // Slot i % ringSize is free once the sink has taken run i - ringSize. With a ring of 1024,
        // run 1030 waits until handed reaches 7.
        space.wait(lock, [&] { return i < handed + ringSize || stop.load(); });
      }
      if (stop.load()) break;
      RunSummary summary = SweepRunAt(problem, grid, begin + i, state, ev, integrator);
      // A run that a stop may have cut short is not handed on.
      if (stop.load()) break;
      Slot& slot = ring[static_cast<std::size_t>(i % ringSize)];
      slot.Summary = std::move(summary);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex so the caller cannot test the slot, miss this store and sleep
        // through the notify. Release pairs with the caller's acquire, so the summary written
        // above is seen.
        slot.Done.store(true, std::memory_order_release);
      }
      ready.notify_one();
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);

  bool keepGoing = true;
  auto lastAsk = std::chrono::steady_clock::now();
  std::int64_t done = 0;
  while (done < count) {
    // Only the slot of the next run in order is awaited, so summaries reach the sink in run order
    // even when later runs finish first.
    Slot& slot = ring[static_cast<std::size_t>(done % ringSize)];
    bool have = false;
    {
      std::unique_lock<std::mutex> lock(mutex);
      // Waits at most 10 ms, so progress and the poll below still run when no summary arrives.
      have = ready.wait_for(lock, std::chrono::milliseconds(10), [&] {
        return slot.Done.load(std::memory_order_acquire);
      });
    }
    if (have) {
      sink(begin + done, slot.Summary);
      // Done is cleared before handed moves on, so the worker that reuses this slot for run done +
      // ringSize finds it empty.
      slot.Done.store(false, std::memory_order_relaxed);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        handed = ++done;
      }
      space.notify_all();
    }
    const auto now = std::chrono::steady_clock::now();
    if (!have || now - lastAsk >= std::chrono::milliseconds(10)) {
      lastAsk = now;
      if (progress) progress(done, count);
      if (poll && !poll->KeepGoing()) {
        keepGoing = false;
        {
          const std::lock_guard<std::mutex> lock(mutex);
          // Summaries finished but not yet handed stay in the ring; the sink has seen only the
          // unbroken first part.
          stop = true;
        }
        space.notify_all();
        break;
      }
    }
  }
  for (std::thread& t : pool) t.join();
  // Only a sweep that ran to the end reports count of count.
  if (keepGoing && progress) progress(count, count);
  return keepGoing;
}
