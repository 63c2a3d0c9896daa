// A run steps in one of three ways: a whole step in one piece of machine
// code (no poll), stage by stage in machine code, or
// through the right-hand sides one at a time (pursuits, formulas that may
// fail, and every run under WQUELM_NO_JIT=1, which the suite also runs).
// Each way must agree to the bit with the classical step worked out here
// over the plain reference evaluator, including what the state shows
// between steps: Point.T, Point.X, DX, Point.Y, Point.Z and the rows listed so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "formula/mathrules.h"
#include "formula/nativecode.h"
#include "solver/derivatives.h"
#include "solverfixture.h"
#include "support/referenceevaluator.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The run as the rules state it, one evaluation at a time.
class ReferenceRun {
 public:
  explicit ReferenceRun(ProblemState& s) : s_(s) {}

  double Value(const std::string& text) const {
    const FormulaResult r = ReferenceEvaluateFormula(text, s_);
    return r.Undefined || r.Error ? 0.0 : r.Value;
  }

  double Z(double t) {
    const double start = s_.TStart;
    const double p = ReduceIntoPeriod(t, start, s_.ZPeriod);
    const double saved = s_.Point.T;
    s_.Point.T = p;
    const double z1 = Value(s_.ZText1.str());
    const double z2 = Value(s_.ZText2.str());
    s_.Point.T = saved;
    const bool first = p < start + s_.ZSwitch;
    return AddLeft(MulLeft(z1, first ? 1.0 : 0.0), MulLeft(z2, first ? 0.0 : 1.0));
  }

  void Derivatives() {
    s_.Point.Y = Value(s_.YText.str());
    s_.Point.Z = Z(s_.Point.T);
    for (int k = 1; k <= 5; ++k) s_.DX[k] = Value(s_.EqnText[k].str());
  }

  // One step from (Point.T, Point.X); the new point in Point.X, the point of the
  // stage given (1 .. 4) in `at` when asked for.
  void Step(int stopAfterStage = 0, Vec5* at = nullptr) {
    const double h = s_.StepSize;
    const int n = s_.EquationCount;
    const Vec5 xs = s_.Point.X;
    double inc[4][6] = {};
    for (int stage = 0; stage < 4; ++stage) {
      if (stage + 1 == stopAfterStage && at) *at = s_.Point.X;
      Derivatives();
      if (stage + 1 == stopAfterStage) return;
      for (int k = 1; k <= 5; ++k) inc[stage][k] = k <= n ? MulLeft(h, s_.DX[k]) : 0.0;
      if (stage == 3) break;
      for (int k = 1; k <= 5; ++k)
        s_.Point.X[k] = stage < 2 ? AddLeft(xs[k], inc[stage][k] / 2) : AddLeft(xs[k], inc[stage][k]);
      if (stage != 1) s_.Point.T = AddLeft(s_.Point.T, h / 2);
    }
    for (int k = 1; k <= 5; ++k) {
      const double sum = AddLeft(
          AddLeft(AddLeft(inc[0][k], MulLeft(2.0, inc[1][k])), MulLeft(2.0, inc[2][k])), inc[3][k]);
      s_.Point.X[k] = AddLeft(sum / 6, xs[k]);
    }
  }

 private:
  ProblemState& s_;
};

enum class Way { Whole, Stages, OneByOne };

struct System {
  const char* Name;
  char Mode;
  int Count;
  std::vector<const char*> Equations;
  const char* Y;
  const char* Z1;
  const char* Z2;
  double Step;
  double End;
  Way Expected;  // with machine code and no poll
};
void PrintTo(const System& r, std::ostream* os) { *os << r.Name; }

// What an observer sees as each row is listed.
struct Seen {
  double T, PointT, Y, Z;
  Vec5 X;
  int Rows;
};

class Watcher : public RunObserver {
 public:
  explicit Watcher(const ProblemState& s) : s_(s) {}
  void RowAppended(double t, const Vec5& x, int) override {
    seen.push_back({t, s_.Point.T, s_.Point.Y, s_.Point.Z, x, s_.SolutionRows.Count()});
  }
  std::vector<Seen> seen;

 private:
  const ProblemState& s_;
};

// A poll that never stops the run: with it the run goes stage by stage.
class Patient : public WorkPoll {
 public:
  bool KeepGoing() override { return true; }
  bool Stopped() const override { return false; }
};

