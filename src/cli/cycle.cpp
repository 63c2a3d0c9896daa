// quelm cycle: see RunCycleCommand.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batchstop.h"
#include "cli/commands.h"
#include "cli/cyclecommand.h"
#include "cli/fdstream.h"

// Catches SIGINT and SIGTERM before any work, and writes standard output through file descriptor
// 1; the words are those after argv[0].
int RunCycle(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CatchStopSignals();
  FdOutBuf outBuf(1);
  std::ostream out(&outBuf);
  return RunCycleCommand(args, out, std::cerr);
}
