// The batch command `quelm sweep`, driven in-process as the shell drives
// it: its rows against separate `quelm solve` runs, the same bytes for any
// thread count and for shards put together, early stops as rows, and the
// usage errors.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/solvecommand.h"
#include "cli/sweepcommand.h"
#include "problem/problemfile.h"

namespace {

// Status starts at -1 so a run that never set it shows; standard output stays whole for byte
// comparisons across thread counts and shards.
struct Output {
  int Status = -1;
  std::string Out, Err;
};

Output Sweep(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.Status = RunSweepCommand(args, out, err);
  o.Out = out.str();
  o.Err = err.str();
  return o;
}

// Splits on newlines; a trailing newline adds no empty line, so the header plus 20 rows is 21.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits on every comma and keeps empty fields: "a,,b" gives a, an empty field, then b. For the
// last field comma is npos, which substr takes as the rest of the line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? comma : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

// Splits on blanks, as the --precise rows of quelm solve are laid out.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Takes args by value, so the shared option lists stay as they are.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// x1' = a x1 (1 - x1) from 0.05 over 0 .. 8 at 0.01: 800 steps, 801 rows in quelm solve.
const std::vector<std::string> kLogistic = {"--mode", "1", "--eq1", "A*X1*(1-X1)", "--init",
                                            "0.05", "--domain", "0,8", "--step", "0.01"};

TEST(SweepCommand, LogisticFinalValuesEqualSeparateSolveRuns) {
  // a=0.1:2:20 is 20 evenly spaced values from 0.1 to 2 inclusive, 0.1 apart.
  const Output o = Sweep(With(kLogistic, {"--vary", "a=0.1:2:20"}));
  ASSERT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Err, "");
  const std::vector<std::string> lines = Lines(o.Out);
  ASSERT_EQ(lines.size(), 21u);
  // Without --report a row holds the varied value, the final t and x1, then the stop reason.
  EXPECT_EQ(lines[0], "a,final_t,final_x1,stop");
  for (int i = 0; i < 20; ++i) {
    const std::vector<std::string> f = Fields(lines[i + 1]);
    ASSERT_EQ(f.size(), 4u) << lines[i + 1];
    EXPECT_NEAR(std::stod(f[0]), 0.1 * (i + 1), 1e-15);
    EXPECT_EQ(f[3], "finished");
    // The same run by quelm solve, a given as the sweep printed it.
    std::ostringstream out, err;
    // The text of a as the sweep printed it must give back the very same double, and the precise
    // last row must then match the sweep's final fields character for character.
    ASSERT_EQ(RunSolveCommand(With(kLogistic, {"--params", f[0], "--precise"}), out, err), 0)
        << err.str();
    const std::vector<std::string> rows = Lines(out.str());
    ASSERT_EQ(rows.size(), 801u);
    const std::vector<std::string> last = Words(rows.back());
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(f[1], last[0]) << "a = " << f[0];
    EXPECT_EQ(f[2], last[1]) << "a = " << f[0];
  }
  // The logistic curve itself: x(t) = 1 / (1 + (1/x0 - 1) e^(-a t)).
  const std::vector<std::string> f = Fields(lines[20]);
  // For a = 2 and x0 = 0.05, 1/x0 - 1 = 19, so x(8) = 1 / (1 + 19 e^-16).
  EXPECT_NEAR(std::stod(f[2]), 1 / (1 + 19 * std::exp(-2.0 * 8)), 1e-9);
}

// 5 values of a times 3 of x1 times 2 steps make 30 runs. Columns follow the --vary order, then
// each report in the order asked, once per variable where it has one.
const std::vector<std::string> kVanDerPol = {
    "--mode", "2", "--eq1", "X2", "--eq2", "A*(1-X1^2)*X2-X1", "--domain", "0,20",
    "--vary", "a=-1:2:5", "--vary", "x1=0.5:3:3", "--vary", "step=0.02:0.05:2",
    "--report", "stop,final,min,max,mean,period,attractor"};

