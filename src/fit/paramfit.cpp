#include "fit/paramfit.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "formula/evaluator.h"
#include "solver/adaptive.h"
#include "solver/derivatives.h"
#include "solver/integrator.h"

namespace {

// The solver's tolerances while fitting: the differences that give the
// Jacobian must stand well above the solver's own error.
constexpr double kFitRelTol = 1e-10;
constexpr double kFitAbsTol = 1e-12;
// The residual of a cell where the model has no value: large, so that a
// step there is refused, yet its square still a finite number.
constexpr double kNoValue = 1e50;

std::string NumberText(double v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Why a solution of the model stopped at the right-hand side k.
std::string NoValueText(int k) { return "X" + std::to_string(k) + "' has no value on the way"; }

// An unknown as the solver sees it, free of its bounds: x = Value(u).
struct Mapping {
  double Lower, Upper;
  double Value(double u) const {
    if (std::isfinite(Lower) && std::isfinite(Upper)) return Lower + (Upper - Lower) / (1 + std::exp(-u));
    if (std::isfinite(Lower)) return Lower + std::exp(u);
    if (std::isfinite(Upper)) return Upper - std::exp(u);
    return u;
  }
  // dx/du
  double Slope(double u) const {
    if (std::isfinite(Lower) && std::isfinite(Upper)) {
      const double e = std::exp(-u);
      return (Upper - Lower) * e / ((1 + e) * (1 + e));
    }
    if (std::isfinite(Lower)) return std::exp(u);
    if (std::isfinite(Upper)) return -std::exp(u);
    return 1;
  }
  // The u of a start, moved inside the bounds when it lies on or beyond them.
  double Free(double x) const {
    if (std::isfinite(Lower) && std::isfinite(Upper)) {
      const double p = std::clamp((x - Lower) / (Upper - Lower), 1e-9, 1 - 1e-9);
      return std::log(p / (1 - p));
    }
    if (std::isfinite(Lower)) return std::log(std::fmax(x - Lower, 1e-12 * (1 + std::fabs(Lower))));
    if (std::isfinite(Upper)) return std::log(std::fmax(Upper - x, 1e-12 * (1 + std::fabs(Upper))));
    return x;
  }
};

// The problem's solution at the data's t for given values of the unknowns.
class Model {
 public:
  Model(const ProblemState& problem, const DataTable& data, const std::vector<FitUnknown>& unknowns,
        WorkPoll* poll)
      : s_(std::make_unique<ProblemState>(problem)),
        ev_(std::make_unique<Evaluator>(*s_)),
        d_(std::make_unique<RunDerivatives>(*ev_)),
        data_(data),
        unknowns_(unknowns),
        poll_(poll) {
    n_ = std::clamp(s_->EquationCount, 1, 5);
    for (int k = 1; k <= 5; ++k)
      if (data.Has[k] && k <= n_)
        for (int r = 0; r < data.Rows(); ++r)
          if (!std::isnan(data.X[k][r])) ++cells_;
    d_->Prepare();
  }

  int Cells() const { return cells_; }
  bool Stopped() const { return stopped_; }

  // out[i] = solution - data at every present cell (rows in order, x1 .. x5
  // within a row); empty when the solution has a value at every cell,
  // otherwise why not.
  std::string Residuals(const std::vector<double>& values, double* out) {
    for (std::size_t j = 0; j < unknowns_.size(); ++j) {
      const FitUnknown& u = unknowns_[j];
      if (u.What == FitUnknown::Kind::Parameter)
        s_->ParamVals[u.Index] = values[j];
      else
        s_->InitX[u.Index] = values[j];
    }
    CopyParameters(*s_);
    if (poll_ && !poll_->KeepGoing()) {
      stopped_ = true;
      return "cancelled";
    }
    solution_.assign(data_.Rows(), Vec5{});
    std::string why = Solve();
    int i = 0;
    for (int r = 0; r < data_.Rows(); ++r)
      for (int k = 1; k <= n_; ++k)
        if (data_.Has[k] && !std::isnan(data_.X[k][r])) {
          const double d = solution_[r][k] - data_.X[k][r];
          out[i++] = why.empty() && std::isfinite(d) ? d : kNoValue;
        }
    if (why.empty())
      for (int j = 0; j < cells_; ++j)
        if (out[j] == kNoValue) why = "the solution has no finite value at some data point";
    return why;
  }

 private:
  // solution_[r] at data_.T[r]; empty when all have values, else why not.
  std::string Solve() {
    const double t0 = s_->TStart;
    // Rows after the start forward, rows before it backward.
    std::vector<int> ahead, behind;
    for (int r = 0; r < data_.Rows(); ++r) (data_.T[r] >= t0 ? ahead : behind).push_back(r);
    std::reverse(behind.begin(), behind.end());
    for (const std::vector<int>* part : {&ahead, &behind}) {
      if (part->empty()) continue;
      const std::string why = s_->Method == static_cast<int>(IntegrationMethod::Rk4)
                                  ? SolveFixed(*part)
                                  : SolveAdaptive(*part);
      if (!why.empty()) return why;
    }
    return {};
  }

  std::string SolveAdaptive(const std::vector<int>& rows) {
    const auto method = static_cast<IntegrationMethod>(s_->Method);
    AdaptiveFlow flow(*d_, n_, method, std::fmin(s_->RelTol, kFitRelTol),
                      std::fmin(s_->AbsTol, kFitAbsTol), poll_);
    const double t0 = s_->TStart;
    Vec5 x = s_->InitX;
    AdaptiveFlow::Outcome outcome = flow.Start(t0, x, data_.T[rows.back()]);
    for (int r : rows) {
      if (outcome == AdaptiveFlow::Outcome::Reached && data_.T[r] != t0) outcome = flow.To(data_.T[r], x);
      if (outcome != AdaptiveFlow::Outcome::Reached) return Failure(outcome, flow);
      solution_[r] = data_.T[r] == t0 ? s_->InitX : x;
    }
    return {};
  }

  std::string Failure(AdaptiveFlow::Outcome outcome, const AdaptiveFlow& flow) {
    switch (outcome) {
      case AdaptiveFlow::Outcome::Stopped: stopped_ = true; return "cancelled";
      case AdaptiveFlow::Outcome::RhsFailed:
        return NoValueText(flow.FailedEquation());
      default: return flow.Message();
    }
  }

  // The fixed step over the grid that covers the rows, then the cubic
  // through the two rows around each t with their slopes.
  std::string SolveFixed(const std::vector<int>& rows) {
    const double t0 = s_->TStart, h = std::fabs(s_->StepSize);
    const double last = data_.T[rows.back()];
    const double way = last < t0 ? -1.0 : 1.0;
    RunSetup setup;
    setup.T0 = t0;
    setup.H = way * h;
    setup.T1 = t0 + (std::ceil(std::fabs(last - t0) / h) + 1) * h;
    setup.X0 = s_->InitX;
    setup.N = n_;
    if (StepCountFor(setup.T0, setup.T1, setup.H) > kMaxSteps)
      return "the data reach further than " + std::to_string(kMaxSteps) + " steps of " +
             NumberText(h) + " from t = " + NumberText(t0) + "; increase the step size";
    struct : RunRows {
      void Listed(const SolutionStore&, int, int) override {}
    } sink;
    Integrator integrator(*d_, store_, sink);
    const PassResult pass = integrator.Run(setup);
    if (pass.Stop == PassStop::EvalFailed)
      return NoValueText(pass.FailedEquation);
    if (pass.Stop == PassStop::OutOfRange) return "the solution runs out of range";
    if (pass.Stop != PassStop::Finished) return "the run stopped early";
    int i = 1;
    for (int r : rows) {
      const double t = data_.T[r];
      while (i + 1 < pass.Rows && (store_(i + 1, 1) - t) * way < 0) ++i;
      if (i + 1 > pass.Rows) return "the run ended before the data";
      const double ta = store_(i, 1), tb = store_(i + 1, 1);
      Vec5 xa = store_.Row(i), xb = store_.Row(i + 1), fa{}, fb{};
      if (int k = d_->Derivatives(ta, xa, fa); k != 0)
        return NoValueText(k);
      if (int k = d_->Derivatives(tb, xb, fb); k != 0)
        return NoValueText(k);
      // Cubic Hermite on [ta, tb].
      const double dt = tb - ta, u = (t - ta) / dt;
      const double h00 = (1 + 2 * u) * (1 - u) * (1 - u), h10 = u * (1 - u) * (1 - u);
      const double h01 = u * u * (3 - 2 * u), h11 = u * u * (u - 1);
      for (int k = 1; k <= n_; ++k)
        solution_[r][k] = h00 * xa[k] + h10 * dt * fa[k] + h01 * xb[k] + h11 * dt * fb[k];
    }
    return {};
  }

  std::unique_ptr<ProblemState> s_;
  std::unique_ptr<Evaluator> ev_;
  std::unique_ptr<RunDerivatives> d_;
  const DataTable& data_;
  const std::vector<FitUnknown>& unknowns_;
  WorkPoll* poll_;
  int n_ = 1;
  int cells_ = 0;
  bool stopped_ = false;
  std::vector<Vec5> solution_;
  SolutionStore store_;
};

struct Context {
  Model* model;
  std::vector<Mapping> maps;
  std::vector<double> values;
  const std::function<void(const FitProgress&)>* progress;
  std::string lastFailure;
  std::vector<double> residuals;
};

void ToValues(Context& c, const gsl_vector* u) {
  for (std::size_t j = 0; j < c.maps.size(); ++j) c.values[j] = c.maps[j].Value(gsl_vector_get(u, j));
}

int Residuals(const gsl_vector* u, void* data, gsl_vector* f) {
  auto& c = *static_cast<Context*>(data);
  ToValues(c, u);
  // The differences for the Jacobian come as a column of a matrix: write
  // through the vector's stride.
  c.residuals.resize(f->size);
  const std::string why = c.model->Residuals(c.values, c.residuals.data());
  for (std::size_t i = 0; i < f->size; ++i) gsl_vector_set(f, i, c.residuals[i]);
  if (c.model->Stopped()) return GSL_EFAILED;
  if (!why.empty()) c.lastFailure = why;
  return GSL_SUCCESS;
}

void Iterated(const std::size_t iter, void* data, const gsl_multifit_nlinear_workspace* w) {
  auto& c = *static_cast<Context*>(data);
  if (!c.progress || !*c.progress) return;
  const gsl_vector* f = gsl_multifit_nlinear_residual(w);
  (*c.progress)({static_cast<int>(iter), gsl_blas_dnrm2(f) / std::sqrt(static_cast<double>(f->size))});
}

double Rms(const std::vector<double>& r) {
  double sum = 0;
  for (double v : r) sum += v * v;
  return r.empty() ? NAN : std::sqrt(sum / static_cast<double>(r.size()));
}

}  // namespace

std::string FitUnknownName(const FitUnknown& u) {
  if (u.What == FitUnknown::Kind::Parameter) return std::string(1, static_cast<char>('a' + u.Index - 1));
  return "x" + std::to_string(u.Index);
}

std::optional<FitUnknown> FitUnknownNamed(std::string_view name) {
  FitUnknown u;
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'f') {
    u.Index = name[0] - 'a' + 1;
    return u;
  }
  if (name.size() == 2 && name[0] == 'x' && name[1] >= '1' && name[1] <= '5') {
    u.What = FitUnknown::Kind::Initial;
    u.Index = name[1] - '0';
    return u;
  }
  return std::nullopt;
}

