// quelm render as a script meets it: the whole command, from starting quelm
// to the file written, for the pendulum's phase portrait (a field and three
// trajectories) into a PNG, an SVG and a PDF (Render/quelm/pendulum_<format>).
// Most of a PNG's time is the drawing program's start-up, not the drawing.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "quietspawn.h"

namespace {

// Runs quelm render with args; its exit status, or -1 when it did not run.
int Render(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(WQUELM_QUELM_PATH));
  static std::string render = "render";
  argv.push_back(render.data());
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = SpawnQuiet(WQUELM_QUELM_PATH, argv.data());
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void Render_pendulum(benchmark::State& bench, const char* format) {
  const std::string out = "/tmp/quelm_bench_pendulum_" + std::to_string(getpid()) + "." + format;
  const std::vector<std::string> args = {
      "--mode", "2", "--eq1", "X2", "--eq2", "-SIN(X1)", "--window", "-7,7,-3,3", "--domain",
      "0,20", "--title", "Pendulum", "--field", "--init", "0,0.8", "--draw", "--init", "0,1.5",
      "--draw", "--init", "0,1.95", "--draw", "--out", out};
  for (auto _ : bench)
    if (Render(args) != 0) bench.SkipWithError("quelm render failed");
  std::remove(out.c_str());
}

}  // namespace

BENCHMARK_CAPTURE(Render_pendulum, png, "png")
    ->Name("Render/quelm/pendulum_png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Render_pendulum, svg, "svg")
    ->Name("Render/quelm/pendulum_svg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Render_pendulum, pdf, "pdf")
    ->Name("Render/quelm/pendulum_pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
