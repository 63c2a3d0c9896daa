#include "solver/integrator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "formula/mathrules.h"
#include "solver/adaptive.h"

namespace {

int ClampedCount(int n) { return std::clamp(n, 0, 5); }

// Keeps v in a register of its own, so the compiler cannot join it with its
// neighbours into one wide load. Values stored one at a time are read back
// one at a time: a wide load of two of them would wait until both stores
// have reached the cache, and a step is short enough to feel it.
inline void OneAtATime(double& v) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("" : "+x"(v));
#else
  (void)v;
#endif
}

inline void CopyPoint(const Vec5& from, Vec5& to) {
  for (int k = 1; k <= 5; ++k) {
    double v = from[k];
    OneAtATime(v);
    to[k] = v;
  }
}

// The range test's maximum. A NaN change is no number at all: it counts as
// the largest jump, so the row is rejected and the run stops as it does on
// a huge change.
double LargerJump(double jump, double d) {
  if (std::isnan(d)) return INFINITY;
  return d > jump ? d : jump;
}

// The scheme's arithmetic on doubles, the left operand kept as the
// destination as the machine code keeps it.
struct DoubleOps {
  using Reg = double&;
  using Src = double;
  static void Load(double& r, double s) { r = s; }
  static void Mul(double& r, double s) { r = MulLeft(r, s); }
  static void Add(double& r, double s) { r = AddLeft(r, s); }
  static void Div(double& r, double s) { r = r / s; }
  static void Zero(double& r) { r = 0.0; }
  static double Constant(double c) { return c; }
};

double HalfOf(double h) {
  DoubleOps o;
  double half = 0;
  rk4::HalfStep(o, half, h);
  return half;
}

// t after a whole step: (t + h / 2) + h / 2.
double TimeAfterStep(double t, double hHalf) {
  DoubleOps o;
  for (int stage = 0; stage < rk4::kStages; ++stage)
    if (rk4::TimeMovesAfter(stage)) o.Add(t, hHalf);
  return t;
}

// The range test's measure between a row (t, x1 .. x5) of the store and
// the next: the largest change of x1 .. xn. The lanes beyond n stay +0 and
// change nothing.
double RowJump(const double* row, int n) {
  const double* next = row + SolutionStore::Cols;
  double jump = 0;
  for (int k = 1; k <= n; ++k) {
    double v = next[k];
    OneAtATime(v);
    jump = LargerJump(jump, std::fabs(v - row[k]));
  }
  return jump;
}

}  // namespace

