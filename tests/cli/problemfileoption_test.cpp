// `quelm solve --problem FILE`: a problem file gives the same rows as the
// same settings given as options; options after the file override it,
// those before it are dropped; a bad file is bad usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "problem/problemfile.h"
#include "cli/solvecommand.h"

namespace {

// A run of the solve command: its status and its whole standard output and standard error.
struct Output {
  int status;
  std::string out, err;
};

Output Solve(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.status = RunSolveCommand(args, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

// Binary mode writes the text byte for byte; the file lands in the test's temporary directory
// under `name`.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A problem file's text and the options that are meant to give the same problem.
struct SameRowsCase {
  const char* Name;
  std::string File;
  std::vector<std::string> Options;
};

class SameRows : public testing::TestWithParam<SameRowsCase> {};

// Each case runs once with --precise and once with --backward appended to both forms; status,
// error text and rows must agree byte for byte, and the size check keeps two empty outputs from
// passing.
TEST_P(SameRows, AsFromOptions) {
  const SameRowsCase& c = GetParam();
  const std::string path = WriteFile(std::string(c.Name) + ".wqp", c.File);
  for (const char* how : {"--precise", "--backward"}) {
    std::vector<std::string> options = c.Options;
    std::vector<std::string> fromFile = {"--problem", path};
    options.push_back(how);
    fromFile.push_back(how);
    const Output a = Solve(options);
    const Output b = Solve(fromFile);
    EXPECT_EQ(b.status, a.status) << b.err;
    EXPECT_EQ(b.err, a.err);
    EXPECT_GT(a.out.size(), 100u);
    EXPECT_EQ(b.out, a.out) << how;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Problems, SameRows,
    testing::Values(
        SameRowsCase{"logistic",
                     "wquelm-problem 1\nmode = 1\neq1 = \"a*x1*(1-x1/b)\"\na = 0.7\nb = 10\n"
                     "init1 = 0.5\nt_start = -1\nt_end = 6\nstep = 0.05\n",
                     {"--mode", "1", "--eq1", "a*x1*(1-x1/b)", "--params", "0.7,10", "--init",
                      "0.5", "--domain", "-1,6", "--step", "0.05"}},
        SameRowsCase{"lorenz",
                     "wquelm-problem 1\nmode = 3\nequations = 3\neq1 = \"a*(x2-x1)\"\n"
                     "eq2 = \"x1*(b-x3)-x2\"\neq3 = \"x1*x2-c*x3\"\na = 10\nb = 28\n"
                     "c = 2.6666666666666665\ninit1 = 1\ninit2 = 1\ninit3 = 1\nt_end = 3\n"
                     "step = 0.01\n",
                     {"--mode", "3", "--count", "3", "--eq1", "a*(x2-x1)", "--eq2", "x1*(b-x3)-x2",
                      "--eq3", "x1*x2-c*x3", "--params", "10,28,2.6666666666666665", "--init",
                      "1,1,1", "--domain", "0,3", "--step", "0.01"}},
        SameRowsCase{"pursuit",
                     "wquelm-problem 1\nmode = 4\neq1 = \"1\"\neq2 = \"sin(t)\"\ninit3 = 3\n"
                     "init4 = -2\nspeed_ratio = 1.5\nt_end = 4\n",
                     {"--mode", "4", "--eq1", "1", "--eq2", "sin(t)", "--init", "0,0,3,-2",
                      "--speed-ratio", "1.5", "--domain", "0,4"}},
        SameRowsCase{"yz",
                     "wquelm-problem 1\nmode = 2\neq1 = \"y(t)+x2\"\neq2 = \"z(t)-x1\"\n"
                     "y = \"sin(t)\"\nz1 = \"t/2\"\nz2 = \"-1\"\nz_period = 2\nz_cut = 0.5\n",
                     {"--mode", "2", "--eq1", "y(t)+x2", "--eq2", "z(t)-x1", "--y", "sin(t)",
                      "--z1", "t/2", "--z2", "-1", "--zperiod", "2", "--zcut", "0.5"}}),
    [](const testing::TestParamInfo<SameRowsCase>& info) { return info.param.Name; });

TEST(ProblemOption, OptionsAfterTheFileOverrideItAndThoseBeforeAreDropped) {
  // The file sets mode 1, x1' = x1, t_end = 1 and backward on.
  const std::string path = WriteFile("order.wqp",
                                     "wquelm-problem 1\nmode = 1\neq1 = \"x1\"\ninit1 = 1\n"
                                     "t_end = 1\nbackward = on\n");
  // --eq1 and --domain after the file replace its values, while backward stays on from the file,
  // so the rows equal those of options that give --backward.
  const Output after = Solve({"--problem", path, "--eq1", "2*x1", "--domain", "0,0.5", "--precise"});
  const Output options = Solve({"--mode", "1", "--eq1", "2*x1", "--init", "1", "--domain",
                                "0,0.5", "--backward", "--precise"});
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.out, options.out);
  // --eq1 and --mode 2 before --problem are dropped: the rows are the file's own, with its domain
  // 0 to 1.
  const Output before = Solve({"--eq1", "2*x1", "--mode", "2", "--problem", path, "--precise"});
  const Output file = Solve({"--mode", "1", "--eq1", "x1", "--init", "1", "--domain", "0,1",
                             "--backward", "--precise"});
  EXPECT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out, file.out);
}

// Another mode after the file keeps the file's settings and takes the
// mode's own axis variables.
TEST(ProblemOption, AnotherModeAfterTheFile) {
  const std::string path = WriteFile("three.wqp",
                                     "wquelm-problem 1\nmode = 3\nequations = 5\nhorz_var = 5\n"
                                     "vert_var = 4\neq1 = \"1\"\neq2 = \"x1\"\nt_end = 1\n");
  // After --mode 2 the rows equal a plain mode-2 run with the file's two equations and domain, so
  // the file's axis variables are not used.
  const Output o = Solve({"--problem", path, "--mode", "2", "--precise"});
  const Output same = Solve({"--mode", "2", "--eq1", "1", "--eq2", "x1", "--domain", "0,1",
                             "--precise"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, same.out);
  // --count is accepted after a mode-3 file, but refused after a mode-2 file, as the next run
  // shows.
  const Output count = Solve({"--problem", path, "--count", "3", "--precise"});
  EXPECT_EQ(count.status, 0) << count.err;
  const Output wrong = Solve({"--problem", WriteFile("two.wqp", "wquelm-problem 1\nmode = 2\n"),
                              "--count", "4"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err, "quelm solve: --count applies to mode 3 only\n");
}

TEST(ProblemOption, BadFilesAreBadUsage) {
  const std::string bad = WriteFile("bad.wqp", "wquelm-problem 1\nmode = 1\nstep = -1\n");
  const std::string endless =
      WriteFile("endless.wqp", "wquelm-problem 1\nmode = 1\ny = \"T\"\nt_end = inf\n");
  // A directory whose name looks like a problem file.
  const std::string dir = testing::TempDir() + "folder.wqp";
  std::filesystem::create_directories(dir);
  struct Row {
    std::vector<std::string> Args;
    std::string Err;
  };
  // The second row shows that --step after the file does not save it: the file's error is
  // reported.
  const Row rows[] = {
      {{"--problem", bad}, "quelm solve: '" + bad + "', line 3: step must be a finite number above 0\n"},
      {{"--mode", "1", "--problem", bad, "--step", "1"},
       "quelm solve: '" + bad + "', line 3: step must be a finite number above 0\n"},
      // A domain without an end would be sampled for ever.
      {{"--problem", endless}, "quelm solve: '" + endless + "', line 4: t_end must be a finite number\n"},
      {{"--problem", dir}, "quelm solve: cannot read the problem file '" + dir + "': not a regular file\n"},
      {{"--problem", dir + "/none.wqp"},
       "quelm solve: cannot read the problem file '" + dir + "/none.wqp': no such file\n"},
      {{"--problem"}, "quelm solve: option --problem needs a value\n"},
  };
  // Every bad file gives status 2, no rows and exactly the expected error line, with its line end.
  for (const Row& r : rows) {
    const Output o = Solve(r.Args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, r.Err);
  }
}

// What the window saves, the batch tool solves.
TEST(ProblemOption, ASavedProblemSolvesAsItsState) {
  // A state built as the window builds one: mode and equation count first, then the defaults, then
  // the fields set by hand; equations and values are indexed from 1.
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
  // The saved text must solve to the same rows as the options for the same settings.
  const std::string path = WriteFile("saved.wqp", ProblemFileText(s));
  const Output o = Solve({"--problem", path, "--precise"});
  const Output same = Solve({"--mode", "2", "--eq1", "x2", "--eq2", "-x1-a*x2", "--params", "0.1",
                             "--init", "2", "--domain", "0,3", "--step", "0.02", "--precise"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, same.out);
}

}  // namespace
