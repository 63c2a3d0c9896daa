// The adaptive methods on their classic problems, each a whole run of the
// problem's formulas as the Draw button makes it: Robertson's kinetics to
// t = 40 and van der Pol with mu = 1000 (Lienard's form) to t = 3000 with
// BDF, the Arenstorf orbit over one period with Dormand-Prince at 1e-10.
// The counters give the solver's internal steps, rejected steps and
// right-hand-side evaluations per run.
#include <benchmark/benchmark.h>

#include <initializer_list>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "solver/problemrun.h"

namespace {

struct MethodProblem {
  int Count;
  std::initializer_list<const char*> Equations;
  std::initializer_list<double> Init;
  double A, T1, Step;
  IntegrationMethod Method;
  double RelTol;
};

constexpr double kArenstorfT = 17.0652165601579625588917206249;

void RunMethod(benchmark::State& bs, const MethodProblem& p) {
  ProblemState s;
  s.ProblemMode = p.Count == 1 ? '1' : p.Count == 2 ? '2' : '3';
  s.EquationCount = p.Count;
  ApplyDefaults(s);
  int k = 1;
  for (const char* e : p.Equations) s.EqnText[k++] = e;
  k = 1;
  for (double v : p.Init) s.InitX[k++] = v;
  s.ParamVals[1] = s.Point.A = p.A;
  s.TStart = 0;
  s.TEnd = p.T1;
  s.StepSize = p.Step;
  s.Method = static_cast<int>(p.Method);
  s.RelTol = p.RelTol;
  Evaluator ev(s);
  ProblemRun run(s, ev);
  PassResult r;
  for (auto _ : bs) {
    s.SolutionRows.Clear();
    for (int j = 1; j <= 5; ++j) s.Point.X[j] = s.InitX[j];
    r = run.ComputeSolution(s.TStart, s.TEnd);
    benchmark::DoNotOptimize(s.Soln(r.Rows, 2));
  }
  if (r.Stop != PassStop::Finished) bs.SkipWithError("the run stopped early");
  bs.counters["steps"] = static_cast<double>(r.Stats.Steps);
  bs.counters["rejected"] = static_cast<double>(r.Stats.Rejected);
  bs.counters["evaluations"] = static_cast<double>(r.Stats.Evaluations);
  bs.counters["rows"] = r.Rows;
}

void Robertson(benchmark::State& bs) {
  RunMethod(bs, {3,
                 {"-0.04*X1 + 1E4*X2*X3", "0.04*X1 - 1E4*X2*X3 - 3E7*X2^2", "3E7*X2^2"},
                 {1, 0, 0},
                 0,
                 40,
                 0.1,
                 IntegrationMethod::Bdf,
                 1e-8});
}

void VanDerPol(benchmark::State& bs) {
  RunMethod(bs, {2,
                 {"1000*(X1 - X1^3/3 - X2)", "X1/1000"},
                 {2, 0},
                 0,
                 3000,
                 1,
                 IntegrationMethod::Bdf,
                 kDefaultRelTol});
}

void Arenstorf(benchmark::State& bs) {
  RunMethod(bs, {4,
                 {"X3", "X4",
                  "X1 + 2*X4 - (1-A)*(X1+A)/((X1+A)^2+X2^2)^1.5 - A*(X1-1+A)/((X1-1+A)^2+X2^2)^1.5",
                  "X2 - 2*X3 - (1-A)*X2/((X1+A)^2+X2^2)^1.5 - A*X2/((X1-1+A)^2+X2^2)^1.5"},
                 {0.994, 0, 0, -2.00158510637908252240537862224},
                 0.012277471,
                 kArenstorfT,
                 kArenstorfT / 1000,
                 IntegrationMethod::DormandPrince,
                 1e-10});
}

}  // namespace

BENCHMARK(Robertson)->Name("Method/bdf/robertson")->Unit(benchmark::kMillisecond);
BENCHMARK(VanDerPol)->Name("Method/bdf/vanderpol_mu1000")->Unit(benchmark::kMillisecond);
BENCHMARK(Arenstorf)->Name("Method/dopri5/arenstorf")->Unit(benchmark::kMillisecond);
