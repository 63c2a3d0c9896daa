// The Draw button's animation in the real graph window: a run of 9999 steps
// at the fastest draw speed, events processed before every segment. Run it
// with a display (under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24").
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QSlider>

#include "base/problemstate.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"

namespace {

void Run_animate_9999(benchmark::State& bench) {
  QuelmApp app;
  app.Main()->show();
  app.Main()->btnChoice1Click();
  TQuelmScrn1* w = app.QuelmScrn1();
  ProblemState& s = app.State;
  // x1 = sin(t) over 9999 steps of 0.1: a curve that crosses the graph
  // again and again, so every segment changes pixels.
  s.EqnText[1] = "COS(T)";
  s.TStart = 0;
  s.TEnd = 999.9;
  s.StepSize = 0.1;
  s.HorzMin = 0;
  s.HorzMax = 1000;
  s.VertMin = -1.5;
  s.VertMax = 1.5;
  w->findChild<QSlider*>("TrackBar1")->setValue(3);
  QApplication::processEvents();
  auto* draw = w->findChild<QPushButton*>("Draw2Btn");
  for (auto _ : bench) {
    draw->click();
    bench.PauseTiming();
    if (s.SolutionRows.Count() != 10000) bench.SkipWithError("the run did not store 10000 rows");
    bench.ResumeTiming();
  }
}
BENCHMARK(Run_animate_9999)->Name("Run/animate/9999")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
