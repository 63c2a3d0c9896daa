// The batch command `quelm cycle`: the van der Pol orbit and the Hopf
// normal form's circle from options, the reasons it gives when there is
// no orbit, and bad usage.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cyclecommand.h"

namespace {

// Status is the command's return value; standard error stays whole, because the checks below
// compare it as one string or by its prefix.
struct Output {
  int status;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

// Runs the command in-process on string streams. Standard output is split with getline, so a final
// newline yields no empty last entry.
Output Cycle(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.status = RunCycleCommand(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) o.lines.push_back(line);
  o.err = err.str();
  return o;
}

// The numbers after the line's first word.
std::vector<double> Numbers(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  std::vector<double> v;
  // Every word after the first must parse as a double to its very end, or the test fails and names
  // the word; "period 6.66" gives {6.66}.
  while (in >> word) {
    double x = 0;
    const auto r = std::from_chars(word.data(), word.data() + word.size(), x);
    EXPECT_EQ(r.ptr, word.data() + word.size()) << word;
    v.push_back(x);
  }
  return v;
}

// The van der Pol equation with its parameter at 1: X1' = X2, X2' = (1 - X1^2)X2 - X1.
const std::vector<std::string> kVanDerPol = {"--mode", "2", "--eq1", "X2", "--eq2",
                                             "(1 - X1^2)*X2 - X1"};

// Takes `a` by value, so the shared option lists above stay unchanged when cases append to them.
std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& more) {
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The orbit is reported in five lines: the period, a point on the orbit, two multipliers and a
// verdict. One multiplier of a closed orbit is 1, along the flow. The other lies inside the unit
// circle, which makes the orbit attracting.
TEST(CycleCommand, PrintsTheVanDerPolOrbit) {
  const Output o = Cycle(With(kVanDerPol, {"--from", "1,1"}));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  ASSERT_EQ(o.lines.size(), 5u);
  // rfind(prefix, 0) == 0 checks that the line starts with the prefix.
  EXPECT_EQ(o.lines[0].rfind("period ", 0), 0u);
  EXPECT_NEAR(Numbers(o.lines[0]).at(0), 6.6632868593, 1e-7);
  EXPECT_EQ(o.lines[1].rfind("point ", 0), 0u);
  EXPECT_EQ(Numbers(o.lines[1]).size(), 2u);
  EXPECT_EQ(o.lines[2].rfind("multiplier ", 0), 0u);
  EXPECT_NEAR(Numbers(o.lines[2]).at(0), 1, 1e-7);
  EXPECT_EQ(o.lines[3].rfind("multiplier ", 0), 0u);
  EXPECT_LT(std::fabs(Numbers(o.lines[3]).at(0)), 1);
  EXPECT_EQ(o.lines[4], "verdict attracting");
}

// In polar form this is r' = A r - r^3, theta' = 1. For A = 0.5 the circle has r = sqrt(0.5) and
// period 2 pi. The radial derivative there is A - 3A = -1, so the second multiplier is exp(-1 * 2
// pi).
TEST(CycleCommand, TheParameterComesFromTheOptions) {
  const std::vector<std::string> hopf = {"--mode", "2", "--eq1", "A*X1 - X2 - X1*(X1^2+X2^2)",
                                         "--eq2", "X1 + A*X2 - X2*(X1^2+X2^2)", "--from", "0.1,0"};
  const Output o = Cycle(With(hopf, {"--params", "0.5"}));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NEAR(Numbers(o.lines[0]).at(0), 2 * std::numbers::pi, 1e-7);
  const std::vector<double> p = Numbers(o.lines[1]);
  EXPECT_NEAR(std::hypot(p.at(0), p.at(1)), std::sqrt(0.5), 1e-8);
  EXPECT_NEAR(Numbers(o.lines[3]).at(0) / std::exp(-2 * std::numbers::pi), 1, 1e-6);

  // With A = -0.5 the radial part only shrinks, so the solution falls into the origin. The result
  // is status 1, nothing on standard output and a reason on standard error.
  const Output none = Cycle(With(hopf, {"--params", "-0.5"}));
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.err.rfind("quelm cycle: the solution settles on a rest point near (0, 0)", 0), 0u)
      << none.err;
}

// Each "no orbit" outcome gives status 1 with a stated reason: a rest point as the start, an
// escape from the window, and formulas that read t.
TEST(CycleCommand, SaysWhyThereIsNoOrbit) {
  Output o = Cycle(With(kVanDerPol, {"--from", "0,0"}));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "quelm cycle: the start (0, 0) is a rest point: no closed orbit passes through it\n");
  // The van der Pol orbit reaches beyond |X1| = 1, so a window of -1..1 on both axes cannot hold
  // it.
  o = Cycle(With(kVanDerPol, {"--from", "0.5", "--window", "-1,1,-1,1"}));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.rfind("quelm cycle: the solution leaves the window", 0), 0u) << o.err;
  // The formulas read t: a note, then the reason.
  o = Cycle({"--mode", "2", "--eq1", "X2", "--eq2", "-X1 + 0*T", "--from", "0,0"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.rfind("quelm cycle: the formulas read t", 0), 0u) << o.err;
}

