// quelm bifurcation: see RunBifurcationCommand; with --out, the picture is
// quelm-render's, which runs in this process's place.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/batchstop.h"
#include "cli/bifurcationcommand.h"
#include "cli/commands.h"
#include "cli/fdstream.h"

int RunBifurcation(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<BifurcationOptions> options = ParseBifurcationOptions(args, error);
  if (options && !options->Help && !options->Out.empty())
    return ExecRenderProgram("bifurcation", "bifurcation", argc - 1, argv + 1);
  CatchStopSignals();
  FdOutBuf outBuf(1);
  std::ostream out(&outBuf);
  return RunBifurcationCommand(args, out, std::cerr);
}
