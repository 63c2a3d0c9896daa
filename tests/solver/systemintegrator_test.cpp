// The integrator over a system written in C++, with no problem, formulas
// or evaluation point behind it: what it hands the system, the sink and
// the store, and the machine-code hooks a system may offer.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "solver/integrator.h"

namespace {

using Matrix = std::array<std::array<double, 2>, 2>;

Matrix Times(const Matrix& a, const Matrix& b) {
  Matrix c{};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) c[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j];
  return c;
}

// One classical RK4 step of x' = A x multiplies x by
// I + hA + (hA)^2/2 + (hA)^3/6 + (hA)^4/24.
Matrix Rk4Amplification(const Matrix& a, double h) {
  Matrix z{}, power{{{1, 0}, {0, 1}}}, sum = power;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) z[i][j] = h * a[i][j];
  double factorial = 1;
  for (int n = 1; n <= 4; ++n) {
    power = Times(power, z);
    factorial *= n;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j) sum[i][j] += power[i][j] / factorial;
  }
  return sum;
}

// x' = A x in x1 and x2; the lanes beyond give a value that a method must
// not let through.
class LinearSystem : public OdeSystem {
 public:
  explicit LinearSystem(const Matrix& a) : a_(a) {}
  int Derivatives(double t, const Vec5& x, Vec5& dx) override {
    ++evaluations;
    evaluatedAt = {t, x};
    dx[1] = a_[0][0] * x[1] + a_[0][1] * x[2];
    dx[2] = a_[1][0] * x[1] + a_[1][1] * x[2];
    for (int k = 3; k <= 5; ++k) dx[k] = 7;
    if (failAt != 0 && evaluations == failAt) return 2;
    return 0;
  }
  void Settle(double t, const Vec5& x) override { settled.push_back({t, x}); }

  int evaluations = 0;
  int failAt = 0;  // the evaluation (counted from 1) whose X2' has no value
  std::pair<double, Vec5> evaluatedAt{};
  std::vector<std::pair<double, Vec5>> settled;

 private:
  Matrix a_;
};

// Records the rows as they are listed and the steps as they are computed.
class RowLog : public RunRows {
 public:
  void Listed(const SolutionStore& store, int from, int to) override {
    lists.push_back({from, to});
    for (int row = from; row <= to; ++row) rows.push_back(store.Row(row));
  }
  void Computed(double t, const Vec5& x) override { computed.push_back({t, x}); }
  bool GoOn() override { return ++asked != stopAtAsk; }

  std::vector<std::pair<int, int>> lists;
  std::vector<Vec5> rows;  // (t, x1 .. x5) as listed
  std::vector<std::pair<double, Vec5>> computed;
  int asked = 0;
  int stopAtAsk = 0;
};

struct LinearCase {
  const char* Name;
  Matrix A;
  int N;
  double H;
  double T1;  // from T0 = 0
  Vec5 X0;
};
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.Name; }

class LinearRuns : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearRuns, EveryRowIsTheRk4AmplificationOfTheOneBefore) {
  const LinearCase& c = GetParam();
  LinearSystem system(c.A);
  SolutionStore store;
  RowLog log;
  Integrator integrator(system, store, log);
  RunSetup setup;
  setup.T1 = c.T1;
  setup.H = c.H;
  setup.X0 = c.X0;
  setup.N = c.N;
  const PassResult r = integrator.Run(setup);
  const int steps = static_cast<int>(std::lround(std::fabs(c.T1 / c.H)));
  ASSERT_EQ(r.Stop, PassStop::Finished);
  ASSERT_EQ(r.Rows, steps + 1);
  EXPECT_EQ(integrator.StepCount(), steps);