namespace {

// One fit from the unknowns' starts to the data.
FitResult FitStage(const ProblemState& problem, const DataTable& data,
                   const std::vector<FitUnknown>& unknowns, WorkPoll* poll,
                   const std::function<void(const FitProgress&)>& progress, int maxIterations) {
  FitResult result;
  Model model(problem, data, unknowns, poll);
  result.Cells = model.Cells();
  const auto p = unknowns.size();
  const auto m = static_cast<std::size_t>(model.Cells());
  if (m < p) {
    result.Reason = "more unknowns (" + std::to_string(p) + ") than data cells (" + std::to_string(m) +
                    ") of the problem's variables";
    return result;
  }
  Context c{&model, {}, std::vector<double>(p), &progress, {}, {}};
  for (const FitUnknown& u : unknowns) c.maps.push_back({u.Lower, u.Upper});
  std::vector<double> start(p), residuals(m);
  for (std::size_t j = 0; j < p; ++j) start[j] = c.maps[j].Value(c.maps[j].Free(unknowns[j].Start));
  const std::string startWhy = model.Residuals(start, residuals.data());
  if (model.Stopped()) {
    result.Cancelled = true;
    result.Reason = "cancelled";
    return result;
  }
  if (!startWhy.empty()) {
    result.Reason = "the model cannot be solved at the start values: " + startWhy;
    return result;
  }
  result.StartRms = Rms(residuals);

  gsl_set_error_handler_off();
  gsl_multifit_nlinear_parameters params = gsl_multifit_nlinear_default_parameters();
  // Forward differences a little coarser than the default: the solution
  // carries the solver's error, which a step of 1e-8 would magnify.
  params.h_df = 1e-7;
  gsl_multifit_nlinear_workspace* w =
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &params, m, p);
  gsl_vector* u = gsl_vector_alloc(p);
  for (std::size_t j = 0; j < p; ++j) gsl_vector_set(u, j, c.maps[j].Free(unknowns[j].Start));
  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = &Residuals;
  fdf.df = nullptr;  // by differences
  fdf.fvv = nullptr;
  fdf.n = m;
  fdf.p = p;
  fdf.params = &c;
  int status = gsl_multifit_nlinear_init(u, &fdf, w);
  int info = 0;
  // GSL's own driver goes on after a failed evaluation; a cancel must end
  // the iterations at once.
  int iterations = 0;
  if (status == GSL_SUCCESS && maxIterations > 0) {
    for (;;) {
      const int step = gsl_multifit_nlinear_iterate(w);
      if (model.Stopped()) break;
      // No step at all from the start: more iterations would not find one.
      if (step == GSL_ENOPROG && iterations == 0) {
        status = GSL_ENOPROG;
        break;
      }
      ++iterations;
      Iterated(static_cast<std::size_t>(iterations), &c, w);
      status = gsl_multifit_nlinear_test(1e-10, 1e-12, 0.0, &info, w);
      if (status != GSL_CONTINUE) break;
      if (iterations >= maxIterations) {
        status = GSL_EMAXITER;
        break;
      }
    }
  }
  result.Iterations = iterations;
  const gsl_vector* at = gsl_multifit_nlinear_position(w);
  ToValues(c, at);
  const std::vector<double> estimates = c.values;

