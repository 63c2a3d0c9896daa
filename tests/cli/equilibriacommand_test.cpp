// The batch command `quelm equilibria`: the known rest points of classic
// pairs with their eigenvalues and types, the window (given, by default,
// with none inside), a problem file, and bad usage.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "problem/problemfile.h"
#include "cli/equilibriacommand.h"

namespace {

// Status is the command's return value; standard output is split into lines and standard error is
// kept whole.
struct Output {
  int status;
  std::vector<std::string> lines;  // standard output
  std::string err;
};

// Runs the command in-process; getline splitting leaves no empty entry after the final newline.
Output Equilibria(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.status = RunEquilibriaCommand(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) o.lines.push_back(line);
  o.err = err.str();
  return o;
}

// One output line: the rest point (x1, x2), two eigenvalues as real and imaginary parts, then the
// type, which may be two words such as "stable focus".
struct Row {
  double x1, x2, re1, im1, re2, im2;
  std::string type;
};

// Reads the six numbers with >>, then takes the rest of the line after the whitespace as the type.
// "0 0 1 0 -1 0 saddle" gives (0, 0), eigenvalues 1 and -1, and "saddle".
Row Parse(const std::string& line) {
  std::istringstream in(line);
  Row r;
  in >> r.x1 >> r.x2 >> r.re1 >> r.im1 >> r.re2 >> r.im2;
  std::getline(in >> std::ws, r.type);
  return r;
}

// Rows are compared in order, so the command's ordering is part of what is checked. Positions must
// match within 1e-9 and eigenvalues within 1e-6.
void ExpectRows(const Output& o, const std::vector<Row>& want) {
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  ASSERT_EQ(o.lines.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(o.lines[i]);
    const Row got = Parse(o.lines[i]);
    EXPECT_NEAR(got.x1, want[i].x1, 1e-9);
    EXPECT_NEAR(got.x2, want[i].x2, 1e-9);
    EXPECT_NEAR(got.re1, want[i].re1, 1e-6);
    EXPECT_NEAR(got.im1, want[i].im1, 1e-6);
    EXPECT_NEAR(got.re2, want[i].re2, 1e-6);
    EXPECT_NEAR(got.im2, want[i].im2, 1e-6);
    EXPECT_EQ(got.type, want[i].type);
  }
}

constexpr double pi = std::numbers::pi;

// The Jacobian is [[1 - X2, -X1], [X2, X1 - 1]]. At (0, 0) it is diag(1, -1), a saddle. At (1, 1)
// it is [[0, -1], [1, 0]] with eigenvalues +-i, a centre. With no --window, the mode's own window
// holds both points.
TEST(EquilibriaCommand, LotkaVolterraOnTheModesWindow) {
  const Output o = Equilibria({"--mode", "2", "--eq1", "X1 - X1*X2", "--eq2", "-X2 + X1*X2"});
  ExpectRows(o, {{0, 0, 1, 0, -1, 0, "saddle"}, {1, 1, 0, 1, 0, -1, "centre"}});
  // Zeros are written as such, not as the rounding they came with.
  EXPECT_EQ(o.lines[0], "0 0 1 0 -1 0 saddle");
}

// The rest points are (k pi, 0) with Jacobian [[0, 1], [-cos k pi, -A]]. The window -7..7 holds k
// = -2..2, since 2 pi < 7 < 3 pi. With A = 0, even k give +-i (centre) and odd k give +-1
// (saddle).
TEST(EquilibriaCommand, PendulumWithAndWithoutDamping) {
  const std::vector<std::string> pendulum = {"--mode", "2", "--eq1", "X2", "--eq2",
                                             "-SIN(X1) - A*X2", "--window", "-7,7,-7,7"};
  ExpectRows(Equilibria(pendulum), {{-2 * pi, 0, 0, 1, 0, -1, "centre"},
                                    {-pi, 0, 1, 0, -1, 0, "saddle"},
                                    {0, 0, 0, 1, 0, -1, "centre"},
                                    {pi, 0, 1, 0, -1, 0, "saddle"},
                                    {2 * pi, 0, 0, 1, 0, -1, "centre"}});
  // With A = 1, even k solve l^2 + l + 1 = 0, giving -1/2 +- i sqrt(3)/2, a stable focus. Odd k
  // solve l^2 + l - 1 = 0, giving (-1 +- sqrt 5)/2, a saddle.
  std::vector<std::string> damped = pendulum;
  damped.insert(damped.end(), {"--params", "1"});
  const double r3 = std::sqrt(3.0) / 2, s5 = std::sqrt(5.0);
  ExpectRows(Equilibria(damped), {{-2 * pi, 0, -0.5, r3, -0.5, -r3, "stable focus"},
                                  {-pi, 0, (s5 - 1) / 2, 0, (-s5 - 1) / 2, 0, "saddle"},
                                  {0, 0, -0.5, r3, -0.5, -r3, "stable focus"},
                                  {pi, 0, (s5 - 1) / 2, 0, (-s5 - 1) / 2, 0, "saddle"},
                                  {2 * pi, 0, -0.5, r3, -0.5, -r3, "stable focus"}});
}

// At the origin the van der Pol Jacobian is [[0, 1], [-1, 1]], so l^2 - l + 1 = 0 and l = 1/2 +- i
// sqrt(3)/2. The two diagonal systems are nodes, and in each the larger eigenvalue is listed
// first.
TEST(EquilibriaCommand, VanDerPolAndTheOtherTypes) {
  const double r3 = std::sqrt(3.0) / 2;
  ExpectRows(Equilibria({"--mode", "2", "--eq1", "X2", "--eq2", "(1 - X1^2)*X2 - X1"}),
             {{0, 0, 0.5, r3, 0.5, -r3, "unstable focus"}});
  ExpectRows(Equilibria({"--mode", "2", "--eq1", "-X1", "--eq2", "-2*X2"}),
             {{0, 0, -1, 0, -2, 0, "stable node"}});
  ExpectRows(Equilibria({"--mode", "2", "--eq1", "X1", "--eq2", "3*X2"}),
             {{0, 0, 3, 0, 1, 0, "unstable node"}});
  // The Jacobian at the origin is [[0, -1], [0, 1]], whose zero eigenvalue makes the point
  // degenerate, so only the type is checked.
  const Output degenerate = Equilibria({"--mode", "2", "--eq1", "X1^2 - X2", "--eq2", "X2"});
  ASSERT_EQ(degenerate.lines.size(), 1u);
  EXPECT_EQ(Parse(degenerate.lines[0]).type, "degenerate");
}

// (0, 0) sits on the corner of 0..5 x 0..5 and is still listed, so the window's edges count as
// inside. The window 2..5 x 2..5 holds neither point: that gives status 0, no rows and nothing on
// standard error.
TEST(EquilibriaCommand, TheWindowDecides) {
  const std::vector<std::string> lv = {"--mode", "2", "--eq1", "X1 - X1*X2", "--eq2",
                                       "-X2 + X1*X2"};
  std::vector<std::string> corner = lv, none = lv;
  corner.insert(corner.end(), {"--window", "0,5,0,5"});
  none.insert(none.end(), {"--window", "2,5,2,5"});
  ExpectRows(Equilibria(corner), {{0, 0, 1, 0, -1, 0, "saddle"}, {1, 1, 0, 1, 0, -1, "centre"}});
  ExpectRows(Equilibria(none), {});
}

// The damped pendulum (A = 1) is written to a problem file with a horizontal range of -4..4. That
// range holds k = -1, 0 and 1, so three rows are expected.
TEST(EquilibriaCommand, AProblemFile) {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  s.ScreenWidth = 1920;
  s.ScreenHeight = 1080;
  ApplyDefaults(s);
  s.EqnText[1] = "X2";
  s.EqnText[2] = "-SIN(X1) - A*X2";
  s.ParamVals[1] = 1;
  s.HorzMin = -4;
  s.HorzMax = 4;
  const std::string path = testing::TempDir() + "equilibria_pendulum.wqp";
  std::ofstream(path, std::ios::binary) << ProblemFileText(s);
  const double r3 = std::sqrt(3.0) / 2, s5 = std::sqrt(5.0);
  ExpectRows(Equilibria({"--problem", path}),
             {{-pi, 0, (s5 - 1) / 2, 0, (-s5 - 1) / 2, 0, "saddle"},
              {0, 0, -0.5, r3, -0.5, -r3, "stable focus"},
              {pi, 0, (s5 - 1) / 2, 0, (-s5 - 1) / 2, 0, "saddle"}});
  // Options after the file override it.
  ExpectRows(Equilibria({"--problem", path, "--params", "0", "--window", "-1,1,-1,1"}),
             {{0, 0, 0, 1, 0, -1, "centre"}});
}

// The Jacobian is diag(cos x1, cos x2). At x1 = 0 and x2 = k pi it is diag(1, (-1)^k), so odd k
// give saddles and even k give unstable nodes. The window's -10..10 holds |k| <= 3, since 3 pi is
// about 9.42.
TEST(EquilibriaCommand, SortedUpALineOfEqualX1) {
  // x1 = 0 up to rounding for all seven: listed by x2, k pi for k = -3 .. 3.
  const Output o = Equilibria({"--mode", "2", "--eq1", "SIN(X1)", "--eq2", "SIN(X2)", "--window",
                               "-1,1,-10,10"});
  std::vector<Row> want;
  for (int k = -3; k <= 3; ++k)
    want.push_back({0, k * pi, 1, 0, k % 2 ? -1.0 : 1.0, 0, k % 2 ? "saddle" : "unstable node"});
  ExpectRows(o, want);
}

// Names the case, the equation (1 or 2) that gets the faulty formula, and that formula.
struct UnparsedCase {
  const char* name;
  int equation;  // the one given the formula; the other is fine
  const char* formula;
};

class EquilibriaUnparsed : public ::testing::TestWithParam<UnparsedCase> {};

// The faulty formula takes one slot and a sound one (X2 or -X1) fills the other. Status 1 rather
// than 2 shows that an unevaluable formula counts as a failed run, not bad usage.
TEST_P(EquilibriaUnparsed, IsNamedWithStatusOne) {
  const UnparsedCase& c = GetParam();
  const bool first = c.equation == 1;
  const Output o = Equilibria({"--mode", "2", "--eq1", first ? c.formula : "X2", "--eq2",
                               first ? "-X1" : c.formula});
  // As quelm solve says it of a right-hand side without a value.
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(o.lines.empty());
  // The message names the equation as X<n>' and quotes the formula exactly as given, even when it
  // is empty.
  EXPECT_EQ(o.err, "quelm equilibria: X" + std::to_string(c.equation) + "' = '" + c.formula +
                       "' could not be evaluated; check the equations\n");
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, EquilibriaUnparsed,
    ::testing::Values(UnparsedCase{"OpenProduct", 1, "X2*("}, UnparsedCase{"UnclosedCall", 2, "SIN(X1"},
                      UnparsedCase{"TwoOperators", 1, "X2 +* 3"},
                      UnparsedCase{"UnknownFunction", 2, "FOO(X1)"}, UnparsedCase{"Empty", 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// At t = 0, sin(t) is 0, so the pair is the plain oscillator with a centre at the origin. The note
// about t goes to standard error while the status stays 0 and the row is still printed.
TEST(EquilibriaCommand, APairThatReadsTIsFrozenAtZero) {
  // X2' = -x1 + sin(t) at t = 0: the centre of the oscillator.
  const Output forced = Equilibria({"--mode", "2", "--eq1", "X2", "--eq2", "-X1 + SIN(T)"});
  EXPECT_EQ(forced.status, 0);
  ASSERT_EQ(forced.lines.size(), 1u);
  EXPECT_EQ(forced.lines[0], "0 0 0 1 0 -1 centre");
  EXPECT_EQ(forced.err,
            "quelm equilibria: the formulas read t: these are rest points of the system frozen at "
            "t = 0\n");
  // An autonomous pair has nothing to say on standard error.
  EXPECT_EQ(Equilibria({"--mode", "2", "--eq1", "X2", "--eq2", "-X1"}).err, "");
}

// `err` is a prefix that standard error must start with; the two window cases fix only the
// command's prefix.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* err;
};

class EquilibriaUsage : public ::testing::TestWithParam<UsageCase> {};

// A refusal gives status 2, nothing on standard output and one line on standard error that ends in
// its only newline.
TEST_P(EquilibriaUsage, IsRefusedWithStatusTwo) {
  const Output o = Equilibria(GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(o.lines.empty());
  EXPECT_EQ(o.err.rfind(GetParam().err, 0), 0u) << o.err;
  EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Options, EquilibriaUsage,
    ::testing::Values(
        UsageCase{"NoMode", {"--eq1", "X2"}, "quelm equilibria: --mode is required"},
        UsageCase{"ModeOne", {"--mode", "1"}, "quelm equilibria: rest points belong to a pair"},
        UsageCase{"Pursuit", {"--mode", "4"}, "quelm equilibria: rest points belong to a pair"},
        UsageCase{"UnknownOption", {"--mode", "2", "--fast"},
                  "quelm equilibria: unknown option '--fast'"},
        UsageCase{"StrayWord", {"--mode", "2", "X1"}, "quelm equilibria: unexpected argument 'X1'"},
        UsageCase{"ReversedWindow", {"--mode", "2", "--window", "5,-5,-5,5"}, "quelm equilibria: "},
        UsageCase{"ShortWindow", {"--mode", "2", "--window", "1,2,3"}, "quelm equilibria: "}),
    [](const auto& info) { return std::string(info.param.name); });

// -h works after other options too. The built program must exit 1 when its output goes to
// /dev/full and 0 with /dev/null, so the 1 comes from the failed write alone.
TEST(EquilibriaCommand, HelpAndAFullOutput) {
  const Output help = Equilibria({"--mode", "2", "-h"});
  EXPECT_EQ(help.status, 0);
  ASSERT_FALSE(help.lines.empty());
  EXPECT_EQ(help.lines[0], "usage: quelm equilibria --mode 2 [options]");
  const std::string quelm = WQUELM_QUELM_PATH;
  const int status = std::system(("'" + quelm + "' equilibria --mode 2 --eq1 X2 --eq2 -X1 "
                                  ">/dev/full 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const int fine = std::system(("'" + quelm + "' equilibria --mode 2 --eq1 X2 --eq2 -X1 "
                                ">/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(fine));
  EXPECT_EQ(WEXITSTATUS(fine), 0);
}

}  // namespace