  const Matrix m = Rk4Amplification(c.A, c.H);
  double x1 = c.X0[1], x2 = c.N >= 2 ? c.X0[2] : 0.0;
  for (int row = 2; row <= r.Rows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const double y1 = m[0][0] * x1 + m[0][1] * x2;
    const double y2 = m[1][0] * x1 + m[1][1] * x2;
    x1 = y1;
    x2 = c.N >= 2 ? y2 : 0.0;
    EXPECT_NEAR(store(row, 2), x1, 1e-14 * (1 + std::fabs(x1)));
    EXPECT_NEAR(store(row, 3), x2, 1e-14 * (1 + std::fabs(x2)));
    // Lanes beyond the system stay +0 whatever their derivatives say.
    for (int k = c.N + 1; k <= 5; ++k) {
      EXPECT_EQ(store(row, k + 1), 0.0) << "x" << k;
      EXPECT_FALSE(std::signbit(store(row, k + 1))) << "x" << k;
    }
  }
  // The domain's length sets the number of steps, the step's sign the way.
  EXPECT_NEAR(store(r.Rows, 1), steps * c.H, 1e-12);
  // Unwatched, the rows are listed at the start and at the end, each once.
  ASSERT_EQ(log.rows.size(), static_cast<std::size_t>(r.Rows));
  for (int row = 1; row <= r.Rows; ++row)
    EXPECT_EQ(log.rows[static_cast<std::size_t>(row - 1)], store.Row(row)) << row;
  EXPECT_EQ(log.lists.size(), 2u);
  // The run ends settled at its last row.
  ASSERT_FALSE(system.settled.empty());
  EXPECT_EQ(system.settled.back().first, store(r.Rows, 1));
  EXPECT_EQ(system.settled.back().second, store.Row(r.Rows));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, LinearRuns,
    ::testing::Values(
        LinearCase{"Decay", {{{-2, 0}, {0, 0}}}, 1, 0.1, 2, {0, 1, 5, 5, 5, 5}},
        LinearCase{"Rotation", {{{0, 1}, {-1, 0}}}, 2, 0.05, 3, {0, 1, 0, 0, 0, 0}},
        LinearCase{"RotationBackward", {{{0, 1}, {-1, 0}}}, 2, -0.05, 3, {0, 1, 0, 0, 0, 0}},
        LinearCase{"StiffishCoupled", {{{-3, 1}, {0.5, -1}}}, 2, 0.2, 4, {0, 2, -1, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.Name); });

RunSetup RotationSetup(double t1) {
  RunSetup setup;
  setup.T1 = t1;
  setup.H = 0.1;
  setup.X0 = {0, 1, 0, 0, 0, 0};
  setup.N = 2;
  return setup;
}
const Matrix kRotation{{{0, 1}, {-1, 0}}};

TEST(SystemIntegrator, AWatchedRunListsEachRowAfterSettlingThere) {
  LinearSystem system(kRotation);
  SolutionStore store;
  RowLog log;
  Integrator integrator(system, store, log);
  RunSetup setup = RotationSetup(0.5);
  setup.Watched = true;
  const PassResult r = integrator.Run(setup);
  ASSERT_EQ(r.Rows, 6);
  // One list per row, in order; the system was settled at that row first.
  std::vector<std::pair<int, int>> want;
  for (int row = 1; row <= 6; ++row) want.push_back({row, row});
  EXPECT_EQ(log.lists, want);
  ASSERT_GE(system.settled.size(), 6u);
  for (int row = 1; row <= 6; ++row) {
    const auto& s = system.settled[static_cast<std::size_t>(row - 1)];
    EXPECT_EQ(s.first, store(row, 1)) << row;
    EXPECT_EQ(s.second, store.Row(row)) << row;
  }
}

TEST(SystemIntegrator, AnInteractiveRunAsksBeforeEachStepAndShowsEachStep) {
  LinearSystem system(kRotation);
  SolutionStore store;
  RowLog log;
  log.stopAtAsk = 4;  // no to the fourth step
  Integrator integrator(system, store, log);
  RunSetup setup = RotationSetup(1);
  setup.Interactive = true;
  const PassResult r = integrator.Run(setup);
  EXPECT_EQ(r.Stop, PassStop::Cancelled);
  EXPECT_EQ(r.Rows, 4);
  EXPECT_EQ(system.evaluations, 3 * 4);
  ASSERT_EQ(log.computed.size(), 3u);
  for (int step = 1; step <= 3; ++step) {
    const auto& c = log.computed[static_cast<std::size_t>(step - 1)];
    EXPECT_EQ(c.first, store(step + 1, 1));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(c.second[k], store(step + 1, k + 1)) << k;
  }
  EXPECT_EQ(store(5, 1), 0.0) << "nothing of the refused step";
}

TEST(SystemIntegrator, AFailedRightHandSideEndsTheRunAtItsStage) {
  LinearSystem system(kRotation);
  system.failAt = 7;  // the third stage of the second step
  SolutionStore store;
  RowLog log;
  Integrator integrator(system, store, log);
  const PassResult r = integrator.Run(RotationSetup(1));
  EXPECT_EQ(r.Stop, PassStop::EvalFailed);
  EXPECT_EQ(r.FailedEquation, 2);
  EXPECT_EQ(r.Rows, 2);
  EXPECT_EQ(integrator.LastJump(), 1.0);
  EXPECT_EQ(store(3, 2), 0.0);
  // The run stands where the failing evaluation was: the system is settled
  // at the third stage's (t, x), not at a row.
  ASSERT_FALSE(system.settled.empty());
  EXPECT_EQ(system.settled.back().first, system.evaluatedAt.first);
  EXPECT_EQ(system.settled.back().second, system.evaluatedAt.second);
  EXPECT_NEAR(system.evaluatedAt.first, 0.15, 1e-15);
  EXPECT_NE(system.evaluatedAt.second, store.Row(2));
}

// A system that offers the step as "machine code" of its own, which here
// is the scheme over its C++ right-hand sides, with its own point.
class SystemWithCode : public LinearSystem, private Rk4Code {
 public:
  SystemWithCode() : LinearSystem(kRotation) {}
  Rk4Code* Rk4() override { return this; }