class RunPaths : public SolverFixture, public ::testing::WithParamInterface<System> {
 protected:
  void SetUpProblem(ProblemState& p) {
    const System& sys = GetParam();
    p.ProblemMode = sys.Mode;
    p.EquationCount = sys.Count;
    ApplyDefaults(p);
    int k = 1;
    for (const char* e : sys.Equations) p.EqnText[k++] = e;
    p.YText = sys.Y;
    p.ZText1 = sys.Z1;
    p.ZText2 = sys.Z2;
    p.ZPeriod = 1.0;
    p.ZSwitch = 0.3;
    p.InitX = {0, 0.5, -0.25, 1.5, 0.75, -1};
    p.StepSize = sys.Step;
    p.TEnd = sys.End;
    // What an earlier run left behind.
    p.Point.Y = p.Point.Z = 0;
    p.DX = {};
    p.SolutionRows.Clear();
  }

  // The reference's rows and what it shows after each step.
  std::vector<Seen> Reference() {
    ProblemState r;
    SetUpProblem(r);
    const int n = r.EquationCount;
    for (int k = 1; k <= 5; ++k) r.Point.X[k] = k <= n ? r.InitX[k] : 0.0;
    r.Point.T = r.TStart;
    ReferenceRun run(r);
    std::vector<Seen> rows{{r.Point.T, r.Point.T, r.Point.Y, r.Point.Z, r.Point.X, 1}};
    const int steps = StepCountFor(r.TStart, r.TEnd, r.StepSize);
    for (int i = 1; i <= steps; ++i) {
      run.Step();
      rows.push_back({r.Point.T, r.Point.T, r.Point.Y, r.Point.Z, r.Point.X, i + 1});
    }
    last_ = r;
    return rows;
  }

  void ExpectSameRun(const std::vector<Seen>& want, const std::vector<Seen>& seen) {
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i + 1));
      ASSERT_TRUE(SameBits(seen[i].T, want[i].T)) << seen[i].T << " vs " << want[i].T;
      ASSERT_TRUE(SameBits(s.Soln(static_cast<int>(i) + 1, 1), want[i].T));
      for (int k = 1; k <= 5; ++k) {
        ASSERT_TRUE(SameBits(seen[i].X[k], want[i].X[k])) << "x" << k;
        ASSERT_TRUE(SameBits(s.Soln(static_cast<int>(i) + 1, k + 1), want[i].X[k])) << "x" << k;
      }
      ASSERT_EQ(seen[i].Rows, want[i].Rows) << "rows listed when the observer looks";
      ASSERT_TRUE(SameBits(seen[i].PointT, want[i].PointT));
      ASSERT_TRUE(SameBits(seen[i].Y, want[i].Y)) << "Point.Y as if evaluated";
      ASSERT_TRUE(SameBits(seen[i].Z, want[i].Z)) << "Point.Z as if evaluated";
    }
    EXPECT_TRUE(SameBits(s.Point.T, last_.Point.T));
    for (int k = 1; k <= 5; ++k) {
      EXPECT_TRUE(SameBits(s.Point.X[k], last_.Point.X[k])) << "x" << k;
      EXPECT_TRUE(SameBits(s.DX[k], last_.DX[k])) << "DX" << k;
    }
    EXPECT_TRUE(SameBits(s.Point.Y, last_.Point.Y));
    EXPECT_TRUE(SameBits(s.Point.Z, last_.Point.Z));
    EXPECT_FALSE(s.EvalFailed);
    EXPECT_FALSE(ev.EvalUndefined);
    EXPECT_FALSE(ev.EvalError);
    EXPECT_EQ(s.SolutionRows.Count(), static_cast<int>(want.size()));
  }

  ProblemState last_;
};

TEST_P(RunPaths, EachWayIsTheClassicalStep) {
  const std::vector<Seen> want = Reference();
  for (const bool withPoll : {false, true}) {
    SCOPED_TRACE(withPoll ? "a poll between steps" : "no poll");
    SetUpProblem(s);
    Watcher watcher(s);
    Patient patient;
    integrator.SetObserver(&watcher);
    integrator.SetPoll(withPoll ? &patient : nullptr);
    const PassResult r = Compute();
    EXPECT_EQ(r.Stop, PassStop::Finished);
    ExpectSameRun(want, watcher.seen);
  }
}

