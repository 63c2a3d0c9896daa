// The integration method and its tolerances on the command line: quelm
// solve and quelm render take --method, --rtol and --atol alike, a problem
// file carries them, and a bad value is refused with the option's message.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli/rendercommand.h"
#include "cli/solvecommand.h"
#include "problem/problemfile.h"

namespace {

// A row of the method table: the words that follow "--mode 3" and the method and tolerances the
// problem must end up with.
struct MethodRow {
  const char* Name;
  std::vector<std::string> Args;  // after --mode 3
  IntegrationMethod Method;
  double RelTol, AbsTol;
};
// gtest names a failing row by its Name alone.
void PrintTo(const MethodRow& r, std::ostream* os) { *os << r.Name; }

std::vector<std::string> WithMode(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--mode", "3"};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

// Method is held as an int in the state, hence the cast; the tolerances are compared exactly, so
// the parsed value must be the same double as the row's literal; `how` tells which path failed.
void ExpectMethod(const ProblemState& s, const MethodRow& r, const char* how) {
  EXPECT_EQ(s.Method, static_cast<int>(r.Method)) << how;
  EXPECT_EQ(s.RelTol, r.RelTol) << how;
  EXPECT_EQ(s.AbsTol, r.AbsTol) << how;
}

class MethodOptions : public testing::TestWithParam<MethodRow> {};

// Both commands set the problem alike; its file, opened with --problem,
// gives the same again.
TEST_P(MethodOptions, ReachTheProblemAndRoundTripThroughItsFile) {
  const MethodRow& r = GetParam();
  std::string why;
  // On failure the parser returns an empty optional and leaves its message in why.
  const auto solve = ParseSolveOptions(WithMode(r.Args), why);
  ASSERT_TRUE(solve) << why;
  ProblemState solved;
  // The options are applied to a state built with its defaults, so a row with no words checks
  // those defaults.
  ApplySolveOptions(*solve, solved);
  ExpectMethod(solved, r, "quelm solve");

  std::vector<std::string> render = WithMode(r.Args);
  // quelm render needs --out; it stands after the method words so it cannot change them.
  render.insert(render.end(), {"--out", "a.png"});
  const auto rendered = ParseRenderOptions(render, why);
  ASSERT_TRUE(rendered) << why;
  ProblemState drawn;
  ApplyProblemOptions(*rendered, drawn);
  ExpectMethod(drawn, r, "quelm render");

  // One file per row, named after it, so rows do not share a file.
  const std::string path = testing::TempDir() + "method_" + r.Name + ".wqp";
  // The state the solve options made is written as problem-file text and read back through
  // --problem alone, so the file must carry method and tolerances both ways.
  std::ofstream(path, std::ios::binary) << ProblemFileText(solved);
  const auto reopened = ParseSolveOptions({"--problem", path}, why);
  ASSERT_TRUE(reopened) << why;
  ProblemState again;
  ApplySolveOptions(*reopened, again);
  ExpectMethod(again, r, "--problem");
}

INSTANTIATE_TEST_SUITE_P(
    Table, MethodOptions,
    testing::Values(
        MethodRow{"none", {}, IntegrationMethod::Rk4, 1e-6, 1e-9},
        MethodRow{"rk4", {"--method", "rk4"}, IntegrationMethod::Rk4, 1e-6, 1e-9},
        MethodRow{"dopri5", {"--method", "dopri5", "--rtol", "1e-10"},
                  IntegrationMethod::DormandPrince, 1e-10, 1e-9},
        MethodRow{"bdf", {"--method", "bdf", "--rtol", "1e-8", "--atol", "1e-12"},
                  IntegrationMethod::Bdf, 1e-8, 1e-12},
        MethodRow{"last word wins", {"--method", "bdf", "--atol", "3", "--method", "dopri5"},
                  IntegrationMethod::DormandPrince, 1e-6, 3},
        MethodRow{"tolerances alone", {"--atol", "0.5", "--rtol", ".25"}, IntegrationMethod::Rk4,
                  0.25, 0.5}),
    [](const testing::TestParamInfo<MethodRow>& info) {
      // gtest allows only letters, digits and underscores in a test name, so spaces become
      // underscores.
      std::string name = info.param.Name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// The options after --problem override the file's method.
TEST(MethodOptions, OptionsAfterAProblemFileOverrideIt) {
  const std::string path = testing::TempDir() + "method_override.wqp";
  // The file sets bdf and rtol = 1e-3 and leaves atol at its default.
  std::ofstream(path, std::ios::binary) << "wquelm-problem 1\nmode = 3\nmethod = bdf\nrtol = 1e-3\n";
  std::string why;
  // --method rk4 stands before --problem and is dropped; --atol after the file overrides it.
  const auto o = ParseSolveOptions({"--method", "rk4", "--problem", path, "--atol", "1e-4"}, why);
  ASSERT_TRUE(o) << why;
  ProblemState s;
  ApplySolveOptions(*o, s);
  EXPECT_EQ(s.Method, static_cast<int>(IntegrationMethod::Bdf)) << "the option before the file is dropped";
  EXPECT_EQ(s.RelTol, 1e-3);
  EXPECT_EQ(s.AbsTol, 1e-4);
}

struct RefusalRow {
  const char* Name;
  std::vector<std::string> Args;
  const char* Why;  // after "quelm <command>: "
};
void PrintTo(const RefusalRow& r, std::ostream* os) { *os << r.Name; }

class MethodRefusals : public testing::TestWithParam<RefusalRow> {};

// The same words must be refused alike by both commands, with exactly the command's prefix and the
// row's reason; render gets --out first so the words after it are the same as the solve's.
TEST_P(MethodRefusals, SaySoInOneLine) {
  const RefusalRow& r = GetParam();
  std::string why;
  EXPECT_FALSE(ParseSolveOptions(r.Args, why));
  EXPECT_EQ(why, std::string("quelm solve: ") + r.Why);
  std::vector<std::string> render = {"--out", "a.png"};
  render.insert(render.end(), r.Args.begin(), r.Args.end());
  EXPECT_FALSE(ParseRenderOptions(render, why));
  EXPECT_EQ(why, std::string("quelm render: ") + r.Why);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MethodRefusals,
    testing::Values(
        RefusalRow{"UnknownMethod", {"--mode", "1", "--method", "rk45"},
                   "bad value for --method: 'rk45' (expected rk4, dopri5 or bdf)"},
        RefusalRow{"MethodByNumber", {"--mode", "1", "--method", "2"},
                   "bad value for --method: '2' (expected rk4, dopri5 or bdf)"},
        RefusalRow{"MethodInCapitals", {"--mode", "1", "--method", "BDF"},
                   "bad value for --method: 'BDF' (expected rk4, dopri5 or bdf)"},
        RefusalRow{"MethodWithoutWord", {"--mode", "1", "--method"},
                   "option --method needs a value"},
        RefusalRow{"ZeroRelTol", {"--mode", "2", "--rtol", "0"},
                   "bad value for --rtol: '0' (expected a positive number)"},
        RefusalRow{"NegativeAbsTol", {"--mode", "2", "--atol", "-1e-9"},
                   "bad value for --atol: '-1e-9' (expected a positive number)"},
        RefusalRow{"InfiniteRelTol", {"--mode", "2", "--rtol", "inf"},
                   "bad value for --rtol: 'inf' (expected a finite number)"},
        RefusalRow{"AbsTolNoNumber", {"--mode", "2", "--atol", "1E-3/1000"},
                   "bad value for --atol: '1E-3/1000' (expected a decimal number such as -2.5 or "
                   "1e-3)"},
        RefusalRow{"PursuitAdaptive", {"--mode", "4", "--method", "bdf"},
                   "--method applies to modes 1, 2 and 3 only (a pursuit runs rk4)"}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return info.param.Name; });

// A pursuit takes the classical method, which it always runs.
TEST(MethodOptions, PursuitTakesTheClassicalMethod) {
  // In mode 4, rk4 is accepted, and so is a tolerance.
  std::string why;
  EXPECT_TRUE(ParseSolveOptions({"--mode", "4", "--method", "rk4", "--rtol", "1e-3"}, why)) << why;
}

}  // namespace
