// The batch command `quelm solve`, driven as the shell drives it.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cli/solvecommand.h"

namespace {

// One in-process run: the returned status, standard output cut into lines, and standard error kept
// whole so it can be compared byte for byte.
struct Output {
  int status;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

// std::getline drops each newline and leaves no empty entry after the last one, so 51 printed rows
// give lines.size() == 51.
Output Solve(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.status = RunSolveCommand(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) o.lines.push_back(line);
  o.err = err.str();
  return o;
}

// std::from_chars reads the number at the start and ignores what follows, such as a newline; on
// failure v stays 0.
double Parse(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// With only --mode 1, the defaults give 51 rows, t from 0 to 5 by 0.1.
TEST(SolveCommand, DefaultProblemOfModeOne) {
  const Output o = Solve({"--mode", "1"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  ASSERT_EQ(o.lines.size(), 51u);
  EXPECT_EQ(o.lines[0], "   0.000     0.0000");
  EXPECT_EQ(o.lines[50], "   5.000     0.0000");
}

// x1' = x2, x2' = -x1 from (1, 0): at t = 0.2, cos 0.2 = 0.98007 and -sin 0.2 = -0.19867, rounded
// to four decimals.
TEST(SolveCommand, RowsOfModeTwoJoinTheirFields) {
  const Output o = Solve({"--mode", "2", "--eq1", "X2", "--eq2", "-X1", "--init", "1",
                          "--domain", "0,0.2"});
  ASSERT_EQ(o.lines.size(), 3u);
  EXPECT_EQ(o.lines[0], "   0.000    1.0000    0.0000");
  // x1 = cos t, x2 = -sin t
  EXPECT_EQ(o.lines[2], "   0.200    0.9801   -0.1987");
}

TEST(SolveCommand, PreciseRowsCarryEveryDigit) {
  const Output o = Solve({"--mode", "1", "--eq1", "X1", "--init", "1", "--domain", "0,1",
                          "--precise"});
  ASSERT_EQ(o.lines.size(), 11u);
  EXPECT_EQ(o.lines[0], "0 1");
  const std::string& last = o.lines[10];
  const auto blank = last.find(' ');
  ASSERT_NE(blank, std::string::npos);
  // Ten additions of 0.1 give 1.0000000000000002, which the precise row shows unrounded.
  EXPECT_EQ(last.substr(0, blank), "1.0000000000000002");
  // The computed x1 at t = 1 lies about 4e-6 below e; the tight tolerance pins that computed
  // value, not e.
  EXPECT_NEAR(Parse(last.substr(blank + 1)), 2.7182797441351627, 1e-14);
  EXPECT_EQ(last.find(' ', blank + 1), std::string::npos);
}

TEST(SolveCommand, PreciseRowsOfAPursuitHoldFourVariables) {
  const Output o = Solve({"--mode", "4", "--eq1", "1", "--init", "0,0,0,3", "--domain", "0,0.1",
                          "--precise"});
  ASSERT_EQ(o.lines.size(), 2u);
  EXPECT_EQ(o.lines[0], "0 0 0 0 3");
}

// --init 1,2 sets x1 and x2 only and the others stay 0; --domain 4 sets only the start, so t runs
// from 4 to the default end 5 in 11 rows.
TEST(SolveCommand, CountAndShortListsKeepTheOtherDefaults) {
  const Output o = Solve({"--mode", "3", "--count", "4", "--init", "1,2", "--domain", "4"});
  ASSERT_EQ(o.lines.size(), 11u);
  EXPECT_EQ(o.lines[0], "   4.000    1.0000    2.0000    0.0000    0.0000");
  EXPECT_EQ(o.lines[10], "   5.000    1.0000    2.0000    0.0000    0.0000");
}

// The backward pass prints 11 rows ending at t = -1, then the forward pass its own 11 from 0 to 1,
// so t = 0 appears twice.
TEST(SolveCommand, BackwardPassComesFirst) {
  const Output o = Solve({"--mode", "1", "--eq1", "1", "--domain", "0,1", "--backward"});
  ASSERT_EQ(o.lines.size(), 22u);
  EXPECT_EQ(o.lines[10], "  -1.000    -1.0000");
  EXPECT_EQ(o.lines[11], "   0.000     0.0000");
  EXPECT_EQ(o.lines[21], "   1.000     1.0000");
}

TEST(SolveCommand, StopsSayWhyOnStandardError) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::size_t rows;
    const char* err;
  };
  // 171! exceeds the largest double, so 0*FAC(171) is 0 times infinity, a NaN. --eq4 is checked in
  // mode 1 too. At a step of 0.1, 0 .. 1000 needs 10000 steps but stops after 9999 with 10000
  // rows, while 0 .. 999.9 fits. A failed backward pass still lets the forward pass print its 51
  // rows.
  const Case cases[] = {
      {"out of range", {"--mode", "1", "--eq1", "1000"}, 1,
       "quelm solve: values out of range; decrease the step size or the domain\n"},
      {"NaN step", {"--mode", "1", "--eq1", "0*FAC(171)"}, 1,
       "quelm solve: values out of range; decrease the step size or the domain\n"},
      {"failed equation", {"--mode", "2", "--eq2", "LN(X1)"}, 1,
       "quelm solve: X2' = 'LN(X1)' could not be evaluated; check the equations\n"},
      {"hidden equation", {"--mode", "1", "--eq4", "sin(t"}, 1,
       "quelm solve: X4' = 'sin(t' could not be evaluated; check the equations\n"},
      {"store full", {"--mode", "1", "--domain", "0,1000"}, 10000,
       "quelm solve: too many steps: stopped after 9999 steps; increase the step size or "
       "decrease the domain\n"},
      {"pursuit out of range", {"--mode", "4", "--eq1", "1000", "--init", "0,0,5,5"}, 1,
       "quelm solve: the pursuit left the range; decrease the step size or the domain\n"},
      {"backward pass failed", {"--mode", "1", "--eq1", "SQRT(T)", "--backward"}, 1 + 51,
       "quelm solve: backward pass: X1' = 'SQRT(T)' could not be evaluated; check the "
       "equations\n"},
      {"finished", {"--mode", "1", "--domain", "0,999.9"}, 10000, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Output o = Solve(c.args);
    // An empty err marks a finished run with status 0; every stop gives 1.
    EXPECT_EQ(o.status, *c.err == '\0' ? 0 : 1);
    EXPECT_EQ(o.lines.size(), c.rows);
    EXPECT_EQ(o.err, c.err);
  }
}

// The tail chase from 3 apart: caught at t = 3k / (k^2 - 1), never with k = 1.
TEST(SolveCommand, PursuitReportsTheCaptureOnStandardError) {
  // k = 2 gives 3*2 / (4 - 1) = 2; the catch is told on standard error while all 51 rows still
  // print.
  const Output fast = Solve({"--mode", "4", "--eq1", "1", "--init", "0,0,0,3", "--speed-ratio", "2"});
  EXPECT_EQ(fast.status, 0);
  EXPECT_EQ(fast.lines.size(), 51u);
  ASSERT_EQ(fast.err.rfind("quelm solve: Caught at t = ", 0), 0u) << fast.err;
  // "quelm solve: Caught at t = " is 27 characters, so substr(27) starts at the number.
  EXPECT_NEAR(Parse(fast.err.substr(27)), 2.0, 0.01);  // a step ends right at the capture
  const Output three = Solve({"--mode", "4", "--eq1", "1", "--init", "0,0,0,3", "--speed-ratio",
                              "3", "--precise"});
  ASSERT_EQ(three.err.rfind("quelm solve: Caught at t = ", 0), 0u) << three.err;
  EXPECT_NEAR(Parse(three.err.substr(27)), 9.0 / 8, 0.1);
  // Without --speed-ratio nothing is caught, even over 0 .. 30.
  const Output equal = Solve({"--mode", "4", "--eq1", "1", "--init", "0,0,0,3", "--domain", "0,30"});
  EXPECT_EQ(equal.status, 0);
  EXPECT_EQ(equal.err, "");
}

// ParseSolveOptions checks the words and fills error on failure; ApplySolveOptions writes them
// into a ProblemState. A later --mode replaces an earlier one, so mode 3 wins.
TEST(SolveCommand, OptionsReachTheProblem) {
  std::string error;
  const auto options = ParseSolveOptions(
      {"--mode", "4", "--params", "1,2,3,4,5,6", "--y", "2*T", "--z1", "T", "--z2", "1",
       "--zperiod", "8", "--zcut", "5", "--speed-ratio", "-1.5", "--step", "0.05", "--eq5",
       "X1", "--mode", "3", "--backward", "--init", "+1,-2,3e-1,.5,5."},
      error);
  ASSERT_TRUE(options) << error;
  ProblemState s;
  // A prior value, so the check below shows --zperiod replacing it.
  s.ZPeriod = 99;
  ApplySolveOptions(*options, s);
  EXPECT_EQ(s.ProblemMode, '3');
  EXPECT_EQ(s.EquationCount, 3);
  // ParamVals counts from 1: the fourth of the six --params values is ParamVals[4].
  EXPECT_EQ(s.Point.A, 1.0);
  EXPECT_EQ(s.Point.F, 6.0);
  EXPECT_EQ(s.ParamVals[4], 4.0);
  EXPECT_EQ(s.YText.str(), "2*T");
  EXPECT_EQ(s.ZText1.str(), "T");
  EXPECT_EQ(s.ZText2.str(), "1");
  EXPECT_EQ(s.ZPeriod, 8.0);
  EXPECT_EQ(s.ZSwitch, 5.0);
  // A negative --speed-ratio is stored as its size.
  EXPECT_EQ(s.SpeedRatio, 1.5);
  EXPECT_EQ(s.StepSize, 0.05);
  EXPECT_EQ(s.EqnText[5].str(), "X1");
  EXPECT_EQ(s.EqnText[1].str(), "0");
  EXPECT_TRUE(s.Backward);
  // InitX[0] stays 0; a leading '+', an exponent and a dot at either end all parse.
  EXPECT_EQ(s.InitX, (Vec5{0, 1, -2, 0.3, 0.5, 5}));
  EXPECT_EQ(s.TStart, 0.0);
  EXPECT_EQ(s.TEnd, 5.0);
}

// Only mode 3 takes its count from --count, with 3 when it is missing.
TEST(SolveCommand, EquationCountFollowsTheMode) {
  const std::pair<std::vector<std::string>, int> cases[] = {
      {{"--mode", "1"}, 1}, {{"--mode", "2"}, 2}, {{"--mode", "3"}, 3},
      {{"--mode", "3", "--count", "5"}, 5}, {{"--mode", "4"}, 4}};
  for (const auto& [args, count] : cases) {
    SCOPED_TRACE(args.back());
    std::string error;
    const auto options = ParseSolveOptions(args, error);
    ASSERT_TRUE(options) << error;
    ProblemState s;
    ApplySolveOptions(*options, s);
    EXPECT_EQ(s.EquationCount, count);
  }
}

// says is a piece the message must contain, mostly the option at fault.
struct BadCase {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

// Lets googletest name a failing case instead of printing its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class SolveCommandRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(SolveCommandRejects, WithOneLineAndStatusTwo) {
  const BadCase& c = GetParam();
  const Output o = Solve(c.args);
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(o.lines.empty());
  ASSERT_FALSE(o.err.empty());
  // The only newline is the last character, so the message is one line.
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
  EXPECT_EQ(o.err.rfind("quelm solve: ", 0), 0u) << o.err;
  EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
}

// Numbers must be finite decimals: trailing text, nan, inf, hex, 1e999 and +- are refused, as are
// steps that are not positive and a zero period; lists take no empty item and no blank after a
// comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveCommandRejects,
    ::testing::Values(
        BadCase{"NoMode", {}, "--mode"}, BadCase{"ModeFive", {"--mode", "5"}, "--mode"},
        BadCase{"ModeTwoDigits", {"--mode", "11"}, "--mode"},
        BadCase{"UnknownOption", {"--mode", "1", "--fast"}, "--fast"},
        BadCase{"PositionalArgument", {"--mode", "1", "X1"}, "X1"},
        BadCase{"MissingValue", {"--mode", "1", "--step"}, "--step"},
        BadCase{"MissingFormula", {"--mode", "1", "--eq1"}, "--eq1"},
        BadCase{"CountOutsideModeThree", {"--mode", "2", "--count", "3"}, "--count"},
        BadCase{"CountTwo", {"--mode", "3", "--count", "2"}, "--count"},
        BadCase{"StepNotANumber", {"--mode", "1", "--step", "abc"}, "--step"},
        BadCase{"StepWithTrailingText", {"--mode", "1", "--step", "0.1x"}, "--step"},
        BadCase{"StepZero", {"--mode", "1", "--step", "0"}, "--step"},
        BadCase{"StepNegative", {"--mode", "1", "--step", "-0.1"}, "--step"},
        BadCase{"StepNaN", {"--mode", "1", "--step", "nan"}, "--step"},
        BadCase{"StepInfinite", {"--mode", "1", "--step", "inf"}, "--step"},
        BadCase{"StepHex", {"--mode", "1", "--step", "0x10"}, "--step"},
        BadCase{"StepTooLarge", {"--mode", "1", "--step", "1e999"}, "--step"},
        BadCase{"PlusMinus", {"--mode", "1", "--zcut", "+-1"}, "--zcut"},
        BadCase{"ZPeriodZero", {"--mode", "1", "--zperiod", "0"}, "--zperiod"},
        BadCase{"TooManyInitialValues", {"--mode", "1", "--init", "1,2,3,4,5,6"}, "--init"},
        BadCase{"EmptyListItem", {"--mode", "1", "--init", "1,,3"}, "--init"},
        BadCase{"EmptyList", {"--mode", "1", "--params", ""}, "--params"},
        BadCase{"ThreeDomainValues", {"--mode", "1", "--domain", "0,1,2"}, "--domain"},
        BadCase{"SpaceInList", {"--mode", "1", "--domain", "0, 1"}, "--domain"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SolveCommand, HelpPrintsTheUsage) {
  std::ostringstream out, err;
  // --help needs no --mode and prints the usage with status 0.
  EXPECT_EQ(RunSolveCommand({"--help"}, out, err), 0);
  EXPECT_EQ(out.str(), kSolveUsage);
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("--speed-ratio"), std::string::npos);
}

}  // namespace