  if (model.Stopped()) {
    result.Cancelled = true;
    result.Reason = "cancelled";
  } else if (status == GSL_SUCCESS) {
    result.Ok = true;
    result.Reason = info == 1 ? "converged: the step became negligible"
                              : "converged: the gradient became negligible";
  } else if (status == GSL_EMAXITER) {
    result.Ok = true;
    result.Reason = "stopped after " + std::to_string(maxIterations) + " iterations without converging";
  } else if (status == GSL_ENOPROG) {
    result.Ok = true;
    result.Reason = "stopped: no further progress could be made";
  } else {
    result.Reason = std::string("the least-squares solver failed: ") + gsl_strerror(status);
  }

  // The residuals and standard errors at the estimates: the covariance
  // (J'J)^-1 s^2 with J in the unknowns themselves, s^2 = SSR / (m - p).
  const std::string endWhy = model.Stopped() ? "" : model.Residuals(estimates, residuals.data());
  if (!endWhy.empty() && result.Ok) {
    result.Ok = false;
    result.Reason = "the model cannot be solved at the estimates: " + endWhy;
  }
  result.Rms = Rms(residuals);
  result.Estimates.resize(p);
  for (std::size_t j = 0; j < p; ++j) result.Estimates[j].Value = estimates[j];
  if (result.Ok && m > p) {
    const gsl_matrix* ju = gsl_multifit_nlinear_jac(w);
    gsl_matrix* jx = gsl_matrix_alloc(m, p);
    gsl_matrix* covar = gsl_matrix_alloc(p, p);
    gsl_matrix_memcpy(jx, ju);
    for (std::size_t j = 0; j < p; ++j) {
      const double slope = c.maps[j].Slope(gsl_vector_get(at, j));
      gsl_vector_view column = gsl_matrix_column(jx, j);
      gsl_vector_scale(&column.vector, 1.0 / slope);
    }
    if (gsl_multifit_nlinear_covar(jx, 0.0, covar) == GSL_SUCCESS) {
      double ssr = 0;
      for (double r : residuals) ssr += r * r;
      const double s2 = ssr / static_cast<double>(m - p);
      for (std::size_t j = 0; j < p; ++j)
        result.Estimates[j].StdError = std::sqrt(s2 * gsl_matrix_get(covar, j, j));
    }
    gsl_matrix_free(covar);
    gsl_matrix_free(jx);
  }
  gsl_vector_free(u);
  gsl_multifit_nlinear_free(w);
  return result;
}

}  // namespace