TEST(SweepCommand, TheSameBytesWhateverTheThreads) {
  const Output one = Sweep(With(kVanDerPol, {"--threads", "1"}));
  ASSERT_EQ(one.Status, 0) << one.Err;
  ASSERT_EQ(Lines(one.Out).size(), 31u);
  EXPECT_EQ(Lines(one.Out)[0],
            "a,x1,step,stop,final_t,final_x1,final_x2,min_x1,min_x2,max_x1,max_x2,mean_x1,"
            "mean_x2,period_x1,period_x2,attractor");
  EXPECT_NE(one.Out.find(",out_of_range,"), std::string::npos) << "some runs stop early";
  // 64 threads is more than the 30 runs; rows still come in grid order, so every count gives the
  // same bytes.
  for (const char* threads : {"2", "5", "64"}) {
    const Output many = Sweep(With(kVanDerPol, {"--threads", threads}));
    EXPECT_EQ(many.Status, 0);
    EXPECT_EQ(many.Out, one.Out) << threads << " threads";
  }
  EXPECT_EQ(Sweep(kVanDerPol).Out, one.Out) << "a thread for each core";
}

// Part K of N holds its share of the runs in grid order and only part 1 the header, so parts 1 ..
// N joined give the whole output; with 45 parts for 30 runs some parts hold no run.
TEST(SweepCommand, ShardsPutTogetherAreTheWholeSweep) {
  const Output whole = Sweep(kVanDerPol);
  ASSERT_EQ(whole.Status, 0);
  for (const int n : {1, 2, 4, 7, 30, 45}) {
    std::string joined;
    for (int k = 1; k <= n; ++k) {
      const std::string shard = std::to_string(k) + "/" + std::to_string(n);
      const Output part = Sweep(With(kVanDerPol, {"--shard", shard, "--threads", "2"}));
      ASSERT_EQ(part.Status, 0) << shard << ": " << part.Err;
      EXPECT_EQ(part.Out.rfind("a,x1,step,", 0) == 0, k == 1) << "the header comes with part 1";
      joined += part.Out;
    }
    EXPECT_EQ(joined, whole.Out) << n << " shards";
  }
}

TEST(SweepCommand, RunsThatStopEarlyAreRows) {
  // x' = x^2 from x0 = a blows up at t = 1/a; ln(x) has no value once x
  // reaches 0.
  const Output o = Sweep({"--mode", "1", "--eq1", "X1^2", "--domain", "0,2", "--vary",
                          "x1=0.25:1:2", "--report", "stop,final"});
  EXPECT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Err, "");
  const std::vector<std::string> lines = Lines(o.Out);
  // x1=0.25:1:2 gives x0 = 0.25, which blows up at t = 4 beyond the domain, and x0 = 1, which
  // blows up at t = 1.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Fields(lines[1])[1], "finished");
  // With --report stop,final the fields are x1, the stop reason, the final t, then x1; the final t
  // lies near 1.
  const std::vector<std::string> blown = Fields(lines[2]);
  EXPECT_EQ(blown[1], "out_of_range");
  EXPECT_NEAR(std::stod(blown[2]), 1.0, 0.02) << "where x = 1 / (1 - t) blows up";
  // x1=0:0:1 is a single run; no_value_x1 names the equation whose formula failed.
  const Output ln = Sweep({"--mode", "1", "--eq1", "LN(1-T)", "--domain", "0,2", "--vary",
                           "x1=0:0:1", "--report", "stop"});
  EXPECT_EQ(ln.Status, 0);
  EXPECT_EQ(Lines(ln.Out).back(), "0,no_value_x1");
  // LN(T) fails during the backward pass, so the reason gets the backward_ prefix.
  const Output back = Sweep({"--mode", "1", "--eq1", "LN(T)", "--domain", "1,2", "--backward",
                             "--vary", "x1=0:0:1", "--report", "stop"});
  EXPECT_EQ(Lines(back.Out).back(), "0,backward_no_value_x1");
}

