// quelm bifurcation: see RunBifurcationCommand.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batchstop.h"
#include "cli/bifurcationcommand.h"
#include "cli/commands.h"
#include "cli/fdstream.h"

int RunBifurcation(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CatchStopSignals();
  FdOutBuf outBuf(1);
  std::ostream out(&outBuf);
  return RunBifurcationCommand(args, out, std::cerr);
}
