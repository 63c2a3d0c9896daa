// The batch command `quelm fit`: a fit to data written by the test from a
// closed form, the table it prints, and the reasons and statuses of fits
// that cannot be made and of bad usage.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/fitcommand.h"

namespace {

struct Output {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

// Runs the fit command on in-memory streams; getline drops each line end, so a table line compares
// without its '\n', and a last line with no line end still counts as a line.
Output Fit(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Output o;
  o.status = RunFitCommand(args, out, err);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) o.lines.push_back(line);
  o.err = err.str();
  return o;
}

// Reads the number between the first and second space, so "a 0.7000001 3e-9" gives 0.7000001; when
// from_chars finds no number, v stays NaN and every EXPECT_NEAR or comparison on it fails.
double Second(const std::string& line) {
  const std::size_t a = line.find(' ') + 1, b = line.find(' ', a);
  double v = NAN;
  std::from_chars(line.data() + a, line.data() + (b == std::string::npos ? line.size() : b), v);
  return v;
}

// Logistic data from its closed form, a = 0.7, b = 12, x(0) = 1.
std::string LogisticFile() {
  // Every call writes the same file in the test's temporary directory, replacing what an earlier
  // call left.
  const std::string path = ::testing::TempDir() + "/logistic.csv";
  std::ofstream f(path);
  // A comment line and a header with ';' between the columns: the reader must skip the one and
  // split on the other.
  f << "# logistic growth\nt;x1\n";
  // Twenty-one rows, t = 0, 0.5, ..., 10, one x1 cell each, which is where "cells 21" below comes
  // from.
  for (int i = 0; i <= 20; ++i) {
    const double t = 0.5 * i;
    char cell[64];
    // %.17g writes enough digits for each double to read back exactly, so the data is the closed
    // form itself; at t = 0 it gives 12 / (1 + 11) = 1, the value --init gives.
    std::snprintf(cell, sizeof cell, "%.17g;%.17g\n", t, 12 / (1 + 11 * std::exp(-0.7 * t)));
    f << cell;
  }
  return path;
}

TEST(FitCommand, PrintsTheEstimatesOfALogisticFit) {
  // Start values a = 1 and b = 6 are away from the 0.7 and 12 that made the data, so the fit has
  // to move; --fit names the unknowns in lower case while the equation uses capitals.
  const Output o = Fit({"--mode", "1", "--eq1", "A*X1*(1 - X1/B)", "--params", "1,6", "--init", "1",
                        "--method", "dopri5", "--data", LogisticFile(), "--fit", "a,b"});
  ASSERT_EQ(o.status, 0) << o.err;
  // Eight lines: the header, one line per estimate, rms, start_rms, cells, one line not checked
  // here, and the stop reason.
  ASSERT_EQ(o.lines.size(), 8u);
  EXPECT_EQ(o.lines[0], "unknown estimate std_error");
  EXPECT_EQ(o.lines[1].substr(0, 2), "a ");
  // Each estimate must match to a relative 1e-6 of the value the data was made from.
  EXPECT_NEAR(Second(o.lines[1]), 0.7, 0.7e-6);
  EXPECT_EQ(o.lines[2].substr(0, 2), "b ");
  EXPECT_NEAR(Second(o.lines[2]), 12, 12e-6);
  // With exact data the residual ends near zero, while the start values leave it above 1.
  EXPECT_LT(Second(o.lines[3]), 1e-6);  // rms
  EXPECT_GT(Second(o.lines[4]), 1);     // start_rms
  EXPECT_EQ(o.lines[5], "cells 21");
  // Only the first 17 characters are compared, so anything after "converged" may follow.
  EXPECT_EQ(o.lines[7].substr(0, 17), "stopped converged");
  EXPECT_TRUE(o.err.empty()) << o.err;
}

TEST(FitCommand, FitsThatCannotBeMadeAndBadUsage) {
  const std::string data = LogisticFile();
  const std::string bad = ::testing::TempDir() + "/bad.csv";
  std::ofstream(bad) << "t,x1\n0,1\n1,one\n";
  const struct {
    std::vector<std::string> Args;
    int Status;
    const char* Says;
  } cases[] = {
      {{"--mode", "1", "--eq1", "SQRT(A-T)", "--data", data, "--fit", "a"}, 1,
       "cannot be solved at the start values: X1' has no value"},
      {{"--mode", "1", "--data", data, "--fit", "a"}, 0, ""},
      {{"--mode", "1", "--fit", "a"}, 2, "--data FILE is required"},
      {{"--mode", "1", "--data", data}, 2, "--fit NAME,... is required"},
      {{"--mode", "1", "--data", data, "--fit", "a,g"}, 2, "'g' (the unknowns are a .. f"},
      {{"--mode", "1", "--data", data, "--fit", "a,a"}, 2, "named twice"},
      {{"--mode", "1", "--data", data, "--fit", "x2"}, 2, "--fit x2: the problem has 1 equation"},
      {{"--mode", "4", "--data", data, "--fit", "a"}, 2, "modes 1, 2 and 3, not mode 4"},
      {{"--mode", "1", "--data", bad, "--fit", "a"}, 2, "line 3: 'one' is not a finite number"},
      {{"--mode", "1", "--data", "/nonexistent/d.csv", "--fit", "a"}, 2, "cannot read the data file"},
      {{"--mode", "1", "--data", data, "--fit", "a", "stray"}, 2, "'stray'"},
  };
  for (const auto& c : cases) {
    // Labels a failing case by its last argument.
    SCOPED_TRACE(c.Args.back());
    const Output o = Fit(c.Args);
    EXPECT_EQ(o.status, c.Status) << o.err;
    // Says is looked for as a part of the error text; the case with no --eq1 expects status 0, and
    // its empty Says matches any error text, even none.
    EXPECT_NE(o.err.find(c.Says), std::string::npos) << o.err;
    // Status 1 (a fit that cannot be made) and status 2 (bad usage) both leave standard output
    // empty.
    if (c.Status != 0) {
      EXPECT_TRUE(o.lines.empty());
    }
  }
}

// A problem file keeps its data: fitted without --data, the same estimates
// as with the data given on the command line; --data after --problem
// replaces the file's table.
TEST(FitCommand, FitsTheDataAProblemFileKeeps) {
  std::ifstream in(LogisticFile());
  std::stringstream table;
  table << in.rdbuf();
  std::string escaped;
  // Each line end becomes the four characters \x0A, so the whole table fits in one quoted value of
  // the problem file.
  for (char c : table.str()) escaped += c == '\n' ? std::string("\\x0A") : std::string(1, c);
  const std::string problem = ::testing::TempDir() + "/logistic.wqp";
  // The same problem and start values as the fit from options above, with the table kept under the
  // data key.
  std::ofstream(problem) << "wquelm-problem 1\nmode = 1\neq1 = \"A*X1*(1 - X1/B)\"\na = 1\nb = 6\n"
                            "init1 = 1\nmethod = dopri5\ndata = \"" << escaped << "\"\n";
  // No --data here: the only table is the one the file keeps.
  const Output kept = Fit({"--problem", problem, "--fit", "a,b"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_NEAR(Second(kept.lines[1]), 0.7, 0.7e-6);
  EXPECT_NEAR(Second(kept.lines[2]), 12, 12e-6);
  EXPECT_EQ(kept.lines[5], "cells 21");

  const std::string two = ::testing::TempDir() + "/two.csv";
  // Three rows, one x1 cell each.
  std::ofstream(two) << "t,x1\n0,1\n1,2\n2,4\n";
  const Output replaced = Fit({"--problem", problem, "--data", two, "--fit", "a"});
  ASSERT_EQ(replaced.status, 0) << replaced.err;
  // With one unknown the table has one estimate line fewer, so the cells line moves from index 5
  // to index 4.
  EXPECT_EQ(replaced.lines[4], "cells 3");

  // Neither a problem file nor --data: there is no table, and the command refuses with status 2.
  const Output none = Fit({"--mode", "1", "--eq1", "A*X1", "--fit", "a"});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("--data FILE is required"), std::string::npos) << none.err;
}

}  // namespace
