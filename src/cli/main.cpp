// quelm: the batch tool. Evaluates formulas and solves problems without a window.
#include <cstdio>
#include <cstring>

#include "cli/commands.h"

namespace {

const char* const kUsage =
    "usage: quelm <command> [options]\n"
    "\n"
    "commands:\n"
    "  eval    evaluate formulas (quelm eval --help)\n"
    "  solve   compute a solution and print its rows (quelm solve --help)\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const char* command = argv[1];
  if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (std::strcmp(command, "eval") == 0) return RunEval(argc - 1, argv + 1);
  if (std::strcmp(command, "solve") == 0) return RunSolve(argc - 1, argv + 1);
  std::fprintf(stderr, "quelm: unknown command '%s'\n", command);
  return 2;
}
