// Replays the fuzzer's seed corpus and every input it has found, through the
// same checks the fuzzer runs, so whatever it caught stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/selfcheck.h"

#ifndef WQUELM_FUZZ_CORPUS_DIR
#error "WQUELM_FUZZ_CORPUS_DIR must name fuzz/corpus"
#endif

namespace {

TEST(FuzzCorpus, EveryInputPassesTheChecks) {
  const std::filesystem::path dir(WQUELM_FUZZ_CORPUS_DIR);
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  FormulaChecker checker;
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(checker.Check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
    ++count;
  }
  EXPECT_GT(count, 0) << "the corpus is empty";
}

}  // namespace
