// The runs of a sweep and what they report: periods and attractors against
// known answers, early stops as rows, and results that depend neither on
// the number of threads nor on which runs came before.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/problemstate.h"
#include "sweep/sweep.h"

namespace {

SweepAxis Axis(const std::string& text) {
  std::string error;
  const std::optional<SweepAxis> a = ParseSweepAxis(text, error);
  EXPECT_TRUE(a) << text << ": " << error;
  return a.value_or(SweepAxis{});
}

ProblemState PairProblem(const char* eq1, const char* eq2, double x1, double x2, double end,
                         double step) {
  ProblemState s;
  s.ProblemMode = '2';
  s.EquationCount = 2;
  ApplyDefaults(s);
  s.EqnText[1] = eq1;
  s.EqnText[2] = eq2;
  s.InitX = {0, x1, x2, 0, 0, 0};
  s.TStart = 0;
  s.TEnd = end;
  s.StepSize = step;
  CopyParameters(s);
  return s;
}

std::vector<RunSummary> Sweep(ProblemState& s, const SweepGrid& grid, int threads,
                              SweepShard range = {0, -1}) {
  if (range.End < 0) range.End = grid.Runs();
  std::vector<RunSummary> out;
  std::int64_t expected = range.Begin;
  EXPECT_TRUE(ComputeSweep(s, grid, range, threads, nullptr, nullptr,
                           [&](std::int64_t run, const RunSummary& r) {
                             EXPECT_EQ(run, expected++) << "runs in order";
                             out.push_back(r);
                           }));
  EXPECT_EQ(expected, range.End);
  return out;
}

std::string Row(const RunSummary& r) {
  std::string row;
  AppendSweepRow(row, {}, {SweepReport::Final, SweepReport::Min, SweepReport::Max,
                           SweepReport::Mean, SweepReport::Period, SweepReport::Stop,
                           SweepReport::Attractor},
                 r);
  return row;
}

// A store holding x1 = cos(w t) + offset and x2 = 3 on a grid of step h.
void FillCosine(SolutionStore& store, int rows, double w, double h, double offset) {
  for (int i = 1; i <= rows; ++i) {
    const double t = (i - 1) * h;
    store(i, 1) = t;
    store(i, 2) = std::cos(w * t) + offset;
    store(i, 3) = 3;
  }
}

TEST(SweepReport, PeriodOfASampledCosine) {
  SolutionStore store;
  for (const double w : {0.7, 2.0, 13.0}) {
    FillCosine(store, 5000, w, 0.01, 5);
    const std::optional<double> p = RowPeriod(store, 1, 5000, 2);
    ASSERT_TRUE(p) << w;
    EXPECT_NEAR(*p, 2 * std::numbers::pi / w, 1e-4) << w;
    EXPECT_FALSE(RowPeriod(store, 1, 5000, 3)) << "a constant has no period";
  }
  // Fewer than two crossings in the second half: no period.
  FillCosine(store, 400, 1.0, 0.01, 0);
  EXPECT_FALSE(RowPeriod(store, 1, 400, 2));
}

TEST(SweepReport, JitterNearTheMeanCountsOnce) {
  // A square wave whose level wobbles by a hair at every row.
  SolutionStore store;
  for (int i = 1; i <= 4000; ++i) {
    const double t = (i - 1) * 0.01;
    const double level = std::fmod(t, 4.0) < 2.0 ? 1.0 : -1.0;
    store(i, 1) = t;
    store(i, 2) = level + (i % 2 ? 1e-4 : -1e-4);
  }
  const std::optional<double> p = RowPeriod(store, 1, 4000, 2);
  ASSERT_TRUE(p);
  EXPECT_NEAR(*p, 4.0, 1e-9);
}

TEST(Sweep, HarmonicPeriodsFollowTheParameter) {
  // x'' = -a x: period 2 pi / sqrt(a).
  ProblemState s = PairProblem("X2", "-A*X1", 1, 0, 60, 0.01);
  const SweepGrid grid({Axis("a=1:9:5")});
  const std::vector<RunSummary> runs = Sweep(s, grid, 2);
  ASSERT_EQ(runs.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const double a = 1 + 2 * i;
    ASSERT_TRUE(runs[i].Period[1]) << a;
    EXPECT_NEAR(*runs[i].Period[1], 2 * std::numbers::pi / std::sqrt(a), 1e-4) << a;
    EXPECT_NEAR(runs[i].Max[1], 1, 1e-6);
    EXPECT_NEAR(runs[i].Min[1], -1, 1e-3);
    EXPECT_EQ(runs[i].Stop, "finished");
    EXPECT_EQ(runs[i].Attractor, "periodic") << "a centre repeats itself";
    EXPECT_NEAR(runs[i].FinalT, 60, 1e-9);
    EXPECT_NEAR(runs[i].Final[1], std::cos(std::sqrt(a) * 60), 1e-5);
  }
}

TEST(Sweep, VanDerPolSettlesOnItsLimitCycle) {
  // mu = 1: the limit cycle's period is 6.6632868593 (e.g. Strogatz, or any
  // table of the van der Pol oscillator).
  ProblemState s = PairProblem("X2", "A*(1-X1^2)*X2-X1", 0.5, 0, 99.99, 0.01);
  const SweepGrid grid({Axis("a=1:1:1")});
  const std::vector<RunSummary> runs = Sweep(s, grid, 1);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].Period[1]);
  EXPECT_NEAR(*runs[0].Period[1], 6.6632868593, 1e-3);
  ASSERT_TRUE(runs[0].Period[2]);
  EXPECT_NEAR(*runs[0].Period[2], 6.6632868593, 1e-3);
  EXPECT_NEAR(runs[0].Max[1], 2.0086198, 1e-3);  // the cycle's amplitude
  EXPECT_EQ(runs[0].Attractor, "periodic");
}

