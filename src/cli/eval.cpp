// quelm eval: the work is done by RunEvalCommand.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/evalcommand.h"
#include "cli/fdstream.h"

int RunEval(int argc, char** argv) {
  // argv[0] is "eval".
  const std::vector<std::string> args(argv + 1, argv + argc);
  FdOutBuf outBuf(1);
  FdInBuf inBuf(0, &outBuf);
  std::ostream out(&outBuf);
  std::istream in(&inBuf);
  return RunEvalCommand(args, in, out, std::cerr);
}
