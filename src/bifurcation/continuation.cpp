#include "bifurcation/continuation.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>

#include "bifurcation/smallmatrix.h"
#include "phaseplane/phaseplane.h"

namespace {

constexpr double kDifferenceStep = 6.0554544523933395e-6;
// Steps along a curve, in units of the box and the range (so that 1 is a
// window's width): the largest draws a smooth curve, the smallest gives up.
constexpr double kFirstStep = 0.01, kLongestStep = 0.02, kShortestStep = 1e-7;
constexpr int kCorrectorSteps = 8;
constexpr double kCorrected = 1e-11;
// Special points are located to this fraction of a step (in scaled units).
constexpr double kLocated = 1e-11;
// Rest points closer than this (scaled) are one; a seed this close to a
// traced curve lies on it.
constexpr double kSamePoint = 1e-6, kOnCurve = 2e-3;
// A real part within this fraction of the Jacobian's norm counts as 0.
constexpr double kZeroReal = 1e-7;

const char* const kKindNames[] = {"fold", "branch-point", "hopf"};

double Dot(const std::vector<double>& a, const std::vector<double>& b) {
  double s = 0;
  for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
  return s;
}

double Norm(const std::vector<double>& a) { return std::sqrt(Dot(a, a)); }

bool Same(const FlowPoint& a, const FlowPoint& b, const StateBox& box, int n, double tol) {
  for (int k = 0; k < n; ++k)
    if (std::fabs(a[k] - b[k]) > tol * box.Extent(k)) return false;
  return true;
}

// Lattice points per variable for n unknowns: a few hundred to a few
// thousand starts.
int LatticeSide(int n) {
  static const int side[] = {0, 64, 16, 8, 6, 5};
  return side[std::clamp(n, 1, 5)];
}

// Where a lattice variable ranges: its bounds, or for a free one the span of the bounded ones.
void LatticeRange(const StateBox& box, int k, double& lo, double& hi) {
  if (std::isfinite(box.Lo[k]) && std::isfinite(box.Hi[k])) {
    lo = box.Lo[k];
    hi = box.Hi[k];
    return;
  }
  lo = 1e300;
  hi = -1e300;
  for (int j = 0; j < kMaxFlowSize; ++j) {
    if (!std::isfinite(box.Lo[j]) || !std::isfinite(box.Hi[j])) continue;
    lo = std::min(lo, box.Lo[j]);
    hi = std::max(hi, box.Hi[j]);
  }
  if (lo > hi) {
    lo = -1;
    hi = 1;
  }
}

bool LatticeRestPoints(ProblemFlow& flow, const StateBox& box, WorkPoll* poll,
                       std::vector<FlowPoint>& out) {
  const int n = flow.Size(), side = LatticeSide(n);
  FlowPoint typical{}, lo{}, hi{};
  for (int k = 0; k < n; ++k) {
    typical[k] = box.Extent(k);
    LatticeRange(box, k, lo[k], hi[k]);
  }
  long total = 1;
  for (int k = 0; k < n; ++k) total *= side;
  for (long index = 0; index < total; ++index) {
    if (poll && (index & 31) == 0 && !poll->KeepGoing()) return false;
    FlowPoint x{};
    long rest = index;
    for (int k = 0; k < n; ++k) {
      x[k] = lo[k] + (hi[k] - lo[k]) * ((rest % side) + 0.5) / side;
      rest /= side;
    }
    if (!NewtonRestPoint(flow, box, x) || !box.Holds(x.data(), n)) continue;
    if (std::none_of(out.begin(), out.end(),
                     [&](const FlowPoint& p) { return Same(p, x, box, n, kSamePoint); }))
      out.push_back(x);
  }
  return true;
}

}  // namespace

const char* SpecialKindName(SpecialKind kind) { return kKindNames[static_cast<int>(kind)]; }

bool FindRestPoints(ProblemFlow& flow, const StateBox& box, const PhaseWindow& window,
                    WorkPoll* poll, std::vector<FlowPoint>& out) {
  out.clear();
  if (flow.Size() == 2 && window.PixelWidth > 0 && window.PixelHeight > 0) {
    PhasePlane plane;
    if (!AnalysePhasePlane(flow.Ev(), 0, window, kEquilibriumParts, poll, plane)) return false;
    for (const Equilibrium& e : plane.RestPoints) out.push_back({e.X1, e.X2});
    return true;
  }
  return LatticeRestPoints(flow, box, poll, out);
}

