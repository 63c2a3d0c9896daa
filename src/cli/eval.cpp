// Placeholder until the command lands.
#include <cstdio>

#include "cli/commands.h"

int RunEval(int, char**) {
  std::fputs("quelm eval: not available yet\n", stderr);
  return 2;
}