// A saved problem file must sweep exactly as the same problem given by options.
TEST(SweepCommand, AProblemFileSweepsAsItsOptions) {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  ApplyDefaults(s);
  s.EqnText[1] = "x2";
  s.EqnText[2] = "-x1-a*x2";
  s.ParamVals[1] = 0.1;
  s.InitX[1] = 2;
  s.TEnd = 3;
  s.StepSize = 0.02;
  const std::string path = ::testing::TempDir() + "sweep_saved.wqp";
  // Binary mode keeps the text's bytes as ProblemFileText made them.
  std::ofstream(path, std::ios::binary) << ProblemFileText(s);
  const std::vector<std::string> sweep = {"--vary", "a=0:1:4", "--vary", "x2=-1:1:3",
                                          "--report", "final,mean"};
  const Output fromFile = Sweep(With({"--problem", path}, sweep));
  const Output fromOptions = Sweep(With({"--mode", "2", "--eq1", "x2", "--eq2", "-x1-a*x2",
                                         "--params", "0.1", "--init", "2", "--domain", "0,3",
                                         "--step", "0.02"},
                                        sweep));
  EXPECT_EQ(fromFile.Status, 0) << fromFile.Err;
  // 4 values of a times 3 of x2 give 12 rows plus the header.
  EXPECT_EQ(Lines(fromFile.Out).size(), 13u);
  EXPECT_EQ(fromFile.Out, fromOptions.Out);
  // An option after the file overrides it.
  const Output longer = Sweep(With({"--problem", path, "--domain", "0,4"}, sweep));
  // Field 2 is final_t: 4 once the later --domain 0,4 replaced the file's end of 3.
  EXPECT_NEAR(std::stod(Fields(Lines(longer.Out)[1])[2]), 4, 1e-9);
  std::remove(path.c_str());
}

// 0 .. 99.99 at 0.01 is 9999 steps a run; 100000 runs cannot end within 0.3 s on 2 threads, so the
// limit stops the sweep with status 1.
TEST(SweepCommand, TimeLimitKeepsTheRowsDoneSoFar) {
  const Output o = Sweep({"--mode", "3", "--eq1", "10*(X2-X1)", "--eq2", "X1*(28-X3)-X2",
                          "--eq3", "X1*X2-8/3*X3", "--init", "1,1,1", "--domain", "0,99.99",
                          "--step", "0.01", "--vary", "x1=0:1:100000", "--max-seconds",
                          "0.3", "--threads", "2"});
  EXPECT_EQ(o.Status, 1);
  EXPECT_EQ(o.Err.rfind("quelm sweep: stopped at the time limit of 0.3 s (--max-seconds)", 0), 0u)
      << o.Err;
  const std::vector<std::string> lines = Lines(o.Out);
  ASSERT_GE(lines.size(), 1u);
  EXPECT_LT(lines.size(), 100001u);
  // An unbroken first part: run i has x1 = i / 99999.
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_NEAR(std::stod(Fields(lines[i])[0]), (i - 1) / 99999.0, 1e-15) << i;
  // Output ends on a newline: no row is cut in half.
  EXPECT_EQ(o.Out.back(), '\n');
}

// Err is the whole message without its newline, which the test adds.
struct UsageRow {
  const char* Name;
  std::vector<std::string> Args;
  const char* Err;  // the whole message
};
void PrintTo(const UsageRow& r, std::ostream* os) { *os << r.Name; }

class SweepUsage : public ::testing::TestWithParam<UsageRow> {};

// Every usage error: status 2, nothing on standard output and exactly the message on one line.
TEST_P(SweepUsage, StatusTwoAndOneLine) {
  const Output o = Sweep(GetParam().Args);
  EXPECT_EQ(o.Status, 2);
  EXPECT_EQ(o.Out, "");
  EXPECT_EQ(o.Err, std::string(GetParam().Err) + "\n");
}

