/*
 * Turns the solution store into the view's three columns and their maxima, and derives the axis
 * ends and label anchors from those maxima. The pointer-turn and zoom rules are free functions
 * that the view calls.
 */
#include "view3d/viewdata.h"

#include <algorithm>

namespace {

// Column of the store holding xk (column 1 is t).
constexpr int ColumnOf(int k) { return k + 1; }

// Needs a non-empty vector. GetData calls it only once it has at least 3 values.
double Largest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

}  // namespace

std::vector<Turn> PointerTurns(int x, int y) {
  std::vector<Turn> turns;
  // C++'s % truncates toward zero, which is the rule wanted here.
  if (x != 0) turns.push_back({static_cast<double>((-30 - x) % 360), {0, -static_cast<double>(x), 0}});
  if (y != 0) turns.push_back({static_cast<double>((-y) % 360), {0, 0, static_cast<double>(y)}});
  return turns;
}

double ZoomFor(int v) {
  if (v > 0) return v;
  if (v < 0) return 1.0 / -v;
  return 1;
}

bool ViewData::GetData(const SolutionStore& soln, int rowCount) {
  // For example, 10 solution rows give n = 9. A rowCount of 3 gives n = 2, so the function returns
  // false before anything changes.
  const int n = std::min(rowCount - 1, Capacity);
  if (n <= 2) return false;
  n_ = n;
  p_.resize(n);
  q_.resize(n);
  r_.resize(n);
  for (int i = 1; i <= n; ++i) {
    p_[i - 1] = soln(i, ColumnOf(2));
    q_[i - 1] = soln(i, ColumnOf(3));
    r_[i - 1] = soln(i, ColumnOf(1));
  }
  maxP_ = Largest(p_);
  maxQ_ = Largest(q_);
  maxR_ = Largest(r_);
  return true;
}

std::array<Vec3, 3> ViewData::AxisEnds() const {
  return {Vec3{1.1 * maxP_, 0, 0}, Vec3{0, 1.1 * maxQ_, 0}, Vec3{0, 0, 1.1 * maxR_}};
}

std::array<AxisLabel, 3> ViewData::Labels(double reach) const {
  const double s = LabelScale;
  return {AxisLabel{"X2", {reach * maxP_, 0.1, 0}, {s, s, -s}},
          AxisLabel{"X3", {0.1, reach * maxQ_, 0}, {s, s, -s}},
          AxisLabel{"X1", {0.1, 0.1, reach * maxR_}, {s, -s, -s}}};
}
