// quelm solve: see RunSolveCommand.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/solvecommand.h"

namespace {

// The decimal separator of the user's number settings (LC_NUMERIC and
// friends); the program itself keeps the C locale.
char UserDecimalSeparator() {
  char separator = '.';
  if (std::setlocale(LC_NUMERIC, "")) {
    const char* point = std::localeconv()->decimal_point;
    if (point && point[0] != '\0' && point[1] == '\0') separator = point[0];
  }
  std::setlocale(LC_NUMERIC, "C");
  return separator;
}

}  // namespace

int RunSolve(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunSolveCommand(args, std::cout, std::cerr, UserDecimalSeparator());
}
