#include "basins/basins.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "formula/evaluator.h"
#include "formula/mathrules.h"
#include "phaseplane/phaseplane.h"
#include "solver/adaptive.h"
#include "solver/derivatives.h"
#include "solver/integrator.h"
#include "solver/rk4scheme.h"

namespace {

// The formulas and what they read, with the method and domain, for an
// evaluator of another thread. The compiled formulas are shared: they
// never change.
ProblemState RunCopy(const ProblemState& s) {
  ProblemState c;
  c.ProblemMode = s.ProblemMode;
  c.EquationCount = s.EquationCount;
  c.EqnText = s.EqnText;
  c.ParamVals = s.ParamVals;
  c.Point = s.Point;
  c.TStart = s.TStart;
  c.TEnd = s.TEnd;
  c.StepSize = s.StepSize;
  c.TRes = s.TRes;
  c.Method = s.Method;
  c.RelTol = s.RelTol;
  c.AbsTol = s.AbsTol;
  c.YText = s.YText;
  c.ZText1 = s.ZText1;
  c.ZText2 = s.ZText2;
  c.ZPeriod = s.ZPeriod;
  c.ZSwitch = s.ZSwitch;
  c.HorzVar = s.HorzVar;
  c.VertVar = s.VertVar;
  c.HorzMin = s.HorzMin;
  c.HorzMax = s.HorzMax;
  c.VertMin = s.VertMin;
  c.VertMax = s.VertMax;
  return c;
}

// The scheme's arithmetic on doubles, as the integrator does it, so that a
// step without machine code gives the bits a run gives.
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

IntegrationMethod MethodOf(const ProblemState& s) {
  if (s.Method < 0 || s.Method >= kMethodCount) return IntegrationMethod::Rk4;
  return static_cast<IntegrationMethod>(s.Method);
}

// The centre of part k of n of [lo, hi], k from 0: the middle plus an exact
// signed multiple of the half-width, so mirrored parts of a symmetric range
// are exact negatives.
double Centre(double lo, double hi, int k, int n) {
  const double mid = lo == -hi ? 0.0 : lo + (hi - lo) / 2;
  return mid + (static_cast<double>(2 * k + 1 - n) / (2.0 * n)) * (hi - lo);
}

double Edge(double lo, double hi, int k, int n) {
  if (k <= 0) return lo;
  if (k >= n) return hi;
  const double mid = lo == -hi ? 0.0 : lo + (hi - lo) / 2;
  return mid + (static_cast<double>(2 * k - n) / (2.0 * n)) * (hi - lo);
}

int CellsOver(int pixels, int block) {
  block = std::max(block, 1);
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(pixels) / block)));
}

}  // namespace

double BasinGrid::H(int i) const { return Centre(Window.HorzMin, Window.HorzMax, i, Columns); }
double BasinGrid::V(int j) const { return Centre(Window.VertMin, Window.VertMax, j, Rows); }
double BasinGrid::EdgeH(int i) const { return Edge(Window.HorzMin, Window.HorzMax, i, Columns); }
double BasinGrid::EdgeV(int j) const { return Edge(Window.VertMin, Window.VertMax, j, Rows); }

BasinGrid BasinGridFor(const PhaseWindow& w, int block) {
  BasinGrid g;
  g.Window = w;
  g.Columns = CellsOver(w.PixelWidth, block);
  g.Rows = CellsOver(w.PixelHeight, block);
  return g;
}

std::string BasinClassName(const BasinClass& c, const PhaseWindow& w) {
  switch (c.Kind) {
    case BasinKind::PeriodicOrbit: return "periodic orbit";
    case BasinKind::LeavesWindow: return "leaves the window";
    case BasinKind::Undecided: return "undecided";
    case BasinKind::RestPoint: break;
  }
  const Equilibrium shown = ShownRestPoint(c.Point, w);
  char text[80];
  // +0.0 turns a -0 into 0: "(-0, 0)" would read as a different point.
  std::snprintf(text, sizeof text, "(%.4g, %.4g)", shown.X1 + 0.0, shown.X2 + 0.0);
  return text;
}

std::vector<int> BasinMap::Counts() const {
  std::vector<int> counts(Classes.size(), 0);
  for (const std::int16_t c : Cells)
    if (c >= 0 && static_cast<std::size_t>(c) < counts.size()) ++counts[static_cast<std::size_t>(c)];
  return counts;
}