namespace {

// The curves of f(x, p) = 0 in scaled unknowns u = (x / extent, p / range).
class Continuation {
 public:
  Continuation(ProblemFlow& flow, const ContinuationOptions& o, WorkPoll* poll,
               const Progress& progress, ContinuationResult& out)
      : flow_(flow), o_(o), poll_(poll), progress_(progress), out_(out), n_(flow.Size()) {
    for (int k = 0; k < n_; ++k) scale_[k] = o.Box.Extent(k);
    scale_[n_] = std::fabs(o.To - o.From) > 0 ? std::fabs(o.To - o.From) : 1;
    pLo_ = std::min(o.From, o.To);
    pHi_ = std::max(o.From, o.To);
    out_.Size = n_;
  }

  bool Run() {
    const int scans = std::max(o_.ScanValues, 0);
    for (int i = 0; i <= scans; ++i) {
      Report(static_cast<double>(i) / (scans + 1));
      const double p = i == 0 ? o_.From : o_.From + (o_.To - o_.From) * i / scans;
      flow_.SetParameter(o_.Param, p);
      std::vector<FlowPoint> seeds;
      if (!FindRestPoints(flow_, o_.Box, i == 0 ? o_.Window : PhaseWindow{}, poll_, seeds))
        return false;
      for (const FlowPoint& x : seeds) {
        if (OnTracedCurve(p, x)) continue;
        if (!Trace(p, x)) return false;
      }
    }
    std::sort(out_.Special.begin(), out_.Special.end(),
              [](const SpecialPoint& a, const SpecialPoint& b) { return a.P < b.P; });
    Report(1);
    return true;
  }

 private:
  using Vec = std::vector<double>;

  // A point of a curve with its tangent and test functions.
  struct Node {
    Vec U, V;  // scaled point and unit tangent
    double Fold = 0, Branch = 0, Hopf = 0;
    int Unstable = 0;
    bool Stable = false;
    double Frequency = 0;  // the smallest |Re| complex pair's imaginary part
    double PairReal = 1;   // and its real part, relative to the Jacobian's norm
  };

  void Report(double fraction) {
    if (progress_) progress_(fraction);
  }

  FlowPoint XOf(const Vec& u) const {
    FlowPoint x{};
    for (int k = 0; k < n_; ++k) x[k] = u[k] * scale_[k];
    return x;
  }
  double POf(const Vec& u) const { return u[n_] * scale_[n_]; }

  bool OnTracedCurve(double p, const FlowPoint& x) const {
    const auto near = [&](const ContinuationPoint& a) {
      if (std::fabs(a.P - p) > kOnCurve * scale_[n_]) return false;
      for (int k = 0; k < n_; ++k)
        if (std::fabs(a.X[k] - x[k]) > kOnCurve * scale_[k]) return false;
      return true;
    };
    for (const RestBranch& b : out_.Branches) {
      // The ends, clipped to the range up to its last bits, first.
      if (std::any_of(b.Points.begin(), b.Points.end(), near)) return true;
      for (std::size_t i = 0; i + 1 < b.Points.size(); ++i) {
        const ContinuationPoint& a = b.Points[i];
        const ContinuationPoint& c = b.Points[i + 1];
        if ((p - a.P) * (p - c.P) > 0 || a.P == c.P) continue;
        const double w = (p - a.P) / (c.P - a.P);
        bool close = true;
        for (int k = 0; k < n_ && close; ++k)
          close = std::fabs(a.X[k] + w * (c.X[k] - a.X[k]) - x[k]) <= kOnCurve * scale_[k];
        if (close) return true;
      }
    }
    return false;
  }

