// quelm fit: see RunFitCommand.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batchstop.h"
#include "cli/commands.h"
#include "cli/fdstream.h"
#include "cli/fitcommand.h"

int RunFit(int argc, char** argv) {
  // argv[0] is the command word, so args begins with the first option.
  const std::vector<std::string> args(argv + 1, argv + argc);
  CatchStopSignals();
  // An FdOutBuf keeps the errno of a failed write for StreamErrorText.
  FdOutBuf outBuf(1);
  std::ostream out(&outBuf);
  return RunFitCommand(args, out, std::cerr);
}