  int stages = 0, steps = 0;
  bool wholeSteps = true;

 private:
  void Stage(StageKind kind, double t, const Vec5& xs, bool first, double* inc,
             double h) override {
    ++stages;
    if (first) point_ = xs;
    Vec5 dx{};
    LinearSystem::Derivatives(t, point_, dx);
    for (int k = 1; k <= 5; ++k) {
      inc[k] = k <= 2 ? h * dx[k] : 0.0;
      if (kind == StageKind::Half) point_[k] = xs[k] + inc[k] / 2;
      if (kind == StageKind::Full) point_[k] = xs[k] + inc[k];
    }
  }
  void BackTo(const Vec5& x) override { point_ = x; }
  bool WholeSteps() const override { return wholeSteps; }
  void Step(const double* row, double* newRow, double h) override {
    ++steps;
    Vec5 xs{};
    std::memcpy(xs.data(), row, sizeof xs);
    double inc[5][6] = {};
    double t = row[0];
    for (int stage = 1; stage <= 4; ++stage) {
      Stage(rk4::kKinds[stage - 1], t, xs, stage == 1, inc[stage], h);
      if (stage != 2) t = t + h / 2;
    }
    for (int k = 1; k <= 2; ++k)
      newRow[k] = (inc[1][k] + 2 * inc[2][k] + 2 * inc[3][k] + inc[4][k]) / 6 + xs[k];
    stages -= 4;
  }

  Vec5 point_{};
};

class NeverStop : public WorkPoll {
 public:
  bool KeepGoing() override { return true; }
  bool Stopped() const override { return false; }
};

TEST(SystemIntegrator, TheSystemsCodeTakesTheStepsAsFarAsNothingCanCutThem) {
  // The same run through the right-hand sides alone, for the rows.
  LinearSystem plain(kRotation);
  SolutionStore want;
  RowLog ignored;
  Integrator(plain, want, ignored).Run(RotationSetup(2));

  struct Way {
    const char* Name;
    bool WholeSteps, Poll;
    int Steps, Stages;
  };
  for (const Way& way : {Way{"whole steps", true, false, 20, 0},
                         Way{"a poll between steps", true, true, 0, 80},
                         Way{"no whole-step code", false, false, 0, 80}}) {
    SCOPED_TRACE(way.Name);
    SystemWithCode system;
    system.wholeSteps = way.WholeSteps;
    SolutionStore store;
    RowLog log;
    NeverStop poll;
    Integrator integrator(system, store, log);
    integrator.SetPoll(way.Poll ? &poll : nullptr);
    const PassResult r = integrator.Run(RotationSetup(2));
    ASSERT_EQ(r.Rows, 21);
    EXPECT_EQ(system.steps, way.Steps);
    EXPECT_EQ(system.stages, way.Stages);
    EXPECT_EQ(system.evaluations, 4 * 20) << "each stage evaluates once, and only through the code";
    for (int row = 1; row <= 21; ++row)
      for (int c = 1; c <= 3; ++c)
        EXPECT_NEAR(store(row, c), want(row, c), 1e-15) << "row " << row << " column " << c;
  }
}

}  // namespace
