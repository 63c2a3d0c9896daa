// Placeholder until the command lands.
#include <cstdio>

#include "cli/commands.h"

int RunSolve(int, char**) {
  std::fputs("quelm solve: not available yet\n", stderr);
  return 2;
}
