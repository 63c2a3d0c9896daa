// quelm eval: options, bindings, standard input and the output line.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/evalcommand.h"

namespace {

// The return status and everything written to standard output and standard error.
struct Outcome {
  int Status;
  std::string Out;
  std::string Err;
};

// Standard input is the given text, which is empty by default.
Outcome Eval(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunEvalCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

// Each formula argument prints one line: its value, then its status. The value is 0 when the
// status is not ok, and a formula that is both undefined and in error prints "undefined+error".
// Values are printed with 17 significant digits, so 0.1 shows its binary rounding.
TEST(EvalCommand, OneLinePerFormulaWithItsStatus) {
  const Outcome r = Eval({"--x1", "3", "--x2", "7", "X1:X2", "1/0", "(1", "1/0+)", "0.1", "X1*-X2"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out,
            "7 ok\n"
            "0 undefined\n"
            "0 error\n"
            "0 undefined+error\n"
            "0.10000000000000001 ok\n"
            "0 error\n");
  EXPECT_EQ(r.Err, "");
}

TEST(EvalCommand, EveryOptionBindsItsName) {
  struct Row {
    const char* Option;
    const char* Formula;
  };
  const Row rows[] = {{"--t", "T"},   {"--x1", "X1"}, {"--x2", "X2"}, {"--x3", "X3"},
                      {"--x4", "X4"}, {"--x5", "X5"}, {"--a", "A"},   {"--b", "B"},
                      {"--c", "C"},   {"--d", "D"},   {"--e", "E"},   {"--f", "F"},
                      {"--y", "Y(0)"}, {"--z", "Z(0)"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Option);
    const Outcome r = Eval({row.Option, "-2.5e1", row.Formula});
    EXPECT_EQ(r.Out, "-25 ok\n");
  }
}

// Every unbound name reads as 0.
TEST(EvalCommand, Defaults) {
  EXPECT_EQ(Eval({"T+X1+X5+A+F+Y(1)+Z(1)"}).Out, "0 ok\n");
  // TRes 0.1: the unit step lies at 0.01.
  EXPECT_EQ(Eval({"U(0.01)", "U(0.011)"}).Out, "0 ok\n1 ok\n");
  // With --tres 1, U(0.011) is 0, so the step no longer lies at 0.01.
  EXPECT_EQ(Eval({"--tres", "1", "U(0.011)"}).Out, "0 ok\n");
}

// Overflow gives inf with status ok, and inf - inf gives nan. A negated nan still prints as "nan".
// FAC(171) exceeds the double range, so it gives inf.
TEST(EvalCommand, NonFiniteResults) {
  EXPECT_EQ(Eval({"1E999", "-1E999", "1E999-1E999", "-(1E999-1E999)", "FAC(171)"}).Out,
            "inf ok\n-inf ok\nnan ok\nnan ok\ninf ok\n");
}

// With no formula arguments, each line of standard input is one formula. An empty line gives "0
// error". The last line is evaluated even without a final newline, and empty input prints nothing.
TEST(EvalCommand, ReadsStandardInputWithoutFormulaArguments) {
  const Outcome r = Eval({"--x1", "2"}, "X1\n\n2E\r\nX1^3");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "2 ok\n0 error\n0 undefined\n8 ok\n");
  EXPECT_EQ(Eval({}, "").Out, "");
}

// "-X1^2" is -9, so the minus applies after the power. A bare "--" ends the options and prints no
// line of its own. "--3" is then two minus signs, giving 3, and "--x1" is read as a formula, which
// is an error.
TEST(EvalCommand, FormulasMayStartWithAMinus) {
  EXPECT_EQ(Eval({"--x1", "3", "-X1^2", "-", "--", "--3", "--x1"}).Out,
            "-9 ok\n0 error\n3 ok\n0 error\n");
}

// Each bad option or value is refused with status 2, before any formula is read, even though
// standard input holds "X1". The message is one line that names the offending word: an unknown
// option, a missing value, hex, a comma, leading space or an "=" form.
TEST(EvalCommand, BadOptionsAndValues) {
  struct Row {
    std::vector<std::string> Args;
    std::string Names;  // what the message must mention
  };
  const Row rows[] = {
      {{"--q", "1", "X1"}, "--q"},   {{"X1", "--t"}, "--t"},         {{"--t", "abc"}, "abc"},
      {{"--x1", "1e"}, "1e"},        {{"--a", ""}, "--a"},           {{"--b", "infinity"}, "infinity"},
      {{"--c", "0x10"}, "0x10"},     {{"--d", "1,5"}, "1,5"},        {{"--t=1", "X1"}, "--t=1"},
      {{"--x6", "1"}, "--x6"},       {{"--e", " 1"}, "--e"},         {{"--f", "-nan"}, "-nan"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Names);
    const Outcome r = Eval(row.Args, "X1\n");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find(row.Names), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << "one line: " << r.Err;
  }
}

TEST(EvalCommand, PlainDecimalValuesAreAccepted) {
  for (const char* v : {"1", "-1", "+1", "1.", ".5", "-.5", "1e2", "1E-2", "007"}) {
    SCOPED_TRACE(v);
    const Outcome r = Eval({"--t", v, "T"});
    EXPECT_EQ(r.Status, 0);
    // Each accepted spelling must print the same text as its strtod value.
    EXPECT_EQ(r.Out, FormatEvalLine(std::strtod(v, nullptr), false, false) + "\n");
  }
}

// "inf", "-Inf" and "NAN" are accepted in any case as values, although "infinity" and "-nan" are
// refused above.
TEST(EvalCommand, NonFiniteValuesAreBound) {
  EXPECT_EQ(Eval({"--x1", "inf", "--x2", "-Inf", "--x3", "NAN", "X1", "X2", "X3", "X1+X2"}).Out,
            "inf ok\n-inf ok\nnan ok\nnan ok\n");
}

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator; its header is not always installed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Under the address sanitizer, heap use comes from the sanitizer's allocator; otherwise it comes
// from glibc's count of bytes in use (mallinfo2().uordblks).
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// Input made up as it is read: `lines` lines of `length` characters each
// ("11" then "+1" repeated), then "X1". On the way it samples how many heap
// bytes are in use.
class GeneratedInput : public std::streambuf {
 public:
  GeneratedInput(std::size_t lines, std::size_t length) : lines_(lines), length_(length) {}
  std::size_t MostHeapInUse() const { return most_; }
  std::size_t Refills() const { return refills_; }

 protected:
  // Each call fills up to one 64 KiB chunk and samples the heap. column_ and line_ carry over
  // between calls, so a line can span many chunks. In a line, columns 0 and 1 and every odd column
  // are '1', the even columns from 2 on are '+', and column `length_` is the newline. For length 5
  // that gives "11+1+\n".
  int_type underflow() override {
    ++refills_;
    most_ = std::max(most_, HeapInUse());
    std::size_t n = 0;
    while (n < chunk_.size() && line_ < lines_) {
      // Takes whichever is shorter: the rest of the chunk, or the rest of the current line
      // including its newline.
      const std::size_t take = std::min(chunk_.size() - n, length_ + 1 - column_);
      for (std::size_t i = 0; i < take; ++i, ++column_)
        chunk_[n + i] = column_ == length_ ? '\n' : (column_ < 2 || column_ % 2 ? '1' : '+');
      n += take;
      if (column_ == length_ + 1) {
        column_ = 0;
        ++line_;
      }
    }
    // After the last line comes "X1" with no newline, sent once; the next call returns end of
    // file.
    if (n == 0 && !tailDone_) {
      tailDone_ = true;
      chunk_[0] = 'X';
      chunk_[1] = '1';
      n = 2;
    }
    if (n == 0) return traits_type::eof();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::array<char, 1 << 16> chunk_{};
  std::size_t lines_, length_, line_ = 0, column_ = 0;
  bool tailDone_ = false;
  std::size_t most_ = 0;
  std::size_t refills_ = 0;
};

// Only the start of a line matters to an evaluation, so only that much of a
// line is kept: memory stays flat however long the line.
TEST(EvalCommand, MemoryStaysFlatOnAHugeLine) {
  // The length 200,000,001 puts the last character at an even column, so each full line ends in
  // '+'.
  GeneratedInput generated(2, 200'000'001);
  std::istream in(&generated);
  std::ostringstream out, err;
  const std::size_t before = HeapInUse();
  EXPECT_EQ(RunEvalCommand({"--x1", "7"}, in, out, err), 0);
  // The 250 characters an evaluation reads are 11+1+...+1, 135 in all; the
  // whole line would end in "+", a syntax error.
  EXPECT_EQ(out.str(), "135 ok\n135 ok\n7 ok\n");
  EXPECT_EQ(err.str(), "");
  // Two lines of about 200 MB each need about 6,100 refills of 64 KiB, so more than 6000 means
  // neither line was cut short.
  EXPECT_GT(generated.Refills(), 6000u) << "both lines were read to their ends";
  // Growth is the sampled peak minus the starting figure, kept at 16 MiB or less. std::min keeps
  // the unsigned subtraction from wrapping when the peak is below the start.
  EXPECT_LT(generated.MostHeapInUse() - std::min(before, generated.MostHeapInUse()),
            std::size_t{16} << 20)
      << "a 200 MB line held in memory";
}

// A stream whose reading fails after some lines, as a directory or a
// closed descriptor fails.
class FailingInput : public std::streambuf {
 public:
  // The whole text is the first get area, so it is read without calling underflow. Only a request
  // past its end reaches the throw.
  explicit FailingInput(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

// "3" has no newline, so reading it runs into the failure. Status 1, the two complete lines
// printed, and "3" not printed.
TEST(EvalCommand, ReadErrorAfterSomeLines) {
  FailingInput failing("1\n2\n3");
  std::istream in(&failing);
  std::ostringstream out, err;
  EXPECT_EQ(RunEvalCommand({}, in, out, err), 1);
  EXPECT_EQ(out.str(), "1 ok\n2 ok\n") << "the lines read before the error are printed";
  EXPECT_EQ(err.str().rfind("quelm eval: standard input: ", 0), 0u) << err.str();
}

// Output that fails after some bytes: the command stops reading at once
// rather than evaluating the rest of an endless input.
class FullOutput : public std::streambuf {
 public:
  std::size_t Written() const { return written_; }

 protected:
  // No put area is set, so every character comes here. The first 100 are accepted; after that, eof
  // marks the write as failed.
  int_type overflow(int_type c) override {
    if (written_ >= 100) return traits_type::eof();
    ++written_;
    return c;
  }

 private:
  std::size_t written_ = 0;
};

TEST(EvalCommand, WriteErrorStopsReading) {
  // Lines of length 3 are "11+", each a syntax error printed as "0 error". Output fails after
  // about a dozen lines, and fewer than three refills show that reading stopped soon after.
  GeneratedInput generated(100'000'000, 3);
  std::istream in(&generated);
  FullOutput full;
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(RunEvalCommand({}, in, out, err), 1);
  EXPECT_EQ(full.Written(), 100u);
  EXPECT_LT(generated.Refills(), 3u);
  EXPECT_EQ(err.str().rfind("quelm eval: standard output: ", 0), 0u) << err.str();
}

// --help or -h is honoured wherever it appears, even after a formula and before a bad option. It
// prints exactly kEvalUsage with status 0.
TEST(EvalCommand, Help) {
  for (const char* option : {"--help", "-h"}) {
    const Outcome r = Eval({"X1", option, "--bad"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, kEvalUsage);
    EXPECT_NE(r.Out.find("usage: quelm eval"), std::string::npos);
  }
}

// The first flag marks undefined, as its last check shows. -0.0 prints as "-0" and 5e-324 is the
// smallest subnormal.
TEST(EvalCommand, LineTextIsPrintfsPercent17g) {
  for (double v : {0.0, -0.0, 1.0, 0.1, -2.5, 1e300, 5e-324, 123456789012345678.0, 1e-5, 1e16,
                   3.141592653589793}) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    EXPECT_EQ(FormatEvalLine(v, false, false), std::string(buf) + " ok");
  }
  // A negative nan prints without its sign.
  EXPECT_EQ(FormatEvalLine(-std::nan(""), true, false), "nan undefined");
}

}  // namespace