TEST(Sweep, AttractorClasses) {
  struct Row {
    const char* Eq1;
    const char* Eq2;
    const char* Stop;
    const char* Attractor;
  } rows[] = {
      // A damped oscillator comes to rest at the origin.
      {"X2", "-X1-X2", "finished", "rest"},
      // Growing without bound leaves the range.
      {"X1", "X2", "out_of_range", "escaped"},
      // LN of a variable that turns negative has no value.
      {"-1", "LN(X1)", "no_value_x2", "failed"},
      // A slowly damped oscillation is neither at rest nor periodic yet.
      {"X2", "-X1-0.05*X2", "finished", "undecided"},
  };
  for (const Row& r : rows) {
    ProblemState s = PairProblem(r.Eq1, r.Eq2, 1, 1, 60, 0.01);
    const std::vector<RunSummary> runs = Sweep(s, SweepGrid({Axis("a=0:0:1")}), 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Stop, r.Stop) << r.Eq1 << ", " << r.Eq2;
    EXPECT_EQ(runs[0].Attractor, r.Attractor) << r.Eq1 << ", " << r.Eq2;
  }
}

TEST(Sweep, LorenzIsNoRestAndNoCycle) {
  ProblemState s;
  s.ProblemMode = '3';
  s.EquationCount = 3;
  ApplyDefaults(s);
  s.EqnText[1] = "10*(X2-X1)";
  s.EqnText[2] = "X1*(28-X3)-X2";
  s.EqnText[3] = "X1*X2-8/3*X3";
  s.InitX = {0, 1, 1, 1, 0, 0};
  s.TStart = 0;
  s.TEnd = 99.99;
  s.StepSize = 0.01;
  const std::vector<RunSummary> runs = Sweep(s, SweepGrid({Axis("x1=1:1:1")}), 1);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Attractor, "undecided");
  EXPECT_EQ(runs[0].Stop, "finished");
}

TEST(Sweep, ResultsDoNotDependOnThreadsOrOnEarlierRuns) {
  // Runs of different lengths (the step varies), some stopping early.
  ProblemState s = PairProblem("X2", "A*(1-X1^2)*X2-X1", 3, 0, 30, 0.01);
  const SweepGrid grid({Axis("a=-1:2:7"), Axis("step=0.01:0.05:3")});
  const std::vector<RunSummary> one = Sweep(s, grid, 1);
  ASSERT_EQ(one.size(), 21u);
  bool someStopped = false;
  for (const RunSummary& r : one) someStopped = someStopped || r.Stop != "finished";
  EXPECT_TRUE(someStopped) << "a < 0 makes the cycle repel: outside it the run escapes";
  for (const int threads : {2, 3, 8, 40}) {
    const std::vector<RunSummary> many = Sweep(s, grid, threads);
    ASSERT_EQ(many.size(), one.size());
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(Row(many[i]), Row(one[i])) << i;
  }
  // A part computed alone, on another thread count, gives the rows the
  // whole sweep has there.
  const std::vector<RunSummary> part = Sweep(s, grid, 3, {8, 17});
  for (std::size_t i = 0; i < part.size(); ++i) EXPECT_EQ(Row(part[i]), Row(one[8 + i])) << i;
}

class StopAfter : public WorkPoll {
 public:
  explicit StopAfter(int asks) : asks_(asks) {}
  bool KeepGoing() override { return !(stopped_ = stopped_ || --asks_ < 0); }
  bool Stopped() const override { return stopped_; }

 private:
  int asks_;
  bool stopped_ = false;
};

TEST(Sweep, AStopKeepsAnUnbrokenFirstPart) {
  ProblemState s = PairProblem("X2", "-A*X1", 1, 0, 99.99, 0.01);
  const SweepGrid grid({Axis("a=1:2:4000")});
  StopAfter poll(2);
  std::int64_t expected = 0;
  const bool whole = ComputeSweep(s, grid, {0, grid.Runs()}, 2, &poll, nullptr,
                                  [&](std::int64_t run, const RunSummary&) {
                                    EXPECT_EQ(run, expected++);
                                  });
  EXPECT_FALSE(whole);
  EXPECT_LT(expected, grid.Runs());
}

}  // namespace
