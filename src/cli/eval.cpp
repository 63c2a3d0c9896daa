// quelm eval: the work is done by RunEvalCommand in the core.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/evalcommand.h"

int RunEval(int argc, char** argv) {
  // argv[0] is "eval".
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::ios::sync_with_stdio(false);
  return RunEvalCommand(args, std::cin, std::cout, std::cerr);
}