struct BasinRunner::Impl {
  struct Target {
    double H, V, Radius;
    bool Stable;
  };
  struct Sample {
    double H, V;
  };

  Impl(ProblemState& state, const BasinMap& map, WorkPoll* poll)
      : s(state), ev(state), rhs(ev), poll(poll), w(map.Grid.Window) {
    rhs.Prepare();
    method = MethodOf(s);
    t0 = s.TStart;
    h = s.StepSize;
    steps = std::clamp(StepCountFor(s.TStart, s.TEnd, h), 0, kMaxBasinSteps);
    width = w.HorzMax - w.HorzMin;
    height = w.VertMax - w.VertMin;
    const int n = map.RestPoints();
    for (int k = 0; k < n; ++k) {
      const Equilibrium& e = map.Classes[static_cast<std::size_t>(k)].Point;
      double r = kCaptureFraction;
      // Two rest points close together each keep a box of their own.
      for (int m = 0; m < n; ++m) {
        if (m == k) continue;
        const Equilibrium& o = map.Classes[static_cast<std::size_t>(m)].Point;
        r = std::min(r, Scaled(e.X1 - o.X1, e.X2 - o.X2) / 2);
      }
      targets.push_back({e.X1, e.X2, r,
                         e.Type == RestPointType::StableNode || e.Type == RestPointType::StableFocus});
    }
    periodic = map.PeriodicClass();
    leaves = map.LeavesClass();
    undecided = map.UndecidedClass();
  }

  // The larger of the two distances in window extents.
  double Scaled(double dh, double dv) const {
    return std::max(std::fabs(dh) / width, std::fabs(dv) / height);
  }
  // How far (x1, x2) lies from the chord a-b, in window extents.
  double ChordDistance(const Sample& a, const Sample& b, double x1, double x2) const {
    const double ah = a.H / width, av = a.V / height, bh = b.H / width, bv = b.V / height;
    const double ph = x1 / width, pv = x2 / height;
    const double dh = bh - ah, dv = bv - av, len = dh * dh + dv * dv;
    const double u = len > 0 ? std::clamp(((ph - ah) * dh + (pv - av) * dv) / len, 0.0, 1.0) : 0.0;
    return std::hypot(ah + u * dh - ph, av + u * dv - pv);
  }
  // The rest point whose box holds (x1, x2) (only stable ones when asked), or -1.
  int Near(double x1, double x2, bool stableOnly) const {
    for (std::size_t k = 0; k < targets.size(); ++k) {
      const Target& t = targets[k];
      if ((!stableOnly || t.Stable) && Scaled(x1 - t.H, x2 - t.V) <= t.Radius)
        return static_cast<int>(k);
    }
    return -1;
  }
  bool Far(double x1, double x2) const {
    return x1 < w.HorzMin - kFarFraction * width || x1 > w.HorzMax + kFarFraction * width ||
           x2 < w.VertMin - kFarFraction * height || x2 > w.VertMax + kFarFraction * height;
  }
  bool Inside(double x1, double x2) const {
    return x1 >= w.HorzMin && x1 <= w.HorzMax && x2 >= w.VertMin && x2 <= w.VertMax;
  }

  // What the point after a step says: a class, or -2 to go on. Keeps the
  // samples of the second half.
  int Look(int step, double x1, double x2) {
    if (std::isnan(x1) || std::isnan(x2)) return undecided;
    if (Far(x1, x2)) return leaves;
    if (const int k = Near(x1, x2, true); k >= 0) return k;
    if (step >= steps / 2 && (step - steps / 2) % stride == 0) samples.push_back({x1, x2});
    return -2;
  }

  // The class of a solution that ran the whole domain and ended at (x1, x2).
  int AtEnd(double x1, double x2) const {
    if (const int k = Near(x1, x2, false); k >= 0) return k;
    if (!Inside(x1, x2)) return leaves;
    // Back near the end, after having gone well away from it: the samples
    // lie a step apart, so the nearness is to the chord between two.
    bool away = false;
    for (std::size_t k = samples.size(); k-- > 1;) {
      const Sample& a = samples[k];
      if (Scaled(a.H - x1, a.V - x2) > 4 * kReturnFraction) away = true;
      if (away && ChordDistance(samples[k - 1], a, x1, x2) <= kReturnFraction) return periodic;
    }
    return undecided;
  }