// NAME is matched without regard to case, so A=1:2:2 repeats a. COUNT runs from 1 to 100000000 and
// the whole grid up to 1099511627776 runs (2^40), so two counts of 10^7, 10^14 runs, are refused.
// N of --shard goes up to 1048576. Which x may be varied follows the mode, mode 3 having three
// variables by default.
INSTANTIATE_TEST_SUITE_P(
    BadValues, SweepUsage,
    ::testing::Values(
        UsageRow{"no vary", {"--mode", "1"},
                 "quelm sweep: --vary is required: what the sweep varies, as NAME=FROM:TO:COUNT"},
        UsageRow{"no mode", {"--vary", "a=0:1:2"}, "quelm sweep: --mode is required"},
        UsageRow{"vary without value", {"--mode", "1", "--vary"},
                 "quelm sweep: option --vary needs a value"},
        UsageRow{"vary without equals", {"--mode", "1", "--vary", "a"},
                 "quelm sweep: bad value for --vary: 'a' (expected NAME=FROM:TO:COUNT)"},
        UsageRow{"vary unknown name", {"--mode", "1", "--vary", "t=0:1:2"},
                 "quelm sweep: bad value for --vary: 't=0:1:2' (NAME must be a .. f, x1 .. x5 "
                 "or step)"},
        UsageRow{"vary two fields", {"--mode", "1", "--vary", "a=0:1"},
                 "quelm sweep: bad value for --vary: 'a=0:1' (expected NAME=FROM:TO:COUNT)"},
        UsageRow{"vary bad number", {"--mode", "1", "--vary", "a=0:1,5:2"},
                 "quelm sweep: bad value for --vary: 'a=0:1,5:2' (TO is not a finite decimal "
                 "number such as -2.5 or 1e-3)"},
        UsageRow{"vary nan", {"--mode", "1", "--vary", "a=nan:1:2"},
                 "quelm sweep: bad value for --vary: 'a=nan:1:2' (FROM is not a finite decimal "
                 "number such as -2.5 or 1e-3)"},
        UsageRow{"vary count zero", {"--mode", "1", "--vary", "a=0:1:0"},
                 "quelm sweep: bad value for --vary: 'a=0:1:0' (COUNT must be a whole number "
                 "from 1 to 100000000)"},
        UsageRow{"vary count fraction", {"--mode", "1", "--vary", "a=0:1:1.5"},
                 "quelm sweep: bad value for --vary: 'a=0:1:1.5' (COUNT must be a whole number "
                 "from 1 to 100000000)"},
        UsageRow{"vary one value of two", {"--mode", "1", "--vary", "a=0:1:1"},
                 "quelm sweep: bad value for --vary: 'a=0:1:1' (a COUNT of 1 needs FROM equal "
                 "to TO)"},
        UsageRow{"vary step not positive", {"--mode", "1", "--vary", "step=0:0.1:3"},
                 "quelm sweep: bad value for --vary: 'step=0:0.1:3' (the step must be "
                 "positive)"},
        UsageRow{"vary twice", {"--mode", "1", "--vary", "a=0:1:2", "--vary", "A=1:2:2"},
                 "quelm sweep: bad value for --vary: 'A=1:2:2' (a is varied twice)"},
        UsageRow{"vary too many runs",
                 {"--mode", "1", "--vary", "a=0:1:10000000", "--vary", "b=0:1:10000000"},
                 "quelm sweep: bad value for --vary: 'b=0:1:10000000' (the grid would hold "
                 "more than 1099511627776 runs)"},
        UsageRow{"vary a variable the mode lacks", {"--mode", "2", "--vary", "x3=0:1:2"},
                 "quelm sweep: --vary x3: x3 is no variable of this problem, which has x1 .. x2"},
        UsageRow{"vary x5 of three equations", {"--mode", "3", "--vary", "x5=0:1:2"},
                 "quelm sweep: --vary x5: x5 is no variable of this problem, which has x1 .. x3"},
        UsageRow{"shard without value", {"--mode", "1", "--vary", "a=0:1:2", "--shard"},
                 "quelm sweep: option --shard needs a value"},
        UsageRow{"shard not a fraction", {"--mode", "1", "--vary", "a=0:1:2", "--shard", "2"},
                 "quelm sweep: bad value for --shard: '2' (expected K/N, whole numbers such as "
                 "2/8)"},
        UsageRow{"shard zero", {"--mode", "1", "--vary", "a=0:1:2", "--shard", "0/4"},
                 "quelm sweep: bad value for --shard: '0/4' (K must be from 1 to N)"},
        UsageRow{"shard past the parts", {"--mode", "1", "--vary", "a=0:1:2", "--shard", "5/4"},
                 "quelm sweep: bad value for --shard: '5/4' (K must be from 1 to N)"},
        UsageRow{"shard of no parts", {"--mode", "1", "--vary", "a=0:1:2", "--shard", "1/0"},
                 "quelm sweep: bad value for --shard: '1/0' (N must be from 1 to 1048576)"},
        UsageRow{"shard negative", {"--mode", "1", "--vary", "a=0:1:2", "--shard", "-1/4"},
                 "quelm sweep: bad value for --shard: '-1/4' (expected K/N, whole numbers such "
                 "as 2/8)"},
        UsageRow{"threads zero", {"--mode", "1", "--vary", "a=0:1:2", "--threads", "0"},
                 "quelm sweep: bad value for --threads: '0' (expected a whole number from 1 to "
                 "1024)"},
        UsageRow{"report unknown", {"--mode", "1", "--vary", "a=0:1:2", "--report", "final,last"},
                 "quelm sweep: bad value for --report: 'final,last' (unknown report 'last': "
                 "expected final, min, max, mean, period, stop or attractor, separated by "
                 "commas)"},
        UsageRow{"report twice", {"--mode", "1", "--vary", "a=0:1:2", "--report", "min,min"},
                 "quelm sweep: bad value for --report: 'min,min' ('min' is asked for twice)"},
        UsageRow{"stray word", {"--mode", "1", "--vary", "a=0:1:2", "X1"},
                 "quelm sweep: unexpected argument 'X1' (formulas go after --eq1 .. --eq5)"}),
    [](const ::testing::TestParamInfo<UsageRow>& info) {
      // googletest takes only letters, digits and underscores in a test name, so every other
      // character becomes '_'; the cast keeps std::isalnum off negative char values.
      std::string s;
      for (const char* p = info.param.Name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return s;
    });

TEST(SweepCommand, ProgressLineOnlyWhenAskedAndRubbedOutAtTheEnd) {
  std::ostringstream out, err;
  // The fourth argument asks for the progress line.
  ASSERT_EQ(RunSweepCommand(With(kLogistic, {"--vary", "a=0.1:2:20"}), out, err, true), 0);
  const std::string e = err.str();
  // Every progress update starts with a carriage return, so each overwrites the last on the same
  // line.
  EXPECT_EQ(e.rfind("\rquelm sweep: ", 0), 0u) << e;
  EXPECT_NE(e.find("\rquelm sweep: 20 of 20 runs (100 %)"), std::string::npos) << e;
  // ESC [ K clears from the cursor to the end of the line.
  EXPECT_EQ(e.substr(e.size() - 4), "\r\x1b[K") << "the line is rubbed out";
  EXPECT_EQ(e.find('\n'), std::string::npos);
  // Progress goes to standard error only; standard output equals a run without it.
  EXPECT_EQ(out.str(), Sweep(With(kLogistic, {"--vary", "a=0.1:2:20"})).Out);
}

TEST(SweepCommand, Help) {
  // --help wins over the other options: status 0 and exactly the usage on standard output.
  const Output o = Sweep({"--mode", "1", "--help"});
  EXPECT_EQ(o.Status, 0);
  EXPECT_EQ(o.Out, kSweepUsage);
}

}  // namespace