int StepCountFor(double t0, double t1, double h) {
  const double n = std::nearbyint((t1 - t0) / std::fabs(h));
  if (std::isnan(n)) return 0;
  // Converting a double outside the int range is undefined; clamp first.
  if (n >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (n <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(n);
}

PassResult Integrator::Run(const RunSetup& setup) {
  setup_ = setup;
  setup_.N = ClampedCount(setup.N);
  store_.Clear();
  jump_ = 1.0;
  failedEquation_ = 0;
  cut_ = false;
  t_ = setup.T0;
  at_ = 1;
  store_(1, 1) = setup.T0;
  // Lanes beyond the system start at +0 and keep it, in the store and in
  // every stage's point alike.
  for (int k = 1; k <= 5; ++k) store_(1, k + 1) = k <= setup_.N ? setup.X0[k] : 0.0;
  unlistedFrom_ = unlistedTo_ = 1;
  Publish();

  PassResult result;
  result.StepsWanted = StepCountFor(setup.T0, setup.T1, setup.H);
  stepCount_ = std::min(result.StepsWanted, kMaxSteps);
  hHalf_ = HalfOf(setup.H);
  if (setup_.Method != IntegrationMethod::Rk4 && setup_.N > 0) {
    AdaptiveSteps(stepCount_, result);
    return result;
  }
  TakeCode();
  Steps(stepCount_, result);
  return result;
}

void Integrator::Steps(int steps, PassResult& result) {
  int i = 1;
  if (wholeSteps_ && !setup_.Interactive && !setup_.Watched) {
    i = QuietSteps(steps, result);
    steps = 0;
  }
  for (int step = 1; step <= steps; ++step) {
    if (setup_.Interactive && !rows_.GoOn()) {
      result.Stop = PassStop::Cancelled;
      break;
    }
    if (poll_) {
      // The poll may let the window in, and it may look at anything.
      Publish();
      if (!poll_->KeepGoing()) {
        result.Stop = PassStop::Cancelled;
        break;
      }
      system_.Resume();
      TakeCode();
    }
    const bool complete = Step(i);
    if (Cut()) {
      result.Stop = PassStop::Cancelled;
      break;
    }
    if (!complete) {
      result.Stop = PassStop::EvalFailed;
      result.FailedEquation = failedEquation_;
      break;
    }
    if (jump_ >= kJumpLimit) {
      result.Stop = PassStop::OutOfRange;
      break;
    }
    ++i;
  }
  Publish();
  result.Rows = i;
  if (result.Stop == PassStop::Finished && result.StepsWanted > kMaxSteps)
    result.Stop = PassStop::StoreFull;
}

void Integrator::AdaptiveSteps(int steps, PassResult& result) {
  const int n = setup_.N;
  // The rows' t are those of the fixed step, to the last bit.
  double tLast = setup_.T0;
  for (int step = 1; step <= steps; ++step) tLast = TimeAfterStep(tLast, hHalf_);
  AdaptiveFlow flow(system_, n, setup_.Method, setup_.RelTol, setup_.AbsTol, poll_);
  using Outcome = AdaptiveFlow::Outcome;
  Vec5 x = store_.Row(1);  // past its t, a row reads as x[1] .. x[5]
  Outcome outcome = steps > 0 ? flow.Start(setup_.T0, x, tLast) : Outcome::Reached;
  int i = 1;
  double t = setup_.T0;
  for (int step = 1; step <= steps && outcome == Outcome::Reached; ++step) {
    if (poll_) {
      Publish();
      if (!poll_->KeepGoing()) {
        outcome = Outcome::Stopped;
        break;
      }
      system_.Resume();
    }
    t = TimeAfterStep(t, hHalf_);
    outcome = flow.To(t, x);
    if (outcome != Outcome::Reached) break;
    double* row = &store_(i + 1, 1);
    for (int k = 1; k <= 5; ++k) row[k] = x[k];
    t_ = t;
    at_ = i + 1;
    jump_ = RowJump(store_.Row(i).data(), n);
    RangeTest(i);
    if (!(jump_ < kJumpLimit)) {
      result.Stop = PassStop::OutOfRange;
      break;
    }
    ++i;
  }
  if (outcome == Outcome::Stopped || Cut()) {
    result.Stop = PassStop::Cancelled;
  } else if (outcome == Outcome::RhsFailed) {
    failedEquation_ = flow.FailedEquation();
    result.Stop = PassStop::EvalFailed;
    result.FailedEquation = failedEquation_;
  } else if (outcome == Outcome::Failed) {
    result.Stop = PassStop::SolverFailed;
    result.SolverMessage = std::string(MethodName(setup_.Method)) + ": " + flow.Message();
  }
  result.Stats = flow.Stats();
  Publish();
  result.Rows = i;
  if (result.Stop == PassStop::Finished && result.StepsWanted > kMaxSteps)
    result.Stop = PassStop::StoreFull;
}

void Integrator::TakeCode() {
  code_ = system_.Rk4();
  // Without a poll nobody can cut a step between its stages.
  wholeSteps_ = code_ != nullptr && poll_ == nullptr && code_->WholeSteps();
}

bool Integrator::Step(int i) {
  jump_ = 1.0;
  failedEquation_ = 0;
  if (wholeSteps_) return WholeStep(i);
  if (code_ == nullptr) return GeneralStep(i);
  return StageSteps(i);
}

bool Integrator::WholeStep(int i) {
  code_->Step(store_.Row(i).data(), &store_(i + 1, 1), setup_.H);
  t_ = TimeAfterStep(t_, hHalf_);
  at_ = i + 1;
  jump_ = RowJump(store_.Row(i).data(), setup_.N);
  RangeTest(i);
  return true;
}

// The whole steps of a run nobody watches, asks or can cut, with what
// they carry from step to step in registers rather than in the members.
int Integrator::QuietSteps(int steps, PassResult& result) {
  Rk4Code& code = *code_;
  const int n = setup_.N;
  const double h = setup_.H, hHalf = hHalf_;
  double* row = &store_(1, 1);
  double t = t_, jump = jump_;
  int i = 1;
  for (int step = 1; step <= steps; ++step, ++i, row += SolutionStore::Cols) {
    // Only the last step's evaluations are left for anyone to see.
    if (step < steps)
      code.QuietStep(row, row + SolutionStore::Cols, h);
    else
      code.Step(row, row + SolutionStore::Cols, h);
    t = TimeAfterStep(t, hHalf);
    jump = RowJump(row, n);
    if (!(jump < kJumpLimit)) {
      // The step again, to the same row, so that the system stands where
      // a run that ends here leaves it.
      if (step < steps) code.Step(row, row + SolutionStore::Cols, h);
      result.Stop = PassStop::OutOfRange;
      break;
    }
    row[SolutionStore::Cols] = t;
  }
  t_ = t;
  jump_ = jump;
  at_ = result.Stop == PassStop::OutOfRange ? i + 1 : i;
  if (i > 1) {
    if (unlistedFrom_ == 0) unlistedFrom_ = 2;
    unlistedTo_ = i;
  }
  return i;
}

// The stages through the system (t, x) -> dx/dt.
bool Integrator::GeneralStep(int i) {
  DoubleOps o;
  const double h = setup_.H;
  const double hHalf = hHalf_;
  const int n = setup_.N;
  const Vec5& xs = store_.Row(i);  // past its t, a row reads as x[1] .. x[5]
  double t = t_;
  // inc[s][k]: h * Xk' of stage s + 1, 0 beyond n.
  double inc[4][6];
  Vec5 x, dx{}, next{};
  CopyPoint(xs, x);
  for (int stage = 0; stage < rk4::kStages; ++stage) {
    failedEquation_ = system_.Derivatives(t, x, dx);
    // An evaluation cut short by a cancel has no value to go on with.
    if (failedEquation_ != 0 || Cut()) [[unlikely]] {
      cut_ = true;  // the step ends at this stage
      cutX_ = x;
      t_ = t;
      return false;
    }
    const StageKind kind = rk4::kKinds[stage];
    for (int k = 1; k <= 5; ++k) {
      rk4::Increment(o, inc[stage][k], dx[k], h, k <= n);
      double part = 0;
      if (kind != StageKind::Last) rk4::StagePoint(o, kind, next[k], part, xs[k], inc[stage][k]);
    }
    if (kind == StageKind::Last) break;
    CopyPoint(next, x);
    if (rk4::TimeMovesAfter(stage)) o.Add(t, hHalf);
  }
  t_ = t;
  FinishStep(i, inc);
  return true;
}

// The stages through the system's machine code, which moves its point
// from stage to stage itself.
bool Integrator::StageSteps(int i) {
  DoubleOps o;
  const double h = setup_.H;
  const double hHalf = hHalf_;
  const Vec5& xs = store_.Row(i);
  double t = t_;
  double inc[4][6];
  for (int stage = 0; stage < rk4::kStages; ++stage) {
    code_->Stage(rk4::kKinds[stage], t, xs, stage == 0, inc[stage], h);
    if (Cut()) [[unlikely]] {
      // The step ends at this stage, which the code has already moved past.
      Vec5 x = xs;
      for (int k = 1; k <= 5 && stage > 0; ++k) {
        double part = 0;
        rk4::StagePoint(o, rk4::kKinds[stage - 1], x[k], part, xs[k], inc[stage - 1][k]);
      }
      code_->BackTo(x);
      cut_ = true;
      cutX_ = x;
      t_ = t;
      return false;
    }
    if (rk4::TimeMovesAfter(stage)) o.Add(t, hHalf);
  }
  t_ = t;
  FinishStep(i, inc);
  return true;
}

// The new row from the four stages.
inline void Integrator::FinishStep(int i, const double (&inc)[4][6]) {
  DoubleOps o;
  double jump = 0;
  for (int k = 1; k <= 5; ++k) {
    const double old = store_(i, k + 1);
    double v = 0, part = 0;
    rk4::NewCoordinate(o, v, part, inc[0][k], inc[1][k], inc[2][k], inc[3][k], old);
    OneAtATime(v);  // the next step reads them one at a time
    jump = LargerJump(jump, std::fabs(v - old));
    store_(i + 1, k + 1) = v;
  }
  at_ = i + 1;
  if (setup_.Interactive) rows_.Computed(t_, store_.Row(i + 1));
  jump_ = jump;
  RangeTest(i);
}

void Integrator::RangeTest(int i) {
  if (jump_ < kJumpLimit) {
    store_(i + 1, 1) = t_;
    if (unlistedFrom_ == 0) unlistedFrom_ = i + 1;
    unlistedTo_ = i + 1;
    // Whoever watches sees every row as it comes, and the system as it is.
    if (setup_.Watched) Publish();
  }
}

void Integrator::Publish() {
  system_.Settle(t_, cut_ ? cutX_ : store_.Row(at_));
  if (unlistedFrom_ == 0) return;
  const int from = unlistedFrom_, to = unlistedTo_;
  unlistedFrom_ = unlistedTo_ = 0;
  rows_.Listed(store_, from, to);  // last: the sink may show the rows to anyone
}