  int Classify(double x1, double x2) {
    samples.clear();
    // At most about 4096 samples of the second half.
    stride = std::max(1, (steps - steps / 2) / 4096);
    if (const int first = Look(0, x1, x2); first != -2) return first;
    if (method != IntegrationMethod::Rk4) return Adaptive(x1, x2);
    Rk4Code* code = rhs.Rk4();
    const bool whole = code != nullptr && code->WholeSteps();
    double row[6] = {t0, x1, x2, 0, 0, 0}, next[6] = {0, 0, 0, 0, 0, 0};
    const double hHalf = h * 0.5;
    for (int step = 1; step <= steps; ++step) {
      if ((step & 255) == 0 && poll && poll->Stopped()) return kCellPending;
      if (whole) {
        code->Step(row, next, h);
      } else if (!GeneralStep(row, next)) {
        return undecided;
      }
      // t as the integrator moves it: (t + h / 2) + h / 2.
      next[0] = (row[0] + hHalf) + hHalf;
      // The runs stop where a step jumps by 100 or more: such a solution
      // is on its way out.
      if (!(std::fabs(next[1] - row[1]) < kJumpLimit && std::fabs(next[2] - row[2]) < kJumpLimit))
        return std::isnan(next[1]) || std::isnan(next[2]) ? undecided : leaves;
      std::copy(next, next + 6, row);
      if (const int c = Look(step, row[1], row[2]); c != -2) return c;
    }
    return AtEnd(row[1], row[2]);
  }

  // The classical step through the right-hand sides, in the scheme's order.
  bool GeneralStep(const double* row, double* next) {
    DoubleOps o;
    const double hHalf = h * 0.5;
    double t = row[0];
    double inc[4][6] = {};
    Vec5 xs{}, x{}, dx{}, stage{};
    for (int k = 1; k <= 5; ++k) xs[k] = row[k];
    x = xs;
    for (int st = 0; st < rk4::kStages; ++st) {
      if (rhs.Derivatives(t, x, dx) != 0) return false;
      const StageKind kind = rk4::kKinds[st];
      for (int k = 1; k <= 5; ++k) {
        rk4::Increment(o, inc[st][k], dx[k], h, k <= 2);
        double part = 0;
        if (kind != StageKind::Last) rk4::StagePoint(o, kind, stage[k], part, xs[k], inc[st][k]);
      }
      if (kind == StageKind::Last) break;
      x = stage;
      if (rk4::TimeMovesAfter(st)) o.Add(t, hHalf);
    }
    for (int k = 1; k <= 5; ++k) {
      double v = 0, part = 0;
      rk4::NewCoordinate(o, v, part, inc[0][k], inc[1][k], inc[2][k], inc[3][k], xs[k]);
      next[k] = v;
    }
    return true;
  }

  // The adaptive methods, looked at on the fixed step's grid of t.
  int Adaptive(double x1, double x2) {
    AdaptiveFlow flow(rhs, 2, method, s.RelTol, s.AbsTol, poll);
    Vec5 x{};
    x[1] = x1;
    x[2] = x2;
    const double tEnd = t0 + steps * h;
    using Outcome = AdaptiveFlow::Outcome;
    if (flow.Start(t0, x, tEnd) != Outcome::Reached) return undecided;
    for (int step = 1; step <= steps; ++step) {
      const double t = step == steps ? tEnd : t0 + step * h;
      const Outcome outcome = flow.To(t, x);
      if (outcome == Outcome::Stopped) return kCellPending;
      if (outcome != Outcome::Reached) return undecided;
      if (const int c = Look(step, x[1], x[2]); c != -2) return c;
    }
    return AtEnd(x[1], x[2]);
  }

  ProblemState& s;
  Evaluator ev;
  RunDerivatives rhs;
  WorkPoll* poll;
  PhaseWindow w;
  IntegrationMethod method = IntegrationMethod::Rk4;
  double t0 = 0, h = 0, width = 1, height = 1;
  int steps = 0, stride = 1;
  std::vector<Target> targets;
  std::vector<Sample> samples;
  int periodic = 0, leaves = 0, undecided = 0;
};

BasinRunner::BasinRunner(ProblemState& state, const BasinMap& map, WorkPoll* poll)
    : impl_(std::make_unique<Impl>(state, map, poll)) {}
BasinRunner::~BasinRunner() = default;

int BasinRunner::Classify(double x1, double x2) { return impl_->Classify(x1, x2); }

