// One evaluation of each of five formulas by this evaluator (Eval/quelm/N),
// by the same formula written in C++ (Eval/native/N, the limit) and by
// muparser (Eval/muparser/N), with x1 = 0.3, x2 = -1.2, x3 = 0.7, t = 1.5,
// a = 2, b = 0.5.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <string>

#include "base/problemstate.h"
#include "formula/evaluator.h"

namespace {

struct FormulaCase {
  const char* Ours;
  const char* Muparser;
};

const FormulaCase kFormulas[6] = {
    {"", ""},
    {"X1", "x1"},
    {"-X2+A*X1", "-x2+a*x1"},
    {"SIN(T)-X1*X2^2", "sin(t)-x1*x2^2"},
    {"X1*(1-X1/A)-B*X1*X2/(1+X1)", "x1*(1-x1/a)-b*x1*x2/(1+x1)"},
    {"EXP(-T/2)*COS(3*T)+SQRT(ABS(X3))-LN(1+X1^2)", "exp(-t/2)*cos(3*t)+sqrt(abs(x3))-ln(1+x1^2)"},
};

void SetPoint(ProblemState& s) {
  s.Point.X[1] = 0.3;
  s.Point.X[2] = -1.2;
  s.Point.X[3] = 0.7;
  s.Point.T = 1.5;
  s.Point.A = 2;
  s.Point.B = 0.5;
  s.TRes = 0.1;
}

void Quelm(benchmark::State& st, int n) {
  ProblemState s;
  SetPoint(s);
  Evaluator ev(s);
  const FormulaText formula(kFormulas[n].Ours);
  ev.EvaluateFormula(formula);  // compiles once, as the first use in a run does
  for (auto _ : st) benchmark::DoNotOptimize(ev.EvaluateFormula(formula));
  if (ev.EvalUndefined || ev.EvalError) st.SkipWithError("formula failed");
}

// The formulas as a C++ programmer would write them, reading the values from
// the problem state at every evaluation.
double Native(const ProblemState& s, int n) {
  const double x1 = s.Point.X[1], x2 = s.Point.X[2], x3 = s.Point.X[3], t = s.Point.T, a = s.Point.A,
               b = s.Point.B;
  switch (n) {
    case 1: return x1;
    case 2: return -x2 + a * x1;
    case 3: return std::sin(t) - x1 * (x2 * x2);
    case 4: return x1 * (1 - x1 / a) - b * x1 * x2 / (1 + x1);
    default: return std::exp(-t / 2) * std::cos(3 * t) + std::sqrt(std::fabs(x3)) - std::log(1 + x1 * x1);
  }
}

template <int N>
void NativeN(benchmark::State& st) {
  ProblemState s;
  SetPoint(s);
  for (auto _ : st) {
    benchmark::DoNotOptimize(&s);
    benchmark::ClobberMemory();  // the values may have changed: read them again
    benchmark::DoNotOptimize(Native(s, N));
  }
}

void Muparser(benchmark::State& st, int n) {
  double x1 = 0.3, x2 = -1.2, x3 = 0.7, t = 1.5, a = 2, b = 0.5;
  mu::Parser p;
  p.DefineVar("x1", &x1);
  p.DefineVar("x2", &x2);
  p.DefineVar("x3", &x3);
  p.DefineVar("t", &t);
  p.DefineVar("a", &a);
  p.DefineVar("b", &b);
  p.SetExpr(kFormulas[n].Muparser);
  p.Eval();
  for (auto _ : st) benchmark::DoNotOptimize(p.Eval());
}

const bool kRegistered = [] {
  for (int n = 1; n <= 5; ++n)
    benchmark::RegisterBenchmark(("Eval/quelm/" + std::to_string(n)).c_str(), Quelm, n);
  benchmark::RegisterBenchmark("Eval/native/1", NativeN<1>);
  benchmark::RegisterBenchmark("Eval/native/2", NativeN<2>);
  benchmark::RegisterBenchmark("Eval/native/3", NativeN<3>);
  benchmark::RegisterBenchmark("Eval/native/4", NativeN<4>);
  benchmark::RegisterBenchmark("Eval/native/5", NativeN<5>);
  for (int n = 1; n <= 5; ++n)
    benchmark::RegisterBenchmark(("Eval/muparser/" + std::to_string(n)).c_str(), Muparser, n);
  return true;
}();

}  // namespace