// The name becomes the test name. `err` is a prefix that standard error must start with.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

class CycleUsage : public ::testing::TestWithParam<UsageCase> {};

// Each refused usage must give status 2, nothing on standard output and exactly one line on
// standard error, whose only newline is the last character.
TEST_P(CycleUsage, IsRefusedWithStatusTwo) {
  const Output o = Cycle(GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(o.lines.empty());
  EXPECT_EQ(o.err.rfind(GetParam().err, 0), 0u) << o.err;
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line";
}

// ReversedWindow checks only the command's prefix, so the wording of that message is left open.
// The lambda names each instance after its `name`.
INSTANTIATE_TEST_SUITE_P(
    Options, CycleUsage,
    ::testing::Values(
        UsageCase{"NoMode", {"--eq1", "X2"}, "quelm cycle: --mode is required"},
        UsageCase{"ModeOne", {"--mode", "1"}, "quelm cycle: closed orbits belong to two to five"},
        UsageCase{"Pursuit", {"--mode", "4"}, "quelm cycle: closed orbits belong to two to five"},
        UsageCase{"FromTooLong", {"--mode", "2", "--from", "1,2,3"},
                  "quelm cycle: --from gives 3 values for 2 equations"},
        UsageCase{"FromNotANumber", {"--mode", "2", "--from", "1,x"},
                  "quelm cycle: bad value for --from: 'x'"},
        UsageCase{"FromMissing", {"--mode", "2", "--from"},
                  "quelm cycle: option --from needs a value"},
        UsageCase{"TransientZero", {"--mode", "2", "--transient", "0"},
                  "quelm cycle: bad value for --transient: '0'"},
        UsageCase{"UnknownOption", {"--mode", "2", "--fast"}, "quelm cycle: unknown option '--fast'"},
        UsageCase{"StrayWord", {"--mode", "2", "X1"}, "quelm cycle: unexpected argument 'X1'"},
        UsageCase{"ReversedWindow", {"--mode", "2", "--window", "5,-5,-5,5"}, "quelm cycle: "}),
    [](const auto& info) { return std::string(info.param.name); });

// Help goes to standard output with status 0. The built program is then run with its output on
// /dev/full, where every write fails, and it must exit 1, so a failed write is reported in the
// status.
TEST(CycleCommand, HelpAndTheProgram) {
  const Output help = Cycle({"--help"});
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0], "usage: quelm cycle --mode 2|3 [options] [--from X1,...,XN]");
  const std::string quelm = WQUELM_QUELM_PATH;
  const int status = std::system(("'" + quelm + "' cycle --mode 2 --eq1 X2 --eq2 "
                                  "'(1-X1^2)*X2-X1' --from 1,1 >/dev/full 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
