// quelm: the batch tool. Evaluates formulas and solves problems without a window.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"
#include "cli/fdstream.h"
#include "cli/messages.h"

namespace {

// The text printed for --help or -h as the first word. Its exit-status line matches what main
// itself returns: 2 for a missing or unknown command, and 1 when standard output cannot be
// written.
const char* const kUsage =
    "usage: quelm <command> [options]\n"
    "\n"
    "commands:\n"
    "  eval    evaluate formulas (quelm eval --help)\n"
    "  solve   compute a solution and print its rows (quelm solve --help)\n"
    "  render  draw the graph into a PNG, SVG or PDF file (quelm render --help)\n"
    "  equilibria  list the rest points of a pair with their eigenvalues and types\n"
    "              (quelm equilibria --help)\n"
    "  cycle   find a closed orbit with its period and multipliers (quelm cycle --help)\n"
    "  bifurcation  follow rest points along a parameter and list their folds, branch\n"
    "               points and Hopf points (quelm bifurcation --help)\n"
    "  fit     fit parameters and initial values to measured data (quelm fit --help)\n"
    "  sweep   solve at every point of a grid of parameters or initial values, one CSV\n"
    "          row per run, on all cores or in shards (quelm sweep --help)\n"
    "  basins  draw the basins of attraction of a pair into a picture file\n"
    "          (quelm basins --help)\n"
    "\n"
    "Exit status: 0 done, 1 stopped early or an input/output error, 2 bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
  GuardStandardDescriptors();
  // With no word after the program name there is no command to dispatch, so this counts as bad
  // usage.
  if (argc < 2) {
    std::fputs(
        "quelm: missing command: eval, solve, render, equilibria, cycle, bifurcation, fit, "
        "sweep or basins (quelm --help tells more)\n",
        stderr);
    return 2;
  }
  const char* command = argv[1];
  // Only the first word is checked for help. "quelm eval --help" goes to RunEval, with --help
  // among that command's own words.
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
    // The flush makes a buffered write error show up here rather than at exit. A closed pipe or a
    // full disk therefore gives status 1 instead of a silent 0.
    if (std::fputs(kUsage, stdout) < 0 || std::fflush(stdout) != 0) {
      std::perror("quelm: standard output");
      return 1;
    }
    return 0;
  }
  // Each command gets argv shifted by one, so its argv[0] is the command's name and its argc
  // counts that name. For "quelm solve --mode 2", RunSolve sees argc 3 and argv {"solve",
  // "--mode", "2"}.
  if (std::strcmp(command, "eval") == 0) return RunEval(argc - 1, argv + 1);
  if (std::strcmp(command, "solve") == 0) return RunSolve(argc - 1, argv + 1);
  if (std::strcmp(command, "render") == 0) return RunRender(argc - 1, argv + 1);
  if (std::strcmp(command, "equilibria") == 0) return RunEquilibria(argc - 1, argv + 1);
  if (std::strcmp(command, "cycle") == 0) return RunCycle(argc - 1, argv + 1);
  if (std::strcmp(command, "bifurcation") == 0) return RunBifurcation(argc - 1, argv + 1);
  if (std::strcmp(command, "fit") == 0) return RunFit(argc - 1, argv + 1);
  if (std::strcmp(command, "sweep") == 0) return RunSweep(argc - 1, argv + 1);
  if (std::strcmp(command, "basins") == 0) return RunBasins(argc - 1, argv + 1);
  // The unknown word goes through Quoted. Control bytes and invalid UTF-8 therefore reach the
  // terminal escaped, and an overlong argument is cut at kQuotedLimit bytes.
  std::fprintf(stderr,
               "quelm: unknown command %s: eval, solve, render, equilibria, cycle, bifurcation, "
               "fit, sweep or basins (quelm --help tells more)\n",
               Quoted(command).c_str());
  return 2;
}
