// A whole run of the Lorenz system, 9999 steps of h = 0.01 from (1, 1, 1):
// by the integrator with typed formulas (Y(t), Z(t) and all five right-hand
// sides at every stage, and the solution rows), and by the same RK4 with the
// right-hand sides written in C++, as the limit.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "solver/integrator.h"

namespace {

constexpr double kStep = 0.01;
constexpr double kEnd = 99.99;  // 9999 steps

void LorenzProblem(ProblemState& s) {
  s.ProblemMode = '3';
  s.EquationCount = 3;
  ApplyDefaults(s);
  s.EqnText[1] = "10*(X2-X1)";
  s.EqnText[2] = "X1*(28-X3)-X2";
  s.EqnText[3] = "X1*X2-8/3*X3";
  s.InitX = {0, 1, 1, 1, 0, 0};
  s.StepSize = kStep;
  s.TStart = 0;
  s.TEnd = kEnd;
}

void RunQuelmLorenz(benchmark::State& bs) {
  ProblemState s;
  LorenzProblem(s);
  Evaluator ev(s);
  Integrator integrator(s, ev);
  PassResult r;
  for (auto _ : bs) {
    s.SolutionRows.Clear();
    for (int k = 1; k <= 5; ++k) s.CurX[k] = s.InitX[k];
    r = integrator.ComputeSolution(s.TStart, s.TEnd);
    benchmark::DoNotOptimize(s.Soln(r.Rows, 2));
  }
  if (r.Rows != SolutionStore::Rows || s.SolutionRows.Count() != SolutionStore::Rows)
    bs.SkipWithError("the run did not store 10000 rows");
  bs.counters["x1_end"] = s.Soln(r.Rows, 2);
}

// The same step as RK4Step, with the three right-hand sides in C++ and the
// stored rows kept as numbers.
struct NativeLorenz {
  SolutionStore soln;
  std::vector<std::array<double, 4>> rows;
  double inc[5][6] = {};

  static void Derivatives(const Vec5& x, Vec5& dx) {
    dx[1] = 10 * (x[2] - x[1]);
    dx[2] = x[1] * (28 - x[3]) - x[2];
    dx[3] = x[1] * x[2] - 8.0 / 3 * x[3];
    dx[4] = dx[5] = 0;
  }

  int Run(const Vec5& init, double h, int steps) {
    soln.Clear();
    rows.clear();
    double t = 0;
    Vec5 x = init, dx{};
    soln(1, 1) = t;
    for (int k = 1; k <= 3; ++k) soln(1, k + 1) = x[k];
    rows.push_back({t, x[1], x[2], x[3]});
    int i = 1;
    for (int step = 1; step <= steps; ++step, ++i) {
      const Vec5 xs = x;
      Derivatives(x, dx);
      for (int k = 1; k <= 5; ++k) inc[1][k] = k <= 3 ? h * dx[k] : 0;
      t = t + h / 2;
      for (int k = 1; k <= 5; ++k) x[k] = xs[k] + inc[1][k] / 2;
      Derivatives(x, dx);
      for (int k = 1; k <= 5; ++k) inc[2][k] = k <= 3 ? h * dx[k] : 0;
      for (int k = 1; k <= 5; ++k) x[k] = xs[k] + inc[2][k] / 2;
      Derivatives(x, dx);
      for (int k = 1; k <= 5; ++k) inc[3][k] = k <= 3 ? h * dx[k] : 0;
      t = t + h / 2;
      for (int k = 1; k <= 5; ++k) x[k] = xs[k] + inc[3][k];
      Derivatives(x, dx);
      for (int k = 1; k <= 5; ++k) inc[4][k] = k <= 3 ? h * dx[k] : 0;
      double jump = 0;
      for (int k = 1; k <= 5; ++k) {
        x[k] = (inc[1][k] + 2 * inc[2][k] + 2 * inc[3][k] + inc[4][k]) / 6 + soln(i, k + 1);
        soln(i + 1, k + 1) = x[k];
        jump = std::max(jump, std::fabs(x[k] - soln(i, k + 1)));
      }
      if (!(jump < 100)) break;
      soln(i + 1, 1) = t;
      rows.push_back({t, x[1], x[2], x[3]});
    }
    return i;
  }
};

void RunNativeLorenz(benchmark::State& bs) {
  NativeLorenz native;
  const Vec5 init{0, 1, 1, 1, 0, 0};
  int rows = 0;
  for (auto _ : bs) {
    rows = native.Run(init, kStep, 9999);
    benchmark::DoNotOptimize(native.soln(rows, 2));
  }
  bs.counters["x1_end"] = native.soln(rows, 2);
}

}  // namespace

BENCHMARK(RunQuelmLorenz)->Name("Run/quelm/lorenz")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunNativeLorenz)->Name("Run/native/lorenz")->Unit(benchmark::kMicrosecond);