  // f at u, and its derivative by u (n rows, n + 1 columns, as a square
  // matrix whose last row the caller fills).
  bool Evaluate(const Vec& u, Vec* f, SquareMatrix* a, SquareMatrix* jx) {
    const FlowPoint x = XOf(u);
    const double p = POf(u);
    flow_.SetParameter(o_.Param, p);
    FlowPoint fx{};
    if ((failed_ = flow_.Field(x.data(), fx.data())) != 0) return false;
    if (f) f->assign(fx.begin(), fx.begin() + n_);
    if (!a && !jx) return true;
    SquareMatrix j(n_);
    FlowPoint typical{};
    for (int k = 0; k < n_; ++k) typical[k] = scale_[k];
    if ((failed_ = flow_.Jacobian(x.data(), typical, j.Data())) != 0) return false;
    if (jx) *jx = j;
    if (!a) return true;
    const double h = kDifferenceStep * std::max(std::fabs(p), std::min(1.0, scale_[n_]));
    FlowPoint fp{}, fm{};
    flow_.SetParameter(o_.Param, p + h);
    failed_ = flow_.Field(x.data(), fp.data());
    flow_.SetParameter(o_.Param, p - h);
    if (failed_ == 0) failed_ = flow_.Field(x.data(), fm.data());
    flow_.SetParameter(o_.Param, p);
    if (failed_ != 0) return false;
    *a = SquareMatrix(n_ + 1);
    for (int i = 0; i < n_; ++i) {
      for (int k = 0; k < n_; ++k) (*a)(i, k) = j(i, k) * scale_[k];
      (*a)(i, n_) = (fp[i] - fm[i]) / (2 * h) * scale_[n_];
    }
    return true;
  }

  // The unit tangent at u oriented along `along`: the solution of
  // [df/du; along^T] v = e_last.
  bool Tangent(const Vec& u, const Vec& along, Vec& v, SquareMatrix* a = nullptr) {
    SquareMatrix m;
    if (!Evaluate(u, nullptr, &m, nullptr)) return false;
    for (int k = 0; k <= n_; ++k) m(n_, k) = along[k];
    v.assign(static_cast<std::size_t>(n_ + 1), 0.0);
    v[n_] = 1;
    if (!SolveLinear(m, v)) return false;
    const double norm = Norm(v);
    for (double& c : v) c /= norm;
    if (a) {
      *a = m;
      for (int k = 0; k <= n_; ++k) (*a)(n_, k) = v[k];
    }
    return true;
  }

  // The tangent at a seed: any direction the system is regular for, the
  // parameter's first, turned so that p grows.
  bool FirstTangent(const Vec& u, Vec& v) {
    for (int k = n_; k >= 0; --k) {
      Vec e(static_cast<std::size_t>(n_ + 1), 0.0);
      e[k] = 1;
      if (!Tangent(u, e, v)) continue;
      if (v[n_] < 0)
        for (double& c : v) c = -c;
      return true;
    }
    return false;
  }

  // Newton's method on [f(u); v.(u - predicted)] = 0 from the prediction.
  bool Correct(Vec& u, const Vec& v) {
    const Vec predicted = u;
    for (int step = 0; step < kCorrectorSteps; ++step) {
      Vec f;
      SquareMatrix a;
      if (!Evaluate(u, &f, &a, nullptr)) return false;
      for (int k = 0; k <= n_; ++k) a(n_, k) = v[k];
      Vec d = f;
      double along = 0;
      for (int k = 0; k <= n_; ++k) along += v[k] * (u[k] - predicted[k]);
      d.push_back(along);
      if (!SolveLinear(a, d)) return false;
      for (int k = 0; k <= n_; ++k) u[k] -= d[k];
      if (Norm(d) <= kCorrected) return true;
    }
    return false;
  }

  // The node reached from `from` by a step h along its tangent.
  bool StepFrom(const Node& from, double h, Node& to) {
    to.U = from.U;
    for (int k = 0; k <= n_; ++k) to.U[k] += h * from.V[k];
    if (!Correct(to.U, from.V)) return false;
    Vec d = to.U;
    for (int k = 0; k <= n_; ++k) d[k] -= from.U[k];
    if (Norm(d) > 2 * std::fabs(h)) return false;  // jumped to another curve
    SquareMatrix a;
    if (!Tangent(to.U, from.V, to.V, &a)) return false;
    if (Dot(to.V, from.V) < 0.8) return false;  // turned too sharply
    return Measure(to, a);
  }

