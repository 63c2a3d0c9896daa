// quelm equilibria: see RunEquilibriaCommand.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batchstop.h"
#include "cli/commands.h"
#include "cli/equilibriacommand.h"
#include "cli/fdstream.h"

// argv[0] is the command word, so args begins with the first option.
int RunEquilibria(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CatchStopSignals();
  // An FdOutBuf keeps the errno of a failed write for StreamErrorText.
  FdOutBuf outBuf(1);
  std::ostream out(&outBuf);
  return RunEquilibriaCommand(args, out, std::cerr);
}
