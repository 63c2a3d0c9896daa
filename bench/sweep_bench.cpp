// A sweep of Lorenz runs, each the run of Run/quelm/lorenz (9999 steps of
// h = 0.01 from (x1, 1, 1)) with x1 varied, reduced to every report a row
// can carry, on one thread and on two (Sweep/quelm/lorenz/threads:N). The
// counter runs_per_s_per_core is what one core gets through: compare it
// with 1 / the time of Run/quelm/lorenz, and the two thread counts' totals
// (items_per_second) for the second core's speed-up.
#include <benchmark/benchmark.h>

#include <string>

#include "base/problemstate.h"
#include "sweep/sweep.h"

namespace {

constexpr int kRuns = 400;

void SweepLorenz(benchmark::State& bs) {
  const int threads = static_cast<int>(bs.range(0));
  ProblemState s;
  s.ProblemMode = '3';
  s.EquationCount = 3;
  ApplyDefaults(s);
  s.EqnText[1] = "10*(X2-X1)";
  s.EqnText[2] = "X1*(28-X3)-X2";
  s.EqnText[3] = "X1*X2-8/3*X3";
  s.InitX = {0, 1, 1, 1, 0, 0};
  s.StepSize = 0.01;
  s.TStart = 0;
  s.TEnd = 99.99;
  std::string error;
  const SweepGrid grid({*ParseSweepAxis("x1=0.5:1.5:" + std::to_string(kRuns), error)});
  const std::vector<SweepReport> reports = {SweepReport::Final, SweepReport::Min,
                                            SweepReport::Max,   SweepReport::Mean,
                                            SweepReport::Period, SweepReport::Stop,
                                            SweepReport::Attractor};
  std::string rows;
  int finished = 0;
  for (auto _ : bs) {
    rows.clear();
    finished = 0;
    ComputeSweep(s, grid, {0, grid.Runs()}, threads, nullptr, nullptr,
                 [&](std::int64_t run, const RunSummary& r) {
                   AppendSweepRow(rows, grid.Values(run), reports, r);
                   finished += r.Stop == "finished" && r.Rows == SolutionStore::Rows;
                 });
    benchmark::DoNotOptimize(rows.data());
  }
  if (finished != kRuns) bs.SkipWithError("some run did not store 10000 rows");
  bs.SetItemsProcessed(bs.iterations() * kRuns);
  bs.counters["runs_per_s_per_core"] = benchmark::Counter(
      static_cast<double>(bs.iterations()) * kRuns / threads, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(SweepLorenz)->Name("Sweep/quelm/lorenz")->ArgName("threads")->Arg(1)->Arg(2)
    ->UseRealTime()->Unit(benchmark::kMillisecond);