BasinsEnd ComputeBasins(ProblemState& problem, const BasinOptions& o, WorkPoll* poll,
                        const BasinFill& fill, BasinMap& out) {
  out = {};
  const PhaseWindow window = PhaseWindowOf(problem);
  out.Grid = BasinGridFor(window, o.Block);
  {
    // The rest points at the start of the runs; the formulas are compiled
    // here, once, for every thread to share.
    const EvalPoint point = problem.Point;
    Evaluator ev(problem);
    PhasePlane plane;
    const bool done =
        AnalysePhasePlane(ev, problem.TStart, window, kEquilibriumParts, poll, plane);
    problem.Point = point;
    if (!done) return BasinsEnd::Stopped;
    if (plane.Unparsed != 0) return BasinsEnd::Unparsed;
    for (const Equilibrium& e : plane.RestPoints) out.Classes.push_back({BasinKind::RestPoint, e});
  }
  for (const BasinKind k : {BasinKind::PeriodicOrbit, BasinKind::LeavesWindow, BasinKind::Undecided})
    out.Classes.push_back({k, {}});
  const int cells = out.Grid.Cells();
  out.Cells.assign(static_cast<std::size_t>(cells), kCellPending);
  if (!(problem.StepSize != 0 && std::isfinite(problem.StepSize)) ||
      StepCountFor(problem.TStart, problem.TEnd, problem.StepSize) <= 0)
    return BasinsEnd::NoSteps;

  // Each worker takes a few cells at a time, row after row from the top,
  // so the picture fills in from the top down.
  constexpr int kChunk = 8;
  std::vector<std::atomic<std::int16_t>> slots(static_cast<std::size_t>(cells));
  for (auto& slot : slots) slot.store(kCellPending, std::memory_order_relaxed);
  const auto cellAt = [&out](int order) {
    const BasinGrid& g = out.Grid;
    const int row = g.Rows - 1 - order / g.Columns;
    return g.Index(order % g.Columns, row);
  };
  int threads = o.Threads > 0 ? o.Threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, std::max(1, (cells + kChunk - 1) / kChunk));
  std::atomic<int> next{0}, done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable finished;
  // Copied here, on the calling thread: its events may touch the problem
  // while the workers start.
  const ProblemState base = RunCopy(problem);
  const auto work = [&]() {
    ProblemState state = RunCopy(base);
    FlagPoll flag(stop);
    const ScopedWorkPoll scope(&flag);
    BasinRunner runner(state, out, &flag);
    for (int first; !flag.Stopped() && (first = next.fetch_add(kChunk)) < cells;) {
      const int last = std::min(first + kChunk, cells);
      int finishedHere = 0;
      for (int order = first; order < last; ++order) {
        const int index = cellAt(order);
        const int c = runner.Classify(out.Grid.H(index % out.Grid.Columns),
                                      out.Grid.V(index / out.Grid.Columns));
        if (c == kCellPending) break;
        slots[static_cast<std::size_t>(index)].store(static_cast<std::int16_t>(c),
                                                     std::memory_order_release);
        ++finishedHere;
      }
      if (done.fetch_add(finishedHere) + finishedHere == cells) {
        const std::lock_guard<std::mutex> lock(mutex);
        finished.notify_all();
      }
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(work);

  // The cells that came in since the last look, into the map and to fill.
  std::vector<int> fresh;
  int seen = 0;
  const auto collect = [&]() {
    fresh.clear();
    for (int k = 0; k < cells; ++k) {
      std::int16_t& cell = out.Cells[static_cast<std::size_t>(k)];
      if (cell != kCellPending) continue;
      const std::int16_t c = slots[static_cast<std::size_t>(k)].load(std::memory_order_acquire);
      if (c == kCellPending) continue;
      cell = c;
      fresh.push_back(k);
    }
    seen += static_cast<int>(fresh.size());
    if (fill && !fresh.empty()) fill(out, fresh, static_cast<double>(seen) / cells);
  };
  bool keepGoing = true;
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (done.load() < cells) {
      finished.wait_for(lock, std::chrono::milliseconds(10));
      lock.unlock();
      collect();
      if (poll && keepGoing && !poll->KeepGoing()) {
        keepGoing = false;
        stop = true;
      }
      lock.lock();
      if (!keepGoing) break;
    }
  }
  for (std::thread& t : pool) t.join();
  collect();
  return keepGoing ? BasinsEnd::Done : BasinsEnd::Stopped;
}
