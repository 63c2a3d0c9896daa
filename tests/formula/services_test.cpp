// The evaluation services: numeric fields, equations, Y(t) and Z(t).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <random>
#include <string>

#include "formula/evaluator.h"
#include "formula/mathrules.h"

namespace {

class Services : public ::testing::Test {
 protected:
  ProblemState s;
  Evaluator ev{s};
};

TEST_F(Services, FieldTextStoresOnlyACleanValue) {
  struct Row {
    const char* Text;
    double Expected;  // for a start value of 42
  };
  s.Point.A = 1.25;
  const Row rows[] = {
      {"P/2", 1.5707963267948966}, {"2*A", 2.5},  {"1/0", 42}, {"SQRT(-1)", 42},
      {"X1+", 42},                 {"", 42},      {"  7 ", 7}, {"1/0+)", 42},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Text);
    double value = 42;
    ev.EvaluateFieldText(r.Text, value);
    EXPECT_EQ(value, r.Expected);
  }
}

TEST_F(Services, EmptyFieldLeavesTheFlagsOfTheLastEvaluation) {
  double value = 1;
  ev.EvaluateFieldText("1/0", value);
  ev.EvaluateFieldText("", value);
  EXPECT_TRUE(ev.EvalUndefined);
  EXPECT_EQ(value, 1);
}

TEST_F(Services, EquationFailureIsClearedByTheNextCall) {
  s.EqnText[1] = "LN(X1)";
  s.Point.X[1] = 0;
  EXPECT_EQ(ev.EvaluateEquation(1), 0);
  EXPECT_TRUE(s.EvalFailed);
  EXPECT_TRUE(ev.EvalUndefined);
  s.Point.X[1] = 1;
  EXPECT_EQ(ev.EvaluateEquation(1), 0);
  EXPECT_FALSE(s.EvalFailed);
  EXPECT_FALSE(ev.EvalUndefined || ev.EvalError);
}

TEST_F(Services, EquationsReadTheirOwnText) {
  s.Point.X = {0, 1, 2, 3, 4, 5};
  s.Point.T = 0.5;
  for (int k = 1; k <= 5; ++k) s.EqnText[k] = "X" + std::to_string(k) + "*T";
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(ev.EvaluateEquation(k), 0.5 * k);
  s.EqnText[3] = "X1*";
  EXPECT_EQ(ev.EvaluateEquation(3), 0);
  EXPECT_TRUE(s.EvalFailed);
  EXPECT_TRUE(ev.EvalError);
}

TEST_F(Services, EquationOutsideOneToFiveFails) {
  for (int k : {0, 6, -1}) {
    EXPECT_EQ(ev.EvaluateEquation(k), 0);
    EXPECT_TRUE(s.EvalFailed);
  }
}

TEST_F(Services, YEvaluatesYTextAtCurT) {
  s.YText = "T*T";
  s.Point.T = 3;
  EXPECT_EQ(ev.EvaluateY(), 9);
  s.YText = "LN(T-3)";
  EXPECT_EQ(ev.EvaluateY(), 0);
  EXPECT_TRUE(ev.EvalUndefined);
  EXPECT_FALSE(s.EvalFailed) << "Y sets no flag of its own";
}

// TStart 0, period 8, cut 5, Z1 = T/2, Z2 = 2.
TEST_F(Services, ZTable) {
  s.TStart = 0;
  s.ZPeriod = 8;
  s.ZSwitch = 5;
  s.ZText1 = "T/2";
  s.ZText2 = "2";
  s.Point.T = 123;
  struct Row {
    double T, Z;
  };
  for (const Row& r : {Row{1, 0.5}, Row{9, 0.5}, Row{4.9, 2.45}, Row{5, 2}, Row{8, 0}, Row{-1, 2},
                       Row{16, 0}, Row{-8, 0}, Row{-3.5, 2.25}}) {
    SCOPED_TRACE(r.T);
    bool failed = true;
    EXPECT_EQ(ev.EvaluateZ(r.T, &failed), r.Z);
    EXPECT_FALSE(failed);
    EXPECT_EQ(s.Point.T, 123) << "Point.T is restored";
  }
}