// Without an observer the rows and the stored values of Y and Z wait for
// the end of the run; they must be there then, the same as ever.
TEST_P(RunPaths, UnwatchedRunEndsTheSame) {
  const std::vector<Seen> want = Reference();
  SetUpProblem(s);
  const PassResult r = Compute();
  EXPECT_EQ(r.Rows, static_cast<int>(want.size()));
  for (int i = 1; i <= r.Rows; ++i) {
    const std::string line = s.SolutionRows.Line(i - 1);
    const Vec5& row = s.Soln.Row(i);
    EXPECT_EQ(line, FormatSolutionRow(s.ProblemMode, row[0], row, std::min(s.EquationCount, 5), '.'));
  }
  // The steps between leave nothing behind, but the last one leaves the
  // point, DX and the flags as an evaluation at its fourth stage.
  EXPECT_TRUE(SameBits(s.Point.T, last_.Point.T));
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(SameBits(s.Point.X[k], last_.Point.X[k])) << "x" << k;
    EXPECT_TRUE(SameBits(s.DX[k], last_.DX[k])) << "DX" << k;
  }
  EXPECT_TRUE(SameBits(s.Point.Y, last_.Point.Y));
  EXPECT_TRUE(SameBits(s.Point.Z, last_.Point.Z));
  EXPECT_FALSE(s.EvalFailed);
  EXPECT_FALSE(ev.EvalUndefined);
  EXPECT_FALSE(ev.EvalError);
}

// The table covers each way: which one a run takes follows from its formulas.
TEST_P(RunPaths, TakesTheExpectedWay) {
  SetUpProblem(s);
  RunDerivatives d(ev);
  d.Prepare();
  const Way expected = NativeCodeEnabled() ? GetParam().Expected : Way::OneByOne;
  EXPECT_EQ(d.Fused(), expected != Way::OneByOne);
  EXPECT_EQ(d.WholeSteps(), expected == Way::Whole);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, RunPaths,
    ::testing::Values(
        System{"Lorenz", '3', 3, {"10*(X2-X1)", "X1*(28-X3)-X2", "X1*X2-8/3*X3"}, "0", "2", "0",
               0.01, 20, Way::Whole},
        System{"CallsInsideTheStep",
               '3',
               3,
               {"SIN(X2)-X1^3/4+COS(T)*U(X3)", "ATAN(X1*X3)-X2/4+ABS(X3-1)/8",
                "X1*X2/10-TAN(X3/10)^3+INT(T)/10"},
               "0", "2", "0", 0.01, 5, Way::Whole},
        System{"ConstantsAndValuesInFiveEquations", '3', 5, {"X2", "-X1", "1", "0.5*X4-X5", "T"},
               "0", "2", "0", 0.05, 5, Way::Whole},
        System{"HiddenEquationsStillEvaluated", '2', 2, {"X2", "-X1+X3", "7", "X1", "T*2"}, "0",
               "2", "0", 0.1, 3, Way::Whole},
        System{"YAndZUnread", '2', 2, {"X2", "-X1"}, "SIN(T)+X1/10", "T*X2", "3", 0.1, 4,
               Way::Whole},
        System{"YAndZRead", '2', 2, {"Y(T)-Z(T)*X1", "-X1"}, "SIN(T)+X1/10", "T*X2", "3", 0.1, 4,
               Way::Whole},
        System{"OnlyYRead", '2', 2, {"Y(T)*X2", "-X1"}, "SIN(T)+X1/10", "T*X2", "3", 0.1, 4,
               Way::Whole},
        System{"OnlyZRead", '3', 3, {"X2", "-X1+Z(T)", "X1*X3/4"}, "COS(T)*X3", "T*X2", "3+X1",
               0.1, 4, Way::Whole},
        System{"YByItsCodeAndZFromConstantPieces", '3', 3,
               {"10*(X2-X1)+Y(T)*Z(T)/100", "X1*(28-X3)-X2", "X1*X2-8/3*X3"}, "SIN(T)", "2",
               "-1", 0.01, 40, Way::Whole},
        System{"YReadingZ", '2', 2, {"X2", "-X1"}, "Z(T)+T", "X1", "1", 0.1, 4, Way::Whole},
        System{"ZReadingYWithCalls", '2', 2, {"SIN(X2)*Z(T)", "-X1"}, "ATAN(T)", "Y(T)*X1", "2",
               0.1, 4, Way::Whole},
        System{"YAndZMayFail", '2', 2, {"X2*Y(T)", "-X1+Z(T)"}, "LN(T-1)", "SQRT(X1)", "1/X2",
               0.1, 4, Way::Whole},
        System{"MayFail", '2', 2, {"LN(X1+5)", "SQRT(X2+9)-X1"}, "0", "2", "0", 0.1, 3,
               Way::OneByOne}),
    [](const auto& info) { return std::string(info.param.Name); });