FitResult FitProblem(const ProblemState& problem, const DataTable& data,
                     const std::vector<FitUnknown>& unknowns, WorkPoll* poll,
                     const std::function<void(const FitProgress&)>& progress, int maxIterations) {
  FitResult result;
  if (unknowns.empty()) {
    result.Reason = "nothing to fit: choose some parameters or initial values";
    return result;
  }
  for (const FitUnknown& u : unknowns) {
    const bool known = u.What == FitUnknown::Kind::Parameter
                           ? u.Index >= 1 && u.Index <= 6
                           : u.Index >= 1 && u.Index <= problem.EquationCount;
    if (!known) {
      result.Reason = FitUnknownName(u) + " is not an unknown of this problem";
      return result;
    }
    if (!std::isfinite(u.Start) || !(u.Lower < u.Upper) || u.Start < u.Lower || u.Start > u.Upper) {
      result.Reason = "the start value of " + FitUnknownName(u) + " must be finite and within its bounds";
      return result;
    }
  }
  // The fit from the user's start over all the data.
  FitResult direct = FitStage(problem, data, unknowns, poll, progress, maxIterations);
  if (direct.Cancelled || !direct.Ok) return direct;
  // A start far off can lock onto the wrong cycle of an oscillation. So the
  // fit is also made in stages: first following the data near the start,
  // over a quarter and a half of their span, each stage starting from the
  // one before; the better of the two fits is the result.
  double span = 0;
  for (double t : data.T) span = std::fmax(span, std::fabs(t - problem.TStart));
  std::vector<FitUnknown> start = unknowns;
  int iterations = direct.Iterations;
  bool staged = false;
  for (double part : {0.25, 0.5}) {
    DataTable near = data;
    near.T.clear();
    for (int k = 1; k <= 5; ++k) near.X[k].clear();
    for (int r = 0; r < data.Rows(); ++r) {
      if (std::fabs(data.T[r] - problem.TStart) > part * span) continue;
      near.T.push_back(data.T[r]);
      for (int k = 1; k <= 5; ++k)
        if (data.Has[k]) near.X[k].push_back(data.X[k][r]);
    }
    // Only where the part holds clearly more cells than unknowns.
    if (near.Rows() < 4 || 2 * near.Cells() < 3 * static_cast<int>(unknowns.size())) continue;
    const FitResult stage = FitStage(problem, near, start, poll, progress, maxIterations);
    iterations += stage.Iterations;
    if (stage.Cancelled) {
      direct.Cancelled = true;
      direct.Ok = false;
      direct.Reason = "cancelled";
      direct.Iterations = iterations;
      return direct;
    }
    if (!stage.Ok) continue;
    staged = true;
    for (std::size_t j = 0; j < start.size(); ++j) start[j].Start = stage.Estimates[j].Value;
  }
  result = direct;
  if (staged) {
    FitResult last = FitStage(problem, data, start, poll, progress, maxIterations);
    iterations += last.Iterations;
    if (last.Cancelled) {
      result.Cancelled = true;
      result.Ok = false;
      result.Reason = "cancelled";
    } else if (last.Ok && last.Rms < direct.Rms) {
      last.StartRms = direct.StartRms;  // the starting curve is the user's
      result = last;
    }
  }
  result.Iterations = iterations;
  return result;
}

void ApplyFit(const std::vector<FitUnknown>& unknowns, const FitResult& result, ProblemState& s) {
  for (std::size_t j = 0; j < unknowns.size() && j < result.Estimates.size(); ++j) {
    const FitUnknown& u = unknowns[j];
    if (u.What == FitUnknown::Kind::Parameter)
      s.ParamVals[u.Index] = result.Estimates[j].Value;
    else
      s.InitX[u.Index] = result.Estimates[j].Value;
  }
  CopyParameters(s);
}