TEST_F(Services, ZPeriodStartsAtTStart) {
  s.TStart = 1;
  s.ZPeriod = 2;
  s.ZSwitch = 1;
  s.ZText1 = "10*T";
  s.ZText2 = "-1";
  EXPECT_EQ(ev.EvaluateZ(1), 10);
  EXPECT_EQ(ev.EvaluateZ(3), 10);
  EXPECT_EQ(ev.EvaluateZ(2.5), -1);
}

TEST_F(Services, ZHalfSineWave) {
  s.TStart = 0;
  s.ZSwitch = 3;
  s.ZPeriod = 6;
  s.ZText1 = "Sin(p*t/3)";
  s.ZText2 = "Sin(p*(t-3)/3)";
  EXPECT_NEAR(ev.EvaluateZ(1.5), 1, 1e-15);
  EXPECT_NEAR(ev.EvaluateZ(4.5), 1, 1e-15);
  EXPECT_NEAR(ev.EvaluateZ(7.5), 1, 1e-15);
}

TEST_F(Services, ZReportsAFailureOfEitherPiece) {
  s.TStart = 0;
  s.ZPeriod = 8;
  s.ZSwitch = 5;
  struct Row {
    const char* Z1;
    const char* Z2;
    double T;
    double Z;
    bool Failed;
    bool Undefined;  // flags after the call describe Z2
    bool Error;
  };
  const Row rows[] = {
      {"1/0", "2", 6, 2, true, false, false},   // the failing piece is not even used
      {"1", "LN(0)", 1, 1, true, true, false},
      {"1", "(", 1, 1, true, false, true},
      {"1", "2", 1, 1, false, false, false},
      {"1E999", "2", 6, std::nan(""), false, false, false},  // inf * 0 makes Z NaN
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.Z1) + " | " + r.Z2);
    s.ZText1 = r.Z1;
    s.ZText2 = r.Z2;
    bool failed = !r.Failed;
    const double z = ev.EvaluateZ(r.T, &failed);
    if (std::isnan(r.Z)) EXPECT_TRUE(std::isnan(z));
    else EXPECT_EQ(z, r.Z);
    EXPECT_EQ(failed, r.Failed);
    EXPECT_EQ(ev.EvalUndefined, r.Undefined);
    EXPECT_EQ(ev.EvalError, r.Error);
  }
}

TEST_F(Services, ZWithATinyPeriodFarAwayReturnsAtOnce) {
  s.TStart = 0;
  s.ZPeriod = 1e-9;
  s.ZSwitch = 1e-9;
  s.ZText1 = "T";
  s.ZText2 = "T";
  const auto start = std::chrono::steady_clock::now();
  const double z = ev.EvaluateZ(1e12);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_GE(z, 0);
  EXPECT_LT(z, 1e-9);
}

TEST(ReduceIntoPeriod, StaysInsideTheFirstPeriod) {
  struct Row {
    double T, Start, Period;
  };
  for (const Row& r : {Row{-1e-17, 0, 8}, Row{7.999999999999999, 0, 8}, Row{1e300, -3, 7},
                       Row{-1e300, 2, 0.3}, Row{0.3, 0.1, 0.1}}) {
    SCOPED_TRACE(testing::Message() << r.T << " " << r.Start << " " << r.Period);
    const double s = ReduceIntoPeriod(r.T, r.Start, r.Period);
    EXPECT_GE(s, r.Start);
    EXPECT_LT(s, r.Start + r.Period);
  }
}

