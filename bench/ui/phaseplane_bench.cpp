// A parameter slider's redraw in the real graph window: the damped
// pendulum's direction field, nullclines, rest points and three runs drawn,
// then the damping slider moved back and forth, each move clearing the
// graph and drawing all of it again (Slider/redraw; without the rest points
// Slider/redraw_field_nullclines_runs). Its parts alone: the
// graph cleared (Slider/clear), the items drawn again without clearing
// (Slider/items), each kind of item alone (Slider_kind/<kind>), and the
// snapshots (Slider/snapshots). The goal is a
// frame's time for the whole redraw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSlider>
#include <string>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/scene.h"
#include "phaseplane/phaseitems.h"
#include "phaseplane/ui/tsliderform.h"

namespace {

struct Pendulum {
  QuelmApp app;
  TQuelmScrn1* w = nullptr;
  QSlider* slider = nullptr;

  // With or without the rest points among the drawings.
  explicit Pendulum(bool equilibria = true) {
    app.Main()->show();
    app.Main()->btnChoice2Click();
    w = app.QuelmScrn1();
    ProblemState& s = app.State;
    s.EqnText[1] = "X2";
    s.EqnText[2] = "-SIN(X1) - A*X2";
    s.HorzMin = s.VertMin = -7;
    s.HorzMax = s.VertMax = 7;
    s.TStart = 0;
    s.TEnd = 20;
    s.StepSize = 0.05;
    w->findChild<QSlider*>("TrackBar1")->setValue(3);
    QApplication::processEvents();
    w->ClearGraph();
    for (const char* item : {"DirectionField1", "Nullclines1", "Equilibria1"})
      if (equilibria || std::string(item) != "Equilibria1") w->findChild<QAction*>(item)->trigger();
    for (auto [x1, x2] : {std::pair{1.0, 0.0}, {2.5, 0.0}, {-6.0, 2.5}}) {
      s.InitX[1] = x1;
      s.InitX[2] = x2;
      w->PressDraw();
    }
    w->findChild<QAction*>("ParamSliders1")->trigger();
    slider = w->findChild<QWidget*>("SliderForm")->findChild<QSlider*>("Slider1");
    QApplication::processEvents();
  }
};

void Slider_redraw(benchmark::State& bench, bool equilibria) {
  Pendulum scene(equilibria);
  int k = 0;
  for (auto _ : bench) {
    // Between a = 0 and a = 0.2 on the form's -1 .. 1.
    scene.slider->setValue(k++ % 2 ? 500 : 600);
  }
  if (scene.w->GraphScene().Items().size() != (equilibria ? 6u : 5u))
    bench.SkipWithError("the drawn items were lost");
}
BENCHMARK_CAPTURE(Slider_redraw, all, true)->Name("Slider/redraw")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Slider_redraw, field_nullclines_runs, false)
    ->Name("Slider/redraw_field_nullclines_runs")
    ->Unit(benchmark::kMillisecond);

void Slider_clear(benchmark::State& bench) {
  Pendulum scene;
  for (auto _ : bench) scene.w->ClearGraph();
}
BENCHMARK(Slider_clear)->Name("Slider/clear")->Unit(benchmark::kMillisecond);

void Slider_items(benchmark::State& bench) {
  Pendulum scene;
  const Scene kept = scene.w->GraphScene();
  for (auto _ : bench) Redraw(scene.w->Context(), scene.w->Eval(), kept);
}
BENCHMARK(Slider_items)->Name("Slider/items")->Unit(benchmark::kMillisecond);

// One kind of the scene's items drawn again alone.
void Slider_kind(benchmark::State& bench, SceneKind kind) {
  Pendulum scene;
  Scene only;
  for (const SceneItemPtr& item : scene.w->GraphScene().Items())
    if (item->Kind() == kind) only.Add(item);
  for (auto _ : bench) Redraw(scene.w->Context(), scene.w->Eval(), only);
}
BENCHMARK_CAPTURE(Slider_kind, field, SceneKind::Field)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Slider_kind, nullclines, SceneKind::Nullclines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Slider_kind, equilibria, SceneKind::RestPoints)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Slider_kind, runs, SceneKind::Run)->Unit(benchmark::kMillisecond);

void Slider_snapshots(benchmark::State& bench) {
  Pendulum scene;
  for (auto _ : bench) scene.w->TakeSnapshots();
}
BENCHMARK(Slider_snapshots)->Name("Slider/snapshots")->Unit(benchmark::kMillisecond);

}  // namespace