  // The test functions at a node, from its bordered matrix.
  bool Measure(Node& node, const SquareMatrix& a) {
    node.Fold = node.V[n_];
    node.Branch = Determinant(a);
    SquareMatrix j;
    Evaluate(node.U, nullptr, nullptr, &j);
    const std::vector<std::complex<double>> e = Eigenvalues(j);
    if (e.empty()) return false;
    const double norm = std::max(j.Norm(), 1e-300);
    node.Unstable = 0;
    node.Stable = true;
    node.PairReal = 1;
    node.Frequency = 0;
    std::complex<double> sums = 1;
    for (std::size_t i = 0; i < e.size(); ++i) {
      if (e[i].real() > kZeroReal * norm) ++node.Unstable;
      if (!(e[i].real() < -kZeroReal * norm)) node.Stable = false;
      for (std::size_t k = i + 1; k < e.size(); ++k) sums *= (e[i] + e[k]) / norm;
      if (e[i].imag() > kZeroReal * norm && std::fabs(e[i].real()) / norm < node.PairReal) {
        node.PairReal = std::fabs(e[i].real()) / norm;
        node.Frequency = e[i].imag();
      }
    }
    // Real: the sums come in conjugate pairs.
    node.Hopf = sums.real();
    return true;
  }

  ContinuationPoint PointOf(const Node& node) const {
    return {POf(node.U), XOf(node.U), node.Unstable, node.Stable};
  }

  // Where test function `test` of the nodes vanishes between `from` and
  // the node a step h from it: by the Illinois method on the step.
  bool Locate(const Node& from, double h, double (*test)(const Node&), Node& at) {
    double h0 = 0, g0 = test(from), h1 = h;
    Node n1;
    if (!StepFrom(from, h1, n1)) return false;
    double g1 = test(n1);
    at = n1;
    int side = 0;
    for (int i = 0; i < 80 && std::fabs(h1 - h0) > kLocated; ++i) {
      double hm = h1 - g1 * (h1 - h0) / (g1 - g0);
      if (!(hm > std::min(h0, h1) && hm < std::max(h0, h1))) hm = 0.5 * (h0 + h1);
      // At a branch point itself the corrector's system is singular: a
      // point a little to either side will do.
      const double nudge = 1e-3 * (h1 - h0);
      if (!StepFrom(from, hm, at) && !StepFrom(from, hm += nudge, at) &&
          !StepFrom(from, hm -= 2 * nudge, at))
        return false;
      const double gm = test(at);
      if (gm == 0) return true;
      if ((gm > 0) == (g1 > 0)) {
        h1 = hm;
        g1 = gm;
        if (side == 1) g0 /= 2;
        side = 1;
      } else {
        h0 = hm;
        g0 = gm;
        if (side == -1) g1 /= 2;
        side = -1;
      }
    }
    return true;
  }

  void Special(SpecialKind kind, const Node& node, int branch) {
    SpecialPoint s{kind, POf(node.U), XOf(node.U), 0, branch};
    // Coordinates within 1e-12 of the window (the range) of 0 are 0: the
    // location cannot tell them apart.
    for (int k = 0; k < n_; ++k)
      if (std::fabs(s.X[k]) <= 1e-12 * scale_[k]) s.X[k] = 0;
    if (std::fabs(s.P) <= 1e-12 * scale_[n_]) s.P = 0;
    if (kind == SpecialKind::Hopf) s.Frequency = node.Frequency;
    if (!(s.P >= pLo_ && s.P <= pHi_) || !o_.Box.Holds(s.X.data(), n_)) return;
    for (const SpecialPoint& t : out_.Special) {
      if (t.Kind != kind || std::fabs(t.P - s.P) > 1e-7 * scale_[n_]) continue;
      if (Same(t.X, s.X, o_.Box, n_, 1e-5)) return;
    }
    out_.Special.push_back(s);
  }

  // Looks for special points between two nodes a step h apart.
  void Detect(const Node& a, const Node& b, double h, int branch) {
    Node at;
    const bool crossing = (a.Branch > 0) != (b.Branch > 0);
    if (crossing && Locate(a, h, [](const Node& n) { return n.Branch; }, at))
      Special(SpecialKind::BranchPoint, at, branch);
    if (!crossing && (a.Fold > 0) != (b.Fold > 0) &&
        Locate(a, h, [](const Node& n) { return n.Fold; }, at))
      Special(SpecialKind::Fold, at, branch);
    // The product of sums of eigenvalue pairs vanishes also where two real
    // eigenvalues are opposite (a neutral saddle): only a complex pair on
    // the imaginary axis is a Hopf point.
    if (n_ >= 2 && (a.Hopf > 0) != (b.Hopf > 0) &&
        Locate(a, h, [](const Node& n) { return n.Hopf; }, at) && at.Frequency > 0 &&
        at.PairReal <= 1e-5)
      Special(SpecialKind::Hopf, at, branch);
  }

