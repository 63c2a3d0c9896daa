// quelm sweep: see RunSweepCommand.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/batchstop.h"
#include "cli/commands.h"
#include "cli/fdstream.h"
#include "cli/sweepcommand.h"

int RunSweep(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CatchStopSignals();
  FdOutBuf outBuf(1);
  std::ostream out(&outBuf);
  // Standard output goes through file descriptor 1 unbuffered by iostream; the progress line
  // appears only when descriptor 2 is a terminal.
  return RunSweepCommand(args, out, std::cerr, isatty(2) == 1);
}
