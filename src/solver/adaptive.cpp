/*
 * Wraps the SUNDIALS integrators behind AdaptiveSolver and builds AdaptiveFlow on top of it. Impl
 * owns the library handles: the context, the state vector, the dense matrix and linear solver (BDF
 * only) and the integrator memory. Start builds them and Free releases them. Every library
 * callback reaches the caller's Rhs through Impl::Call, which records a stop or a missing value so
 * that Finish can tell those apart from library failures, which it turns into messages.
 * AdaptiveFlow splits a run at the system's jumps and restarts the solver at each one. It also
 * converts between the 1-based Vec5 and the solver's 0-based arrays. Start must come first:
 * without integrator memory, every other call returns Failed or false.
 */
#include "solver/adaptive.h"

#include <arkode/arkode_erkstep.h>
#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// A number in a message: the shortest text that reads back as it.
std::string NumberText(double v) {
  // A double's shortest round-trip text is far shorter than 32 characters, so r.ptr marks the end
  // of the whole number.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

// Built once per AdaptiveSolver; Start replaces its handles and Free releases them.
struct AdaptiveSolver::Impl {
  Impl(IntegrationMethod method, int size, Rhs f, double relTol, double absTol)
      : Method(method), Size(size), F(std::move(f)), RelTol(relTol), AbsTol(absTol) {}

  IntegrationMethod Method;
  int Size;
  Rhs F;
  double RelTol, AbsTol;
  SUNContext Context = nullptr;
  N_Vector Y = nullptr;
  SUNMatrix A = nullptr;
  SUNLinearSolver Ls = nullptr;
  void* Mem = nullptr;
  // What the right-hand side last said, when it ended a call.
  RhsStatus Ended = RhsStatus::Ok;
  // The library's own words for the last error, kept for a failure that
  // has no message of ours.
  std::string LibraryText;

  bool Bdf() const { return Method == IntegrationMethod::Bdf; }

  // data is the Impl registered through SetUserData. A nonzero return makes the library abandon
  // the call with a negative flag, and Ended keeps the reason for Finish.
  static int Call(double t, N_Vector y, N_Vector ydot, void* data) {
    auto* self = static_cast<Impl*>(data);
    const RhsStatus status = self->F(t, N_VGetArrayPointer(y), N_VGetArrayPointer(ydot));
    if (status == RhsStatus::Ok) return 0;
    self->Ended = status;
    return -1;  // unrecoverable: the run ends where the right-hand side did
  }

  // The library would print its errors on standard error; the user hears of
  // them from the run's message instead.
  static void Error(int code, const char*, const char*, char* msg, void* data) {
    // Only negative codes are errors; the text is reported by the default branch of Finish.
    if (code < 0) static_cast<Impl*>(data)->LibraryText = msg ? msg : "";
  }

  // Mem must be freed by the module that created it, and before the linear solver, matrix and
  // vector it uses. The pointers are reset so that Free can run twice, as Start followed by the
  // destructor does.
  void Free() {
    if (Mem) {
      if (Bdf())
        CVodeFree(&Mem);
      else
        ERKStepFree(&Mem);
    }
    if (Ls) SUNLinSolFree(Ls);
    if (A) SUNMatDestroy(A);
    if (Y) N_VDestroy(Y);
    if (Context) SUNContext_Free(&Context);
    Mem = nullptr;
    Ls = nullptr;
    A = nullptr;
    Y = nullptr;
  }
};

// A value outside the enumeration gets an empty name.
const char* MethodName(IntegrationMethod method) {
  switch (method) {
    case IntegrationMethod::Rk4: return "Runge-Kutta 4 (fixed step)";
    case IntegrationMethod::DormandPrince: return "Dormand-Prince 5(4) (adaptive)";
    case IntegrationMethod::Bdf: return "BDF (stiff)";
  }
  return "";
}

AdaptiveSolver::AdaptiveSolver(IntegrationMethod method, int size, Rhs rhs, double relTol,
                               double absTol)
    : impl_(std::make_unique<Impl>(method, size, std::move(rhs), relTol, absTol)) {}

AdaptiveSolver::~AdaptiveSolver() { impl_->Free(); }

// Freeing first lets Start be called again to begin a new run. Clearing before_ makes Stats count
// from here.
AdaptiveSolver::Outcome AdaptiveSolver::Start(double t0, const double* x0, double tStop) {
  Impl& m = *impl_;
  m.Free();
  message_.clear();
  m.LibraryText.clear();
  m.Ended = RhsStatus::Ok;
  t_ = t0;
  before_ = {};
  if (SUNContext_Create(nullptr, &m.Context) != 0) {
    message_ = "the solver could not be set up";
    return Outcome::Failed;
  }
  m.Y = N_VNew_Serial(m.Size, m.Context);
  if (!m.Y) {
    message_ = "the solver could not be set up";
    return Outcome::Failed;
  }
  // x0 must hold Size values.
  std::memcpy(N_VGetArrayPointer(m.Y), x0, sizeof(double) * static_cast<std::size_t>(m.Size));
  // Each setup step runs only if the previous one returned 0, so the first failing step decides
  // the outcome.
  int flag = 0;
  if (m.Bdf()) {
    m.Mem = CVodeCreate(CV_BDF, m.Context);
    if (!m.Mem) {
      message_ = "the solver could not be set up";
      return Outcome::Failed;
    }
    CVodeSetErrHandlerFn(m.Mem, &Impl::Error, &m);
    flag = CVodeInit(m.Mem, &Impl::Call, t0, m.Y);
    if (flag == 0) flag = CVodeSetUserData(m.Mem, &m);
    if (flag == 0) flag = CVodeSStolerances(m.Mem, m.RelTol, m.AbsTol);
    if (flag == 0) {
      m.A = SUNDenseMatrix(m.Size, m.Size, m.Context);
      m.Ls = m.A ? SUNLinSol_Dense(m.Y, m.A, m.Context) : nullptr;
      flag = m.Ls ? CVodeSetLinearSolver(m.Mem, m.Ls, m.A) : -1;
    }
    if (flag == 0) flag = CVodeSetMaxNumSteps(m.Mem, kMaxStepsPerCall);
    if (flag == 0) flag = CVodeSetStopTime(m.Mem, tStop);
  } else {
    m.Mem = ERKStepCreate(&Impl::Call, t0, m.Y, m.Context);
    if (!m.Mem) {
      message_ = "the solver could not be set up";
      return Outcome::Failed;
    }
    ERKStepSetErrHandlerFn(m.Mem, &Impl::Error, &m);
    flag = ERKStepSetTableNum(m.Mem, ARKODE_DORMAND_PRINCE_7_4_5);
    if (flag == 0) flag = ERKStepSetUserData(m.Mem, &m);
    if (flag == 0) flag = ERKStepSStolerances(m.Mem, m.RelTol, m.AbsTol);
    if (flag == 0) flag = ERKStepSetMaxNumSteps(m.Mem, kMaxStepsPerCall);
    if (flag == 0) flag = ERKStepSetStopTime(m.Mem, tStop);
  }
  if (flag != 0) {
    message_ = "the solver refused its settings (tolerances " + NumberText(m.RelTol) + " and " +
               NumberText(m.AbsTol) + ")";
    return Outcome::Failed;
  }
  return Outcome::Reached;
}

// The counters are read before the reinit because ReInit resets the library's counts. done already
// includes the earlier before_, so totals build up across restarts. For example, 120 steps, then a
// restart, then 30 steps gives 150.
AdaptiveSolver::Outcome AdaptiveSolver::Restart(double t, const double* x, double tStop) {
  Impl& m = *impl_;
  if (!m.Mem) return Outcome::Failed;
  const SolverStats done = Stats();
  std::memcpy(N_VGetArrayPointer(m.Y), x, sizeof(double) * static_cast<std::size_t>(m.Size));
  int flag = m.Bdf() ? CVodeReInit(m.Mem, t, m.Y) : ERKStepReInit(m.Mem, &Impl::Call, t, m.Y);
  before_ = done;
  if (flag == 0) flag = m.Bdf() ? CVodeSetStopTime(m.Mem, tStop) : ERKStepSetStopTime(m.Mem, tStop);
  t_ = t;
  if (flag != 0) {
    message_ = "the solver could not start again at t = " + NumberText(t);
    return Outcome::Failed;
  }
  return Outcome::Reached;
}

// t receives how far the library got, even after a failure, so Time reports where the run ended. x
// is written only on success.
AdaptiveSolver::Outcome AdaptiveSolver::AdvanceTo(double tout, double* x) {
  Impl& m = *impl_;
  if (!m.Mem) return Outcome::Failed;
  double t = t_;
  const int flag = m.Bdf() ? CVode(m.Mem, tout, m.Y, &t, CV_NORMAL)
                           : ERKStepEvolve(m.Mem, tout, m.Y, &t, ARK_NORMAL);
  t_ = t;
  return Finish(flag, x);
}

AdaptiveSolver::Outcome AdaptiveSolver::StepOnce(double& t, double* x) {
  Impl& m = *impl_;
  if (!m.Mem) return Outcome::Failed;
  // The target only gives the direction: one step is taken, never past the stop time.
  const double far = t_ + (t >= t_ ? 1.0 : -1.0) * 1e300;
  double reached = t_;
  const int flag = m.Bdf() ? CVode(m.Mem, far, m.Y, &reached, CV_ONE_STEP)
                           : ERKStepEvolve(m.Mem, far, m.Y, &reached, ARK_ONE_STEP);
  t_ = reached;
  t = reached;
  return Finish(flag, x);
}

bool AdaptiveSolver::Interpolate(double t, double* x) {
  Impl& m = *impl_;
  if (!m.Mem) return false;
  // Interpolating into a clone keeps m.Y, the vector Finish copies out, unchanged.
  N_Vector out = N_VClone(m.Y);
  if (!out) return false;
  const int flag = m.Bdf() ? CVodeGetDky(m.Mem, t, 0, out) : ERKStepGetDky(m.Mem, t, 0, out);
  if (flag == 0)
    std::memcpy(x, N_VGetArrayPointer(out), sizeof(double) * static_cast<std::size_t>(m.Size));
  N_VDestroy(out);
  return flag == 0;
}

// Nonnegative flags include warnings and a return at the stop time, and all of them count as
// success.
AdaptiveSolver::Outcome AdaptiveSolver::Finish(int flag, double* x) {
  Impl& m = *impl_;
  message_.clear();
  if (flag >= 0) {
    std::memcpy(x, N_VGetArrayPointer(m.Y), sizeof(double) * static_cast<std::size_t>(m.Size));
    return Outcome::Reached;
  }
  // A right-hand side that returned -1 produces a library flag not listed below, so its recorded
  // status is checked first.
  if (m.Ended == RhsStatus::Stopped) return Outcome::Stopped;
  if (m.Ended == RhsStatus::Failed) return Outcome::RhsFailed;
  const std::string where = " at t = " + NumberText(t_);
  switch (flag) {
    case -1:  // ARK_TOO_MUCH_WORK, CV_TOO_MUCH_WORK
      // Switching to the stiff method is suggested only when the explicit method is in use.
      message_ = "the solver took " + std::to_string(kMaxStepsPerCall) +
                 " steps between two rows without reaching the next" + where +
                 "; increase the tolerances" +
                 (m.Bdf() ? std::string() : std::string(" or choose the stiff method"));
      break;
    case -2:  // ARK_TOO_MUCH_ACC, CV_TOO_MUCH_ACC
      message_ = "the tolerances cannot be met in this machine's precision" + where +
                 "; increase them";
      break;
    case -3:  // ARK_ERR_FAILURE, CV_ERR_FAILURE
      message_ = "the error test failed again and again" + where +
                 ": the solution may be singular there";
      break;
    case -4:  // CV_CONV_FAILURE
      message_ = "the Newton iteration failed again and again" + where +
                 ": the solution may be singular there";
      break;
    default:
      message_ = "the solver failed" + where +
                 (m.LibraryText.empty() ? std::string() : " (" + m.LibraryText + ")");
      break;
  }
  return Outcome::Failed;
}

// For BDF, rejected steps include nonlinear convergence failures as well as error-test failures.
// Evaluations add the right-hand side calls made for the difference-quotient Jacobian.
SolverStats AdaptiveSolver::Stats() const {
  const Impl& m = *impl_;
  SolverStats s;
  if (!m.Mem) return s;
  const SolverStats before = before_;
  if (m.Bdf()) {
    long errFails = 0, convFails = 0, evals = 0, jacEvals = 0;
    CVodeGetNumSteps(m.Mem, &s.Steps);
    CVodeGetNumErrTestFails(m.Mem, &errFails);
    CVodeGetNumNonlinSolvConvFails(m.Mem, &convFails);
    CVodeGetNumRhsEvals(m.Mem, &evals);
    CVodeGetNumLinRhsEvals(m.Mem, &jacEvals);
    s.Rejected = errFails + convFails;
    s.Evaluations = evals + jacEvals;
  } else {
    ERKStepGetNumSteps(m.Mem, &s.Steps);
    ERKStepGetNumErrTestFails(m.Mem, &s.Rejected);
    ERKStepGetNumRhsEvals(m.Mem, &s.Evaluations);
  }
  s.Steps += before.Steps;
  s.Rejected += before.Rejected;
  s.Evaluations += before.Evaluations;
  return s;
}

// solver_ is declared after system_, n_ and poll_, so those are initialized before the solver is
// built. The lambda runs only during integration, after construction is complete.
AdaptiveFlow::AdaptiveFlow(OdeSystem& system, int n, IntegrationMethod method, double relTol,
                           double absTol, WorkPoll* poll)
    : system_(system),
      n_(n),
      poll_(poll),
      solver_(method, n,
              [this](double t, const double* x, double* dx) { return Rhs(t, x, dx); }, relTol,
              absTol) {}

RhsStatus AdaptiveFlow::Rhs(double t, const double* x, double* dx) {
  // A cancel must not wait for the rest of a long stretch.
  if (poll_ && poll_->Stopped()) return RhsStatus::Stopped;
  // An evaluation at or past the jump, in the direction of travel, is moved just before it so the
  // stretch sees the pre-jump right-hand sides. With until_ = 10 and way_ = 1, t = 10 becomes
  // about 10 - 8.9e-15.
  if (atJump_ && (t - until_) * way_ >= 0)
    t = until_ - way_ * std::fmax(std::fabs(until_), 1.0) * 0x1p-50;
  Vec5 xv{}, dv{};
  for (int k = 1; k <= n_; ++k) xv[k] = x[k - 1];
  // A nonzero result is the number of the equation that had no value, which FailedEquation
  // reports.
  failedEquation_ = system_.Derivatives(t, xv, dv);
  if (failedEquation_ != 0) return RhsStatus::Failed;
  for (int k = 1; k <= n_; ++k) dx[k - 1] = dv[k];
  return RhsStatus::Ok;
}

// When NextJump reports no jump, the stretch runs to the end.
void AdaptiveFlow::NextStretch(double from) {
  atJump_ = system_.NextJump(from, end_, until_);
  if (!atJump_) until_ = end_;
}

AdaptiveFlow::Outcome AdaptiveFlow::Start(double t0, const Vec5& x0, double tEnd) {
  // An empty run, with tEnd equal to t0, counts as forward.
  way_ = tEnd < t0 ? -1.0 : 1.0;
  end_ = tEnd;
  failedEquation_ = 0;
  for (int k = 1; k <= n_; ++k) x_[k - 1] = x0[k];
  NextStretch(t0);
  return solver_.Start(t0, x_, until_);
}

AdaptiveFlow::Outcome AdaptiveFlow::To(double t, Vec5& x) {
  Outcome outcome = Outcome::Reached;
  // Jumps before t: up to each, then afresh from it.
  while (atJump_ && (t - until_) * way_ > 0) {
    // The solver advances only when it is not already at the jump. A t exactly at until_ does not
    // enter the loop, so that point is reached with the pre-jump right-hand sides.
    if (solver_.Time() != until_) outcome = solver_.AdvanceTo(until_, x_);
    if (outcome != Outcome::Reached) return outcome;
    // Many jumps in a row take a while: let the window in.
    if (poll_) {
      if (!poll_->KeepGoing()) return Outcome::Stopped;
      // The system is resumed after the poll has let events in.
      system_.Resume();
    }
    const double jump = until_;
    NextStretch(jump);
    // The new stretch starts from x_, the state reached at the jump.
    outcome = solver_.Restart(jump, x_, until_);
    if (outcome != Outcome::Reached) return outcome;
  }
  if (solver_.Time() != t) outcome = solver_.AdvanceTo(t, x_);
  if (outcome == Outcome::Reached)
    for (int k = 1; k <= 5; ++k) x[k] = k <= n_ ? x_[k - 1] : 0.0;
  return outcome;
}
