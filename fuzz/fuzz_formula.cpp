// libFuzzer target: every input goes through CheckFormulaInput, which runs
// all evaluation paths and compares them with the reference evaluator.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "formula/selfcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = CheckFormulaInput(data, size);
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
