// A whole run of the Lorenz system, 9999 steps of h = 0.01 from (1, 1, 1):
// by the integrator with typed formulas and the solution rows
// (Run/quelm/lorenz), the same with X1' reading Y(t) = sin(t) and Z(t), so
// that both are evaluated at every stage (Run/quelm/lorenz_yz), by the same
// RK4 with the right-hand sides written in C++, as the limit
// (Run/native/lorenz, and Run/native/lorenz_yz computing the same Y and Z
// at every stage), and with them evaluated by muparser
// (Run/muparser/lorenz). Compare the ratios of medians of one process run.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "solver/problemrun.h"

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

void RunQuelm(benchmark::State& bs, bool readsYZ) {
  ProblemState s;
  LorenzProblem(s);
  if (readsYZ) {
    s.YText = "SIN(T)";
    s.EqnText[1] = "10*(X2-X1)+Y(T)*Z(T)/100";
  }
  Evaluator ev(s);
  ProblemRun integrator(s, ev);
  PassResult r;
  for (auto _ : bs) {
    s.SolutionRows.Clear();
    for (int k = 1; k <= 5; ++k) s.Point.X[k] = s.InitX[k];
    r = integrator.ComputeSolution(s.TStart, s.TEnd);
    benchmark::DoNotOptimize(s.Soln(r.Rows, 2));
  }
  if (r.Rows != SolutionStore::Rows || s.SolutionRows.Count() != SolutionStore::Rows)
    bs.SkipWithError("the run did not store 10000 rows");
  bs.counters["x1_end"] = s.Soln(r.Rows, 2);
}

void RunQuelmLorenz(benchmark::State& bs) { RunQuelm(bs, false); }
void RunQuelmLorenzYZ(benchmark::State& bs) { RunQuelm(bs, true); }

// The right-hand sides in C++.
struct CppLorenz {
  static void Derivatives(double /*t*/, const Vec5& x, Vec5& dx) {
    dx[1] = 10 * (x[2] - x[1]);
    dx[2] = x[1] * (28 - x[3]) - x[2];
    dx[3] = x[1] * x[2] - 8.0 / 3 * x[3];
    dx[4] = dx[5] = 0;
  }
};

// The same with X1' = 10*(X2-X1)+Y(T)*Z(T)/100, Y(t) = sin(t) and Z(t) the
// default pieces 2 and 0, period 6 and cut 0.5 from t = 0. The argument
// goes through DoNotOptimize so that the compiler cannot share one sin
// between the two middle stages, which the typed formulas cannot either.
struct CppLorenzYZ {
  static void Derivatives(double t, const Vec5& x, Vec5& dx) {
    double at = t;
    benchmark::DoNotOptimize(at);
    const double y = std::sin(at);
    double r = std::fmod(at, 6.0);
    if (r < 0) r += 6.0;
    const double z = r < 0.5 ? 2.0 : 0.0;
    CppLorenz::Derivatives(t, x, dx);
    dx[1] += y * z / 100;
  }
};

// The right-hand sides evaluated by muparser, reading x1 .. x3 where the
// step leaves them.
class MuparserLorenz {
 public:
  MuparserLorenz() {
    const char* const texts[3] = {"10*(x2-x1)", "x1*(28-x3)-x2", "x1*x2-8/3*x3"};
    for (int k = 0; k < 3; ++k) {
      parsers_[k].DefineVar("x1", &x_[1]);
      parsers_[k].DefineVar("x2", &x_[2]);
      parsers_[k].DefineVar("x3", &x_[3]);
      parsers_[k].SetExpr(texts[k]);
      parsers_[k].Eval();
    }
  }
  void Derivatives(double /*t*/, const Vec5& x, Vec5& dx) {
    x_ = x;
    for (int k = 1; k <= 3; ++k) dx[k] = parsers_[k - 1].Eval();
    dx[4] = dx[5] = 0;
  }

 private:
  Vec5 x_{};
  mu::Parser parsers_[3];
};

// The integrator's classical step, with the right-hand sides of System and the
// stored rows kept as numbers.
template <class System>
struct HandWrittenRun {
  SolutionStore soln;
  std::vector<std::array<double, 4>> rows;
  double inc[5][6] = {};
  System system;

  void Derivatives(double t, const Vec5& x, Vec5& dx) { system.Derivatives(t, x, dx); }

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
      Derivatives(t, x, dx);
      for (int k = 1; k <= 5; ++k) inc[1][k] = k <= 3 ? h * dx[k] : 0;
      t = t + h / 2;
      for (int k = 1; k <= 5; ++k) x[k] = xs[k] + inc[1][k] / 2;
      Derivatives(t, x, dx);
      for (int k = 1; k <= 5; ++k) inc[2][k] = k <= 3 ? h * dx[k] : 0;
      for (int k = 1; k <= 5; ++k) x[k] = xs[k] + inc[2][k] / 2;
      Derivatives(t, x, dx);
      for (int k = 1; k <= 5; ++k) inc[3][k] = k <= 3 ? h * dx[k] : 0;
      t = t + h / 2;
      for (int k = 1; k <= 5; ++k) x[k] = xs[k] + inc[3][k];
      Derivatives(t, x, dx);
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

template <class System>
void RunHandWritten(benchmark::State& bs) {
  HandWrittenRun<System> run;
  const Vec5 init{0, 1, 1, 1, 0, 0};
  int rows = 0;
  for (auto _ : bs) {
    rows = run.Run(init, kStep, 9999);
    benchmark::DoNotOptimize(run.soln(rows, 2));
  }
  bs.counters["x1_end"] = run.soln(rows, 2);
}

}  // namespace

BENCHMARK(RunQuelmLorenz)->Name("Run/quelm/lorenz")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunQuelmLorenzYZ)->Name("Run/quelm/lorenz_yz")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunHandWritten<CppLorenz>)->Name("Run/native/lorenz")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunHandWritten<CppLorenzYZ>)->Name("Run/native/lorenz_yz")->Unit(benchmark::kMicrosecond);
BENCHMARK(RunHandWritten<MuparserLorenz>)
    ->Name("Run/muparser/lorenz")
    ->Unit(benchmark::kMicrosecond);
