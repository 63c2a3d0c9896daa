// Basins of attraction of the damped Duffing oscillator X1' = X2,
// X2' = X1 - X1^3 - 0.25*X2 on -2 .. 2 x -2 .. 2, over the graph of the
// 1920 x 1080 screen (1035 x 616 pixels) in cells of 4 pixels: 39,886
// starts, each by the classical Runge-Kutta method with step 0.05 up to
// t = 50 (Basins/Duffing/threads:N, goal 2 s on every core; the ratio of
// one thread's time to two threads' is the speed-up of the second core).
#include <benchmark/benchmark.h>

#include "base/problemstate.h"
#include "basins/basins.h"

namespace {

void DuffingBasins(benchmark::State& bs) {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  ApplyDefaults(s);
  s.EqnText[1] = "X2";
  s.EqnText[2] = "X1 - X1^3 - 0.25*X2";
  s.HorzMin = s.VertMin = -2;
  s.HorzMax = s.VertMax = 2;
  s.GraphLeft = 0;
  s.GraphRight = 1035;
  s.GraphTop = 0;
  s.GraphBottom = 616;
  s.TStart = 0;
  s.TEnd = 50;
  s.StepSize = 0.05;
  s.Method = static_cast<int>(IntegrationMethod::Rk4);
  BasinOptions o;
  o.Block = 4;
  o.Threads = static_cast<int>(bs.range(0));
  BasinMap map;
  BasinsEnd end = BasinsEnd::Done;
  for (auto _ : bs) {
    end = ComputeBasins(s, o, nullptr, {}, map);
    benchmark::DoNotOptimize(map.Cells.data());
  }
  if (end != BasinsEnd::Done) bs.SkipWithError("the basins did not finish");
  bs.counters["starts"] = map.Grid.Cells();
  bs.counters["undecided"] = map.Counts()[static_cast<std::size_t>(map.UndecidedClass())];
  bs.counters["starts/s"] = benchmark::Counter(static_cast<double>(map.Grid.Cells()) *
                                                   static_cast<double>(bs.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(DuffingBasins)
    ->Name("Basins/Duffing")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
