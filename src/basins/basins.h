#pragma once
// Basins of attraction of an autonomous pair: the window cut into square
// cells of a few pixels, a solution from the centre of every cell with the
// problem's method, step and domain, and each start classed by where its
// solution ends: at one of the rest points the equilibria finder lists
// (each a class of its own), on a periodic orbit, outside the window, or
// undecided when none of these shows within the domain. The starts are
// independent: they run on all cores, each cell into its own slot, so the
// map does not depend on the number of threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/problemstate.h"
#include "base/workpoll.h"
#include "phaseplane/equilibria.h"
#include "phaseplane/phasegrid.h"

// The cells over a window. Columns go left to right, rows bottom to top.
// Centres are placed symmetrically about the window's middle, so that a
// window symmetric about 0 gives centres that are exact negatives of each
// other: cell (i, j) and cell (Columns-1-i, Rows-1-j) start at (x, y) and
// (-x, -y) to the bit.
struct BasinGrid {
  PhaseWindow Window;
  int Columns = 0, Rows = 0;

  // The centre of column i and of row j.
  double H(int i) const;
  double V(int j) const;
  // The edges: column i lies between EdgeH(i) and EdgeH(i + 1); the
  // outer edges are the window's own.
  double EdgeH(int i) const;
  double EdgeV(int j) const;
  int Cells() const { return Columns * Rows; }
  int Index(int i, int j) const { return j * Columns + i; }
};

// Cells of about `block` pixels (at least 1) over the window's pixels.
BasinGrid BasinGridFor(const PhaseWindow& w, int block);

enum class BasinKind { RestPoint, PeriodicOrbit, LeavesWindow, Undecided };

struct BasinClass {
  BasinKind Kind = BasinKind::Undecided;
  Equilibrium Point;  // for a rest point: as the equilibria finder lists it
};

// "(1, 0)" for a rest point (coordinates to four significant digits, a
// rounding-sized one as 0), "periodic orbit", "leaves the window",
// "undecided".
std::string BasinClassName(const BasinClass& c, const PhaseWindow& w);

inline constexpr std::int16_t kCellPending = -1;

struct BasinMap {
  BasinGrid Grid;
  // The rest points in the finder's order, then the periodic orbit, the
  // leaving and the undecided class.
  std::vector<BasinClass> Classes;
  // The class of every cell by Grid.Index, or kCellPending while it is
  // not computed (a cancelled map keeps those).
  std::vector<std::int16_t> Cells;

  int RestPoints() const { return static_cast<int>(Classes.size()) - 3; }
  int PeriodicClass() const { return RestPoints(); }
  int LeavesClass() const { return RestPoints() + 1; }
  int UndecidedClass() const { return RestPoints() + 2; }
  int At(int i, int j) const { return Cells[static_cast<std::size_t>(Grid.Index(i, j))]; }
  // How many cells each class holds (pending ones not counted).
  std::vector<int> Counts() const;
};

struct BasinOptions {
  int Block = 4;    // the cells' side in pixels
  int Threads = 0;  // 0: one for each core
};

// How near a solution must come to a rest point to count as ending there,
// as a fraction of the window's extent on each axis (less where two rest
// points lie closer than twice this). A stable node or focus catches a
// solution as soon as it comes this near; any other rest point only when
// the solution is still there at the end of the domain.
inline constexpr double kCaptureFraction = 0.01;
// A solution beyond the window by this many window extents has left it for
// good: its run stops there.
inline constexpr double kFarFraction = 1.0;
// A solution that ends within this fraction of the window of where it was
// at some time in the second half of the domain (the chord between two
// steps), having been four times as far in between, runs on a periodic
// orbit.
inline constexpr double kReturnFraction = 0.005;

// A start runs at most this many steps, whatever the domain.
inline constexpr int kMaxBasinSteps = 100000000;

// Called on the calling thread as cells come in: the map so far, the cells
// that came in since the last call (by Grid.Index), the fraction done.
using BasinFill =
    std::function<void(const BasinMap& map, const std::vector<int>& cells, double fraction)>;

enum class BasinsEnd {
  Done,
  Stopped,     // the poll stopped the work: the map holds what was done
  Unparsed,    // X1' or X2' does not parse: nothing was computed
  NoSteps,     // the domain holds no step (StepSize 0, or TEnd = TStart)
};

// The basins over the state's window (x1 across, x2 up, mode '2': the
// caller checks) at its graph's pixel size. The rest points are those the
// equilibria finder lists at t = TStart; every solution starts at TStart
// and runs the problem's method with its step (and tolerances) to TEnd.
// The problem's formulas, parameters and Y and Z are copied for each
// thread; `problem` itself is given back as it was. The poll is asked on
// the calling thread about every 10 ms, where `fill` is called too.
BasinsEnd ComputeBasins(ProblemState& problem, const BasinOptions& options, WorkPoll* poll,
                        const BasinFill& fill, BasinMap& out);

// One start's class, on the calling thread, for a map whose classes are
// set (ComputeBasins's threads each run one of these).
class BasinRunner {
 public:
  // `state` is the thread's own copy of the problem; its evaluation point
  // is used freely.
  BasinRunner(ProblemState& state, const BasinMap& map, WorkPoll* poll);
  ~BasinRunner();
  BasinRunner(const BasinRunner&) = delete;
  BasinRunner& operator=(const BasinRunner&) = delete;

  // The class index of the start (x1, x2), or kCellPending when the poll
  // stopped the work.
  int Classify(double x1, double x2);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
