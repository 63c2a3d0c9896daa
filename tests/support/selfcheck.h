#pragma once
// Runs one arbitrary input through every evaluation path and checks that the
// compiled evaluator agrees with the reference evaluator bit for bit, that
// the services keep the problem state intact, and that nothing crashes. The
// fuzzer calls it for every input it makes; the test suite replays the seed
// corpus and every input the fuzzer ever found through it.
//
// Input layout: the first 8 bytes (as far as present) pick the values of
// t, x1 .. x5, a .. f, TRes, Point.Y and Point.Z from a table of awkward
// numbers, one nibble each; the rest is formula text. A newline in the text
// splits it into the first and second piece of Z(t).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct ProblemState;

class FormulaChecker {
 public:
  FormulaChecker();
  ~FormulaChecker();

  // An empty string when every check passes, else what went wrong. The
  // checker's problem state is reused (and reset) from input to input.
  std::string Check(const std::uint8_t* data, std::size_t size);

 private:
  std::unique_ptr<ProblemState> state_;
};
