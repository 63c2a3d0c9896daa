// A four-parameter Lotka-Volterra fit to 21 points (hare and lynx counts
// made by the model itself from known parameters), from a start 30 % off,
// with Dormand-Prince: the whole FitProblem call. Counters: iterations.
#include <benchmark/benchmark.h>

#include <cmath>

#include "base/problemstate.h"
#include "fit/paramfit.h"

namespace {

void LotkaVolterraFit(benchmark::State& bs) {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  ApplyDefaults(s);
  s.EqnText[1] = "A*X1 - B*X1*X2";
  s.EqnText[2] = "-C*X2 + D*X1*X2";
  s.InitX[1] = 30;
  s.InitX[2] = 4;
  s.TStart = 0;
  s.Method = static_cast<int>(IntegrationMethod::DormandPrince);
  const double truth[4] = {0.55, 0.028, 0.84, 0.026};
  // The data: a fine RK4 of the model at the true values.
  DataTable data;
  data.Has[1] = data.Has[2] = true;
  double x = 30, y = 4;
  const double h = 1e-3;
  for (int i = 0; i <= 20000; ++i) {
    if (i % 1000 == 0) {
      data.T.push_back(i * h);
      data.X[1].push_back(x);
      data.X[2].push_back(y);
    }
    const auto fx = [&](double u, double v) { return truth[0] * u - truth[1] * u * v; };
    const auto fy = [&](double u, double v) { return -truth[2] * v + truth[3] * u * v; };
    const double k1x = fx(x, y), k1y = fy(x, y);
    const double k2x = fx(x + h / 2 * k1x, y + h / 2 * k1y), k2y = fy(x + h / 2 * k1x, y + h / 2 * k1y);
    const double k3x = fx(x + h / 2 * k2x, y + h / 2 * k2y), k3y = fy(x + h / 2 * k2x, y + h / 2 * k2y);
    const double k4x = fx(x + h * k3x, y + h * k3y), k4y = fy(x + h * k3x, y + h * k3y);
    x += h / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
    y += h / 6 * (k1y + 2 * k2y + 2 * k3y + k4y);
  }
  std::vector<FitUnknown> unknowns;
  const double off[4] = {1.3, 0.7, 0.7, 1.3};
  for (int j = 0; j < 4; ++j) {
    FitUnknown u;
    u.Index = j + 1;
    u.Start = truth[j] * off[j];
    unknowns.push_back(u);
  }
  FitResult r;
  for (auto _ : bs) {
    r = FitProblem(s, data, unknowns);
    benchmark::DoNotOptimize(r.Rms);
  }
  if (!r.Ok || std::fabs(r.Estimates[0].Value / truth[0] - 1) > 1e-6)
    bs.SkipWithError("the fit did not recover the parameters");
  bs.counters["iterations"] = r.Iterations;
}

}  // namespace

BENCHMARK(LotkaVolterraFit)->Name("Fit/lotka_volterra_4")->Unit(benchmark::kMillisecond);
