#pragma once
// The two right-hand sides of an autonomous pair over the (x1, x2) plane,
// sampled on a grid of about two pixels of the graph, which the nullclines
// are traced on and the rest points are looked for from.
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "base/problemstate.h"
#include "base/workpoll.h"
#include "formula/evaluator.h"

// The plotting window and how many pixels it spans on the graph.
struct PhaseWindow {
  double HorzMin = 0, HorzMax = 0, VertMin = 0, VertMax = 0;
  int PixelWidth = 0, PixelHeight = 0;

  double PixelH() const { return (HorzMax - HorzMin) / PixelWidth; }
  double PixelV() const { return (VertMax - VertMin) / PixelHeight; }
  // Inside or on the edge, give or take the rounding of a computed point.
  bool Holds(double h, double v) const;
};

// The state's window over its graph rectangle.
PhaseWindow PhaseWindowOf(const ProblemState& s);

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
inline bool HasValue(double f) { return !std::isnan(f); }

// X1' and X2' at a point (x1, x2) = (h, v), at a fixed t, through the
// evaluator's derivatives. A side that fails or is not finite is kNoValue;
// one side failing does not stop the other. While it lives it borrows the
// evaluation point of the state and gives it back afterwards.
class PhaseSides {
 public:
  PhaseSides(Evaluator& ev, double t);
  PhaseSides(const PhaseSides&) = delete;
  PhaseSides& operator=(const PhaseSides&) = delete;
  ~PhaseSides();

  std::array<double, 2> At(double h, double v);
  // One side (k = 1, 2) alone.
  double Side(int k, double h, double v) { return At(h, v)[k - 1]; }

 private:
  Evaluator& ev_;
  ProblemState& s_;
  double t_;
  // The state's evaluation point as it was.
  double curT_, yValue_, zValue_;
  Vec5 curX_, dx_;
  bool evalFailed_, undefined_, error_;
};

// Both sides at every node of a grid over the window with cells of about
// two pixels, plus one ring of nodes outside it, so that a nullcline or a
// rest point on the window's edge is seen from both sides.
class PhaseGrid {
 public:
  // Cells across and up inside the window.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Node coordinates for i = -1 .. Columns() + 1, j = -1 .. Rows() + 1;
  // the window's edges are nodes 0 and Columns() (Rows()) exactly.
  double H(int i) const;
  double V(int j) const;
  // Side k (1, 2) at node (i, j); kNoValue where it has none.
  double F(int k, int i, int j) const {
    return (k == 1 ? f1_ : f2_)[static_cast<std::size_t>(j + 1) * stride_ + (i + 1)];
  }
  // The largest magnitude of side k over the nodes: the scale its
  // residuals are measured against.
  double Scale(int k) const { return scale_[k - 1]; }
  const PhaseWindow& Window() const { return w_; }

  // Samples both sides; false when the poll stopped the work.
  bool Sample(PhaseSides& sides, const PhaseWindow& w, WorkPoll* poll);

 private:
  PhaseWindow w_;
  int columns_ = 0, rows_ = 0;
  std::size_t stride_ = 0;
  double dh_ = 0, dv_ = 0;
  std::vector<double> f1_, f2_;
  std::array<double, 2> scale_{};
};

// Cells of about two pixels: the number of cells over `pixels`.
int GridCells(int pixels);
