// libFuzzer target: every input goes through FormulaChecker, which runs
// all evaluation paths and compares them with the reference evaluator.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/selfcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FormulaChecker checker;  // one problem state for the whole run
  const std::string failure = checker.Check(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
