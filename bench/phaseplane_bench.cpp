// Nullclines and rest points of a typical pair over the graph of a
// 1920 x 1080 screen (a 1035 x 616 image): both right-hand sides sampled
// on the grid of about two pixels, both families traced and the rest
// points found and classified (Analyse/<pair>), and the sampling alone
// (Sample/<pair>). The goal is 50 ms for the whole analysis, so
// that a parameter slider redraws smoothly.
#include <benchmark/benchmark.h>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "graph/plotgeometry.h"
#include "phaseplane/phaseplane.h"

namespace {

struct Pair {
  const char* x1;
  const char* x2;
  double lo, hi;
};

const Pair kPendulum{"X2", "-SIN(X1) - A*X2", -7, 7};
const Pair kLotkaVolterra{"X1 - X1*X2", "-X2 + X1*X2", -5, 5};
const Pair kVanDerPol{"X2", "(1 - X1^2)*X2 - X1", -5, 5};

void SetUpPair(ProblemState& s, const Pair& p) {
  s.ProblemMode = '2';
  s.EquationCount = 2;
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  ApplyDefaults(s);
  PlotGeometry geometry(s);
  geometry.SetUp(1728, 950, 30, 25);
  s.EqnText[1] = p.x1;
  s.EqnText[2] = p.x2;
  s.Point.A = 0.2;
  s.HorzMin = s.VertMin = p.lo;
  s.HorzMax = s.VertMax = p.hi;
}

void Analyse(benchmark::State& bs, const Pair& p) {
  ProblemState s;
  SetUpPair(s, p);
  Evaluator ev(s);
  PhasePlane plane;
  for (auto _ : bs) {
    AnalysePhasePlane(ev, 0, PhaseWindowOf(s), kAllPhaseParts, nullptr, plane);
    benchmark::DoNotOptimize(plane.RestPoints.data());
  }
  bs.counters["pieces"] = static_cast<double>(plane.Lines.X1.size() + plane.Lines.X2.size());
  bs.counters["rest_points"] = static_cast<double>(plane.RestPoints.size());
}

void Sample(benchmark::State& bs, const Pair& p) {
  ProblemState s;
  SetUpPair(s, p);
  Evaluator ev(s);
  PhaseGrid grid;
  for (auto _ : bs) {
    PhaseSides sides(ev, 0);
    grid.Sample(sides, PhaseWindowOf(s), nullptr);
    benchmark::DoNotOptimize(grid.Scale(1));
  }
  bs.counters["nodes"] = static_cast<double>((grid.Columns() + 3) * (grid.Rows() + 3));
}

}  // namespace

BENCHMARK_CAPTURE(Analyse, pendulum, kPendulum)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Analyse, lotka_volterra, kLotkaVolterra)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Analyse, van_der_pol, kVanDerPol)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sample, pendulum, kPendulum)->Unit(benchmark::kMillisecond);