// A few periods away, t moves by whole periods with no second rounding:
// t - k*period exactly where that is a double.
TEST(ReduceIntoPeriod, WholePeriodsAwayIsTMinusKPeriodsExactly) {
  const double farT = 3.82 + 6 * 4000;  // 4001 periods on, still stepped
  struct Row {
    const char* Name;
    double T, Start, Period, Reduced;
  };
  const Row rows[] = {
      {"one period on", 3.82, -2.5, 6, 3.82 - 6},
      {"two periods on", 9.83, -2.5, 6, 9.83 - 6 - 6},
      {"just before the start", -2.6, -2.5, 6, -2.6 + 6},
      {"two periods before the start", -10, -2.5, 6, 2},
      {"far away, still stepped", farT, -2.5, 6, farT - 6 * 4001},
      {"on the end of the period", 3.5, -2.5, 6, -2.5},
      {"on a boundary many periods on", -2.5 + 6 * 1000, -2.5, 6, -2.5},
      {"on a boundary before the start", -8.5, -2.5, 6, -2.5},
      {"inside stays", 3.4999, -2.5, 6, 3.4999},
      {"on the start stays", -2.5, -2.5, 6, -2.5},
      {"too far to step: one fmod", 1e6, 0, 0.1, std::fmod(1e6, 0.1)},
      {"infinite t stays", HUGE_VAL, 0, 1, HUGE_VAL},
      {"infinite start leaves t", 5, -HUGE_VAL, 1, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    EXPECT_EQ(ReduceIntoPeriod(r.T, r.Start, r.Period), r.Reduced);
  }
  // The one-step form rounds twice here, which is why it is not used.
  EXPECT_NE(-2.5 + std::fmod(3.82 + 2.5, 6), 3.82 - 6);
}

// The reduction as it was first written: one period at a time, up to a
// few thousand periods away, and one fmod beyond. Kept as the oracle for the
// reduction that skips the exact steps.
double SteppedReduction(double t, double start, double period) {
  if ((t >= start && t < start + period) || !(period > 0) || !std::isfinite(period) ||
      !std::isfinite(t) || !std::isfinite(start))
    return t;
  constexpr int kSteps = 4096;
  double s = t;
  bool stepped = std::fabs(t - start) <= kSteps * period;
  int budget = kSteps + 2;
  while (stepped && s >= start + period) {
    if (--budget < 0) stepped = false;
    else s -= period;
  }
  while (stepped && s < start) {
    if (--budget < 0) stepped = false;
    else s += period;
  }
  if (!stepped) {
    double r = std::fmod(t - start, period);
    if (r < 0) r += period;
    s = start + r;
  }
  if (!(s < start + period) || s < start) s = start;
  return s;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The steps round wherever the period has bits below t's last one (0.1, 2*pi
// against t = 100); the reduction must give what they give, not the exact
// t - k*period, on both sides of the start, on and a hair off the multiples
// of the period, and near the end of the stepped range.
TEST(ReduceIntoPeriod, SameAsSteppingOnePeriodAtATime) {
  const double periods[] = {6, 0.1, 2 * kPi, 1.0 / 3, 0.5, 1e-3, 7.25, 1e-300, 3e5, 0.30000000000000004};
  const double starts[] = {0, -2.5, 0.1, 1e10, -1e-7, 1.0 / 7};
  std::mt19937_64 random(22);
  std::uniform_real_distribution<double> unit(0, 1);
  const auto expectSame = [&](double t, double start, double period) {
    const double want = SteppedReduction(t, start, period);
    const double got = ReduceIntoPeriod(t, start, period);
    if (!SameBits(got, want))
      ADD_FAILURE() << std::setprecision(17) << "t " << t << " start " << start << " period "
                    << period << ": " << got << " vs stepped " << want;
  };
  for (const double period : periods) {
    for (const double start : starts) {
      for (const double k : {1.0, 2.0, 3.0, 5.0, 16.0, 17.0, 100.0, 1000.0, 4095.0, 4096.0,
                             4097.0, 4098.0}) {
        for (const double sign : {1.0, -1.0}) {
          const double t = start + sign * k * period;
          for (const double near : {t, std::nextafter(t, -HUGE_VAL), std::nextafter(t, HUGE_VAL)})
            expectSame(near, start, period);
          expectSame(std::fma(sign * k, period, start), start, period);
        }
      }
      for (int i = 0; i < 400; ++i) {
        const double t = start + (unit(random) - 0.5) * 2 * 4200 * period;
        expectSame(t, start, period);
      }
    }
  }
  // A run's times: steps of 0.01 and halves, to t = 100, in the default period.
  double t = 0;
  for (int i = 0; i < 20000; ++i) {
    t = AddLeft(t, 0.005);
    expectSame(t, 0, 6);
    expectSame(t, 0, 0.1);
  }
}

// The reducer of a run remembers the periods of the last t; whatever order
// the t come in (a run forwards or backwards, jumps, a period or start that
// changes between runs, a run that leaves the stepped range) it must give
// the stepped reduction bit for bit.
TEST(PeriodReducer, SameAsSteppingWhateverTheOrderOfT) {
  struct Run {
    double Start, Period, T0, H;
    int Steps;
  };
  const Run runs[] = {
      {0, 6, 0, 0.005, 20000},          // a run's stages in the default period
      {0, 6, 100, -0.005, 20000},       // backwards through the start
      {0, 0.1, 0, 0.00390625, 4000},    // a period finer than t's last bit at times
      {0.1, 2 * kPi, -30, 0.0137, 9000},
      {-2.5, 6, 24000, 0.5, 900},       // across the end of the stepped range
      {0, 6, 6 * 4093, 0.25, 200},      // inline case up to its last period count
      {1e10, 7.25, 1e10 - 100, 0.3, 800},
      {0, 0x1p-60, 0, 0x1p-62, 20000},  // tiny period, t far beyond the stepped range
      {0, 3e5, -1e7, 1234.5, 20000},
      {0, 1.0 / 3, 1e15, 0.125, 500},   // t whose last bit is coarser than the period
  };
  const auto expectSame = [](PeriodReducer& reduce, double t, double start, double period) {
    const double want = SteppedReduction(t, start, period);
    const double got = reduce(t, start, period);
    if (!SameBits(got, want))
      ADD_FAILURE() << std::setprecision(17) << "t " << t << " start " << start << " period "
                    << period << ": " << got << " vs stepped " << want;
  };
  PeriodReducer shared;  // also carried from one run to the next
  for (const Run& r : runs) {
    SCOPED_TRACE(testing::Message() << "start " << r.Start << " period " << r.Period);
    PeriodReducer own;
    double t = r.T0;
    for (int i = 0; i < r.Steps; ++i) {
      expectSame(own, t, r.Start, r.Period);
      expectSame(shared, t, r.Start, r.Period);
      t = AddLeft(t, r.H);
    }
  }
  // Jumps back and forth, and a period and start that change under it.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  PeriodReducer jumping;
  for (int i = 0; i < 20000; ++i) {
    const double period = i % 1000 < 500 ? 6 : 0.1;
    const double start = i % 3000 < 1500 ? 0 : -1.0 / 7;
    const double t = start + (unit(random) - 0.3) * 5000 * period;
    expectSame(jumping, t, start, period);
    expectSame(jumping, std::nextafter(t, HUGE_VAL), start, period);
  }
  for (double p : {0.0, -1.0, HUGE_VAL, std::nan("")}) EXPECT_EQ(jumping(3.5, 0, p), 3.5);
  EXPECT_TRUE(std::isnan(jumping(std::nan(""), 0, 1)));
}

TEST(ReduceIntoPeriod, LeavesTAloneWithoutAUsablePeriod) {
  for (double p : {0.0, -1.0, HUGE_VAL, std::nan("")}) EXPECT_EQ(ReduceIntoPeriod(3.5, 0, p), 3.5);
  EXPECT_TRUE(std::isnan(ReduceIntoPeriod(std::nan(""), 0, 1)));
}

}  // namespace
