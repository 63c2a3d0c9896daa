// Closed orbits, rest points along a parameter and the orbit diagram:
// the van der Pol cycle from a start off it (Cycle/VanDerPol, goal 20 ms),
// the Lorenz rest points over rho 0 .. 30 with their branch and Hopf points
// (Continuation/Lorenz, goal 50 ms), and the Roessler orbit diagram of 400
// values of c over 2 .. 6 on one thread and on every core
// (OrbitDiagram/Roessler/threads:N, goal 3 s; the ratio of the two is the
// speed-up).
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "base/problemstate.h"
#include "bifurcation/continuation.h"
#include "bifurcation/cycle.h"
#include "bifurcation/orbitdiagram.h"
#include "formula/evaluator.h"

namespace {

void SetUp(ProblemState& s, char mode, std::initializer_list<const char*> equations) {
  s.ProblemMode = mode;
  s.EquationCount = static_cast<int>(equations.size());
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  ApplyDefaults(s);
  int k = 1;
  for (const char* e : equations) s.EqnText[k++] = e;
}

void VanDerPolCycle(benchmark::State& bs) {
  ProblemState s;
  SetUp(s, '2', {"X2", "(1 - X1^2)*X2 - X1"});
  Evaluator ev(s);
  ProblemFlow flow(ev);
  CycleOptions o;
  o.Box = WindowBox(s);
  const FlowPoint start{0.5, 0.5};
  CycleResult r;
  for (auto _ : bs) {
    r = FindCycle(flow, start.data(), o, nullptr);
    // A pointer: DoNotOptimize on a double can hand back other bits.
    benchmark::DoNotOptimize(r.Orbit.data());
  }
  bs.counters["period"] = r.Period;
  if (r.Failure != CycleFailure::None) bs.SkipWithError(r.Message.c_str());
}
BENCHMARK(VanDerPolCycle)->Name("Cycle/VanDerPol")->Unit(benchmark::kMillisecond);

void LorenzContinuation(benchmark::State& bs) {
  ProblemState s;
  SetUp(s, '3', {"10*(X2 - X1)", "A*X1 - X2 - X1*X3", "X1*X2 - 8/3*X3"});
  s.HorzMin = s.VertMin = -30;
  s.HorzMax = s.VertMax = 30;
  Evaluator ev(s);
  ProblemFlow flow(ev);
  ContinuationOptions o;
  o.Param = 1;
  o.From = 0;
  o.To = 30;
  o.Box = WindowBox(s);
  ContinuationResult r;
  for (auto _ : bs) {
    ContinueRestPoints(flow, o, nullptr, {}, r);
    benchmark::DoNotOptimize(r.Special.data());
  }
  bs.counters["special"] = static_cast<double>(r.Special.size());
  bs.counters["evaluations"] = static_cast<double>(flow.Evaluations()) / static_cast<double>(bs.iterations());
}
BENCHMARK(LorenzContinuation)->Name("Continuation/Lorenz")->Unit(benchmark::kMillisecond);

void RoesslerOrbitDiagram(benchmark::State& bs) {
  ProblemState s;
  SetUp(s, '3', {"-X2 - X3", "X1 + 0.2*X2", "0.2 + X3*(X1 - C)"});
  OrbitDiagramOptions o;
  o.Param = 3;
  o.From = 2;
  o.To = 6;
  o.Values = 400;
  o.Start = {1, 1, 0};
  o.Threads = static_cast<int>(bs.range(0));
  std::vector<OrbitColumn> columns;
  for (auto _ : bs) {
    ComputeOrbitDiagram(s, o, nullptr, {}, columns);
    benchmark::DoNotOptimize(columns.data());
  }
}
BENCHMARK(RoesslerOrbitDiagram)
    ->Name("OrbitDiagram/Roessler")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