  bool InRange(const Vec& u) const {
    const double p = POf(u);
    return p >= pLo_ && p <= pHi_ && o_.Box.Holds(XOf(u).data(), n_);
  }

  // The curve through the rest point x at p, both ways.
  bool Trace(double p, const FlowPoint& x) {
    Node seed;
    seed.U.assign(static_cast<std::size_t>(n_ + 1), 0.0);
    for (int k = 0; k < n_; ++k) seed.U[k] = x[k] / scale_[k];
    seed.U[n_] = p / scale_[n_];
    SquareMatrix a;
    if (!FirstTangent(seed.U, seed.V) || !Tangent(seed.U, seed.V, seed.V, &a) || !Measure(seed, a))
      return true;  // a seed where the curve is not regular starts none
    const int index = static_cast<int>(out_.Branches.size());
    out_.Branches.emplace_back();
    std::vector<ContinuationPoint> back;
    if (!Follow(seed, -1, index, back)) return false;
    std::vector<ContinuationPoint>& points = out_.Branches[index].Points;
    points.assign(back.rbegin(), back.rend());
    points.push_back(PointOf(seed));
    std::vector<ContinuationPoint> ahead;
    const bool done = Follow(seed, 1, index, ahead);
    out_.Branches[index].Points.insert(out_.Branches[index].Points.end(), ahead.begin(), ahead.end());
    return done;
  }

  // Steps from the seed along `way` times its tangent until the curve
  // leaves the range or the box, closes, or cannot be followed.
  bool Follow(const Node& seed, double way, int branch, std::vector<ContinuationPoint>& points) {
    Node here = seed;
    if (way < 0) {
      // Both test functions follow the tangent's orientation.
      for (double& c : here.V) c = -c;
      here.Fold = -here.Fold;
      here.Branch = -here.Branch;
    }
    double h = kFirstStep;
    for (int count = 0; count < o_.MaxPoints; ++count) {
      if (poll_ && (count & 15) == 0 && !poll_->KeepGoing()) return false;
      Node next;
      if (!StepFrom(here, h, next)) {
        h /= 2;
        if (h < kShortestStep) break;
        continue;
      }
      if (!InRange(next.U)) {
        Node edge;
        if (ClipToRange(here, h, edge)) {
          Detect(here, edge, h * edgeFraction_, branch);
          points.push_back(PointOf(edge));
        }
        break;
      }
      Detect(here, next, h, branch);
      points.push_back(PointOf(next));
      // Back at the seed: the curve is closed.
      Vec d = next.U;
      for (int k = 0; k <= n_; ++k) d[k] -= seed.U[k];
      if (count > 3 && Norm(d) < 0.5 * h) break;
      here = next;
      h = std::min(h * 1.5, kLongestStep);
    }
    if (failed_ != 0 && out_.FailedEquation == 0) out_.FailedEquation = failed_;
    return true;
  }

  // The node where the step from `here` leaves the range or the box, by
  // bisection on the step's length.
  bool ClipToRange(const Node& here, double h, Node& edge) {
    double in = 0, out = h;
    bool found = false;
    for (int i = 0; i < 50 && out - in > kLocated; ++i) {
      const double mid = 0.5 * (in + out);
      Node n;
      if (!StepFrom(here, mid, n)) break;
      if (InRange(n.U)) {
        in = mid;
        edge = n;
        found = true;
      } else {
        out = mid;
      }
    }
    edgeFraction_ = in / h;
    // A seed on the range's edge, stepping out of it, adds nothing.
    return found && in > 10 * kLocated;
  }

  ProblemFlow& flow_;
  const ContinuationOptions& o_;
  WorkPoll* poll_;
  const Progress& progress_;
  ContinuationResult& out_;
  int n_;
  double scale_[kMaxFlowSize + 1] = {};
  double pLo_ = 0, pHi_ = 0;
  double edgeFraction_ = 1;
  int failed_ = 0;
};

}  // namespace

bool ContinueRestPoints(ProblemFlow& flow, const ContinuationOptions& options, WorkPoll* poll,
                        const Progress& progress, ContinuationResult& out) {
  out = {};
  const double before = flow.Parameter(options.Param);
  const bool done = Continuation(flow, options, poll, progress, out).Run();
  flow.SetParameter(options.Param, before);
  return done;
}
