// The batch command `quelm bifurcation`: special points of a pitchfork, the
// hysteresis and the Brusselator from options, and bad usage.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/bifurcationcommand.h"

namespace {

// Captures one run of RunBifurcationCommand: its return value as the exit status, standard output
// split into lines, and standard error kept whole.
struct Output {
  int status;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

// Runs the command in process on string streams, so no executable starts. Each line of standard
// output becomes one element, and a final newline adds no empty element.
Output Bifurcation(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.status = RunBifurcationCommand(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) o.lines.push_back(line);
  o.err = err.str();
  return o;
}

// One output line after parsing: the first word names the special point and the numbers follow in
// printed order.
struct Line {
  std::string kind;
  std::vector<double> numbers;  // the parameter, the state, for hopf the frequency
};

// Splits on whitespace. The first word goes to kind and the word frequency is dropped. Every other
// word must read as a double, because std::stod throws on anything else and the exception ends the
// test.
Line Parse(const std::string& text) {
  std::istringstream in(text);
  Line l;
  in >> l.kind;
  for (std::string word; in >> word;)
    if (word != "frequency") l.numbers.push_back(std::stod(word));
  return l;
}

TEST(BifurcationCommand, PrintsTheSpecialPointsByParameterValue) {
  Output o = Bifurcation({"--mode", "1", "--eq1", "A + X1 - X1^3", "--param", "a", "--range",
                          "-1,1", "--var", "x1", "--window", "0,10,-2,2"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  ASSERT_EQ(o.lines.size(), 2u);
  // For X1' = a + x - x^3 a fold needs 1 - 3x^2 = 0, so x = ±1/√3 and a = x^3 - x. x = 1/√3 gives
  // a = -2/(3√3), about -0.385, the lower value. So the first line pairs -fold with +1/√3, and the
  // second pairs +fold with -1/√3.
  const double fold = 2 / (3 * std::sqrt(3.0));
  for (int i = 0; i < 2; ++i) {
    const Line l = Parse(o.lines[i]);
    EXPECT_EQ(l.kind, "fold");
    ASSERT_EQ(l.numbers.size(), 2u);
    EXPECT_NEAR(l.numbers[0], i == 0 ? -fold : fold, 1e-6);
    EXPECT_NEAR(l.numbers[1], (i == 0 ? 1 : -1) / std::sqrt(3.0), 1e-5);
  }

  // The Brusselator with first constant 1 rests at X1 = 1, X2 = B. There the Jacobian has trace B
  // - 2 and determinant 1, so eigenvalues cross the imaginary axis at B = 2 with frequency √1 = 1.
  // These are the four numbers checked below: B, X1, X2, frequency.
  o = Bifurcation({"--mode", "2", "--eq1", "1 - (B+1)*X1 + X1^2*X2", "--eq2", "B*X1 - X1^2*X2",
                   "--param", "B", "--range", "1,3"});
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines.size(), 1u);
  const Line hopf = Parse(o.lines[0]);
  EXPECT_EQ(hopf.kind, "hopf");
  ASSERT_EQ(hopf.numbers.size(), 4u);
  EXPECT_NEAR(hopf.numbers[0], 2, 1e-6);
  EXPECT_NEAR(hopf.numbers[1], 1, 1e-6);
  EXPECT_NEAR(hopf.numbers[2], 2, 1e-6);
  EXPECT_NEAR(hopf.numbers[3], 1, 1e-6);
  // Parse drops the label, so this separately checks that the frequency is labelled in the text.
  EXPECT_NE(o.lines[0].find(" frequency "), std::string::npos);

  // The pitchfork sits at the origin, written as such, not as a
  // leftover of the order of 1e-70.
  o = Bifurcation({"--mode", "1", "--eq1", "A*X1 - X1^3", "--param", "a", "--range", "-1,1"});
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.lines.size(), 1u);
  const Line pitchfork = Parse(o.lines[0]);
  EXPECT_EQ(pitchfork.kind, "branch-point");
  ASSERT_EQ(pitchfork.numbers.size(), 2u);
  // The parameter only needs to be near zero, but the state must print as exactly 0.
  EXPECT_NEAR(pitchfork.numbers[0], 0, 1e-9);
  EXPECT_EQ(pitchfork.numbers[1], 0);

  // No special point: nothing printed, all is well.
  o = Bifurcation({"--mode", "1", "--eq1", "A - X1", "--param", "a", "--range", "-1,1"});
  // A - X1 has derivative -1 at every point, so no fold or branch point lies on the range: status
  // 0 and empty output.
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.lines.empty());
}

// name becomes the instance's test name; err is the prefix the message must start with.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

class BifurcationUsage : public ::testing::TestWithParam<UsageCase> {};

// Status 2 marks bad usage. Standard output must stay empty, and standard error must start with
// the expected words and hold exactly one newline, at its end.
TEST_P(BifurcationUsage, IsRefusedWithStatusTwo) {
  const Output o = Bifurcation(GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(o.lines.empty());
  EXPECT_EQ(o.err.rfind(GetParam().err, 0), 0u) << o.err;
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line";
}

// ParamG lacks --range and RangeOneNumber lacks --param, yet both get the bad-value message, so a
// bad value is reported ahead of a missing required option. The lambda names each instance after
// its name field.
INSTANTIATE_TEST_SUITE_P(
    Options, BifurcationUsage,
    ::testing::Values(
        UsageCase{"NoMode", {"--param", "a", "--range", "0,1"},
                  "quelm bifurcation: --mode is required"},
        UsageCase{"Pursuit", {"--mode", "4", "--param", "a", "--range", "0,1"},
                  "quelm bifurcation: rest points along a parameter belong to modes 1 to 3"},
        UsageCase{"NoParam", {"--mode", "1", "--range", "0,1"},
                  "quelm bifurcation: --param is required"},
        UsageCase{"NoRange", {"--mode", "1", "--param", "a"},
                  "quelm bifurcation: --range is required"},
        UsageCase{"ParamG", {"--mode", "1", "--param", "g"},
                  "quelm bifurcation: bad value for --param: 'g' (expected a, b, c, d, e or f)"},
        UsageCase{"RangeOneNumber", {"--mode", "1", "--range", "1"},
                  "quelm bifurcation: bad value for --range: '1' (expected two numbers P0,P1)"},
        UsageCase{"RangeEmpty", {"--mode", "1", "--range", "1,1"},
                  "quelm bifurcation: bad value for --range: '1,1' (the two ends must differ)"},
        UsageCase{"RangeThree", {"--mode", "1", "--range", "1,2,3"},
                  "quelm bifurcation: bad value for --range: '1,2,3'"},
        UsageCase{"VarBeyond", {"--mode", "2", "--param", "a", "--range", "0,1", "--var", "x3"},
                  "quelm bifurcation: --var x3 names no variable of 2 equations"},
        UsageCase{"VarT", {"--mode", "2", "--var", "t"},
                  "quelm bifurcation: bad value for --var: 't' (expected x1 .. x5)"},
        UsageCase{"OutNotAPicture",
                  {"--mode", "1", "--param", "a", "--range", "0,1", "--out", "f.txt"},
                  "quelm bifurcation: bad value for --out: 'f.txt' (expected a name ending in "
                  ".png, .svg or .pdf)"},
        UsageCase{"OutWithoutName", {"--mode", "1", "--param", "a", "--range", "0,1", "--out"},
                  "quelm bifurcation: option --out needs a value"},
        UsageCase{"OrbitsWithoutOut", {"--mode", "2", "--param", "a", "--range", "0,1", "--orbits"},
                  "quelm bifurcation: --orbits belongs to a picture: give --out FILE"},
        UsageCase{"ValuesWithoutOut", {"--mode", "2", "--param", "a", "--range", "0,1", "--values",
                                       "50"},
                  "quelm bifurcation: --values belongs to a picture: give --out FILE"},
        UsageCase{"ValuesOne", {"--mode", "2", "--values", "1"},
                  "quelm bifurcation: bad value for --values: '1' (expected a whole number from 2 "
                  "to 4000)"},
        UsageCase{"ValuesNotANumber", {"--mode", "2", "--values", "many"},
                  "quelm bifurcation: bad value for --values: 'many' (expected a whole number "
                  "from 2 to 4000)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BifurcationCommand, HelpAndTheProgram) {
  const Output help = Bifurcation({"-h"});
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0], "usage: quelm bifurcation --mode 1|2|3 --param P --range P0,P1 [options]");
  // The real executable runs through the shell. A+X1^2 has a fold at a = 0, x = 0, so there is a
  // line to print, and writing it to /dev/full fails; the test expects status 1 for that.
  const std::string quelm = WQUELM_QUELM_PATH;
  const int status = std::system(("'" + quelm + "' bifurcation --mode 1 --eq1 'A+X1^2' --param a "
                                  "--range -1,1 >/dev/full 2>/dev/null").c_str());
  // system returns a wait status; WIFEXITED is false if the child was killed by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
