/*
 * Builds an orbit diagram: for each of Values parameters spaced evenly from From to To, it
 * integrates from o.Start, skips the transient and records the maxima of one variable.
 * ComputeOrbitDiagram hands columns to worker threads, each with its own state copy, Evaluator and
 * ProblemFlow. The calling thread collects finished column indices, passes them to columnDone,
 * reports progress and turns a poll's stop into a shared flag that each worker's poll reads.
 * OrbitColumnAt computes one column on any flow.
 */
#include "bifurcation/orbitdiagram.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The solution is followed loosely: the diagram shows maxima to a pixel,
// and a column of 800 time units costs some 10000 steps at this tolerance.
constexpr double kRelTol = 1e-6, kAbsTol = 1e-9;

// The formulas and what they read, for an evaluator of another thread.
// The compiled formulas are shared: they never change.
ProblemState FlowCopy(const ProblemState& s) {
  // Fields not listed keep ProblemState's defaults in the copy.
  ProblemState c;
  c.ProblemMode = s.ProblemMode;
  c.EquationCount = s.EquationCount;
  c.EqnText = s.EqnText;
  c.ParamVals = s.ParamVals;
  c.Point = s.Point;
  c.TStart = s.TStart;
  c.TRes = s.TRes;
  c.YText = s.YText;
  c.ZText1 = s.ZText1;
  c.ZText2 = s.ZText2;
  c.ZPeriod = s.ZPeriod;
  c.ZSwitch = s.ZSwitch;
  c.HorzVar = s.HorzVar;
  c.VertVar = s.VertVar;
  c.HorzMin = s.HorzMin;
  c.HorzMax = s.HorzMax;
  c.VertMin = s.VertMin;
  c.VertMax = s.VertMax;
  return c;
}

}  // namespace

double OrbitParameter(double from, double to, int i, int n) {
  if (n < 2) return from;
  // The last index returns To exactly, free of rounding. With n = 5 from 0 to 1, index 2 gives
  // 0.5.
  if (i == n - 1) return to;
  return from + (to - from) * i / (n - 1);
}

bool OrbitColumnAt(ProblemFlow& flow, const OrbitDiagramOptions& o, double p, WorkPoll* poll,
                   OrbitColumn& out) {
  out = {};
  out.P = p;
  const int n = flow.Size();
  if (n < 1) {
    out.Failure = "no equations to integrate";
    out.Done = true;
    return true;
  }
  flow.SetParameter(o.Param, p);
  // Var is clamped to 1..n, then made 0-based.
  const int k = std::clamp(o.Var, 1, n) - 1;
  FlowPoint typical{};
  // Unused by a solver without the matrix, which never calls Jacobian.
  typical.fill(1);
  FlowSolver solver(flow, false, typical, kRelTol, kAbsTol, poll);
  const double end = o.Transient + o.Collect;
  std::vector<double> y(static_cast<std::size_t>(n)), at;
  FlowPoint f0{}, f1{};
  const auto slope = [&](const double* x) {
    FlowPoint f{};
    // A failed evaluation yields 0, which LocateCrossing takes as an exact crossing.
    return flow.Field(x, f.data()) ? 0.0 : f[k];
  };
  // Failed columns count as done; only a stop leaves Done false.
  out.Done = true;
  if (const int failed = flow.Field(o.Start.data(), f0.data())) {
    out.Failure = "X" + std::to_string(failed) + "' has no value at the start";
    return true;
  }
  // tStop = end keeps Step from passing the collection window.
  if (solver.Start(o.Start.data(), end) != FlowSolver::Outcome::Reached) {
    out.Failure = solver.Message();
    return true;
  }
  // The increment also runs after continue, so f0 always holds the slope at the start of the next
  // step.
  for (double t0 = 0, t = 0; t < end; t0 = t, f0 = f1) {
    const FlowSolver::Outcome outcome = solver.Step(t, y.data());
    if (outcome == FlowSolver::Outcome::Stopped) {
      out.Done = false;
      // A stopped column is not finished, and the caller discards it.
      return false;
    }
    if (outcome != FlowSolver::Outcome::Reached) {
      out.Failure = solver.Message();
      break;
    }
    if (const int failed = flow.Field(y.data(), f1.data())) {
      out.Failure = "X" + std::to_string(failed) + "' has no value along the solution";
      break;
    }
    // A maximum of x_k: its slope goes from up to down within the step.
    if (t <= o.Transient || !(f0[k] > 0 && f1[k] <= 0)) continue;
    double tm = 0;
    // A step that straddles the transient can place the maximum before it, hence the check on tm.
    if (LocateCrossing(solver, slope, t0, f0[k], t, f1[k], tm, at) && tm > o.Transient)
      out.Maxima.push_back(at[k]);
    if (static_cast<int>(out.Maxima.size()) >= o.MaxPerValue) break;
  }
  return true;
}

bool ComputeOrbitDiagram(ProblemState& problem, const OrbitDiagramOptions& o, WorkPoll* poll,
                         const Progress& progress, std::vector<OrbitColumn>& out,
                         const std::function<void(int index)>& columnDone) {
  // Columns are pre-filled with their parameter, so unfinished ones still carry it.
  const int values = std::max(o.Values, 2);
  out.assign(static_cast<std::size_t>(values), OrbitColumn{});
  for (int i = 0; i < values; ++i) out[i].P = OrbitParameter(o.From, o.To, i, values);
  {
    // Compiles the formulas once, here, for every thread to share.
    Evaluator ev(problem);
    ProblemFlow flow(ev);
  }
  // hardware_concurrency may return 0; the clamp then gives one thread, and never more threads
  // than columns.
  int threads = o.Threads > 0 ? o.Threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, values);
  std::atomic<int> next{0}, done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  std::vector<int> ready, handed;  // columns finished, not yet handed on
  const auto work = [&]() {
    ProblemState state = FlowCopy(problem);
    Evaluator ev(state);
    ProblemFlow flow(ev);
    FlagPoll flag(stop);
    const ScopedWorkPoll scope(&flag);
    bool stopped = false;
    // next hands each index to exactly one worker.
    for (int i; !stopped && (i = next.fetch_add(1)) < values;) {
      OrbitColumn column;
      stopped = !OrbitColumnAt(flow, o, out[i].P, &flag, column);
      // Stored under the lock: the calling thread hands finished columns on.
      const std::lock_guard<std::mutex> lock(mutex);
      if (!stopped) {
        out[i] = std::move(column);
        ready.push_back(i);
      }
      // Stopped columns are counted too, so done reaches values whenever every worker runs to the
      // end.
      if (done.fetch_add(1) + 1 == values) finished.notify_all();
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(work);
  bool keepGoing = true;
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (done.load() < values) {
      // The 10 ms timeout keeps progress and the poll running even when no column finishes.
      finished.wait_for(lock, std::chrono::milliseconds(10));
      // Callbacks run after unlocking, so workers storing columns are not held up by them.
      handed.swap(ready);
      lock.unlock();
      if (columnDone)
        for (int i : handed) columnDone(i);
      handed.clear();
      if (progress) progress(static_cast<double>(done.load()) / values);
      if (poll && keepGoing && !poll->KeepGoing()) {
        keepGoing = false;
        stop = true;
      }
      lock.lock();
      if (!keepGoing) break;
    }
  }
  for (std::thread& t : pool) t.join();
  // Hands on columns that finished after the last swap, also after a stop.
  if (columnDone)
    for (int i : ready) columnDone(i);
  if (keepGoing && progress) progress(1);
  return keepGoing;
}