// A poll lets the window in between steps, and a handler may change an
// equation there: the steps after it use the new one, as they always did.
class ChangingPoll : public WorkPoll {
 public:
  ChangingPoll(ProblemState& s, int atCall) : s_(s), atCall_(atCall) {}
  bool KeepGoing() override {
    if (++calls_ == atCall_) s_.EqnText[1] = "X2*X1";
    return true;
  }
  bool Stopped() const override { return false; }

 private:
  ProblemState& s_;
  int atCall_;
  int calls_ = 0;
};

using RunPathsBetweenSteps = SolverFixture;

TEST_F(RunPathsBetweenSteps, AnEquationChangedDuringTheRunTakesEffectAtTheNextStep) {
  const auto setUp = [](ProblemState& p) {
    p.ProblemMode = '2';
    p.EquationCount = 2;
    ApplyDefaults(p);
    p.EqnText[1] = "X2";
    p.EqnText[2] = "-X1";
    p.InitX = {0, 1, 0.5, 0, 0, 0};
    p.TEnd = 1;
    p.SolutionRows.Clear();
  };
  ProblemState r;
  setUp(r);
  r.Point.X = r.InitX;
  ReferenceRun run(r);
  for (int i = 1; i <= 10; ++i) {
    if (i == 5) r.EqnText[1] = "X2*X1";
    run.Step();
  }
  setUp(s);
  ChangingPoll poll(s, 5);  // before the fifth step
  integrator.SetPoll(&poll);
  EXPECT_EQ(Compute().Stop, PassStop::Finished);
  for (int k = 1; k <= 2; ++k) EXPECT_TRUE(SameBits(s.Soln(11, k + 1), r.Point.X[k])) << k;
}

// A cancel that arrives during a stage ends the step there: the point and t
// are those of the stage, whatever way the run steps.
class CancelAtCall : public WorkPoll {
 public:
  explicit CancelAtCall(int call) : call_(call) {}
  bool KeepGoing() override { return calls_ < call_; }
  bool Stopped() const override { return ++calls_ >= call_; }

 private:
  int call_;
  mutable int calls_ = 0;
};

TEST_F(RunPathsBetweenSteps, ACancelInsideAStageLeavesThatStagesPoint) {
  const auto setUp = [](ProblemState& p) {
    p.ProblemMode = '3';
    p.EquationCount = 3;
    ApplyDefaults(p);
    p.EqnText[1] = "10*(X2-X1)";
    p.EqnText[2] = "X1*(28-X3)-X2";
    p.EqnText[3] = "X1*X2-8/3*X3";
    p.InitX = {0, 1, 1, 1, 0, 0};
    p.StepSize = 0.01;
    p.TEnd = 1;
    p.SolutionRows.Clear();
  };
  ProblemState r;
  setUp(r);
  r.Point.X = r.InitX;
  ReferenceRun run(r);
  run.Step();
  run.Step();
  Vec5 at{};
  run.Step(2, &at);  // the third step, cut in its second stage

  setUp(s);
  // Each step asks once per stage and once after it: the twelfth question
  // comes in the second stage of the third step.
  CancelAtCall cancel(12);
  integrator.SetPoll(&cancel);
  const PassResult result = Compute();
  EXPECT_EQ(result.Stop, PassStop::Cancelled);
  EXPECT_EQ(result.Rows, 3);
  EXPECT_EQ(s.SolutionRows.Count(), 3);
  EXPECT_TRUE(SameBits(s.Point.T, r.Point.T)) << s.Point.T << " vs " << r.Point.T;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_TRUE(SameBits(s.Point.X[k], at[k])) << "x" << k << ": " << s.Point.X[k] << " vs " << at[k];
    EXPECT_TRUE(SameBits(s.DX[k], r.DX[k])) << "DX" << k;
  }
  EXPECT_EQ(s.Soln(4, 2), 0.0) << "the cut step stores nothing";
}

}  // namespace
