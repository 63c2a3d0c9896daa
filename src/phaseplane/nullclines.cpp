#include "phaseplane/nullclines.h"

#include <algorithm>
#include <cmath>

namespace {

// Halving steps that tell a steep zero from a pole.
constexpr int kBisections = 30;

struct Node {
  double h, v, f;
};

// The crossing of the zero level on the edge from a to b (their classes
// differ), or nothing when the sign change is a pole's.
class EdgeCrossing {
 public:
  EdgeCrossing(PhaseSides& sides, int k) : sides_(sides), k_(k) {}

  bool Find(const Node& a, const Node& b, WorldPoint& p) {
    const double t = a.f / (a.f - b.f);
    p = {a.h + t * (b.h - a.h), a.v + t * (b.v - a.v)};
    // A crossing at a node is that node's own value, which is 0.
    if (!(t > 0 && t < 1)) return true;
    const double bound = std::min(std::fabs(a.f), std::fabs(b.f));
    const double fp = sides_.Side(k_, p.h, p.v);
    if (fp == 0 || std::fabs(fp) < bound) return true;
    return Bisect(a, b, bound, p);
  }

 private:
  // Halves the edge around the sign change; a zero's value shrinks there,
  // a pole's grows.
  bool Bisect(Node a, Node b, double bound, WorldPoint& p) {
    for (int n = 0; n < kBisections; ++n) {
      const Node m{(a.h + b.h) / 2, (a.v + b.v) / 2, 0};
      const double fm = sides_.Side(k_, m.h, m.v);
      if (!HasValue(fm)) return false;
      if (fm == 0) {
        p = {m.h, m.v};
        return true;
      }
      if ((fm > 0) == (a.f > 0)) a = {m.h, m.v, fm};
      else b = {m.h, m.v, fm};
    }
    const Node& nearer = std::fabs(a.f) < std::fabs(b.f) ? a : b;
    p = {nearer.h, nearer.v};
    return std::fabs(nearer.f) < bound;
  }

  PhaseSides& sides_;
  int k_;
};

// The bilinear interpolant's value at its saddle point (the asymptotic
// decider), or the corners' mean when the interpolant has none.
double SaddleValue(double f00, double f10, double f11, double f01) {
  const double den = f00 + f11 - f10 - f01;
  if (den == 0) return (f00 + f10 + f11 + f01) / 4;
  return (f00 * f11 - f10 * f01) / den;
}

// One cell of the grid: corners counter-clockwise from the bottom left,
// edge e from corner e to corner e + 1.
class Cell {
 public:
  Cell(const PhaseGrid& grid, int k, int i, int j) {
    const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
    for (int c = 0; c < 4; ++c)
      corner_[c] = {grid.H(i + di[c]), grid.V(j + dj[c]), grid.F(k, i + di[c], j + dj[c])};
  }

  bool Valued() const {
    return std::all_of(corner_, corner_ + 4, [](const Node& n) { return HasValue(n.f); });
  }
  bool Positive(int c) const { return corner_[c % 4].f > 0; }
  bool Crossed(int e) const { return Positive(e) != Positive(e + 1); }
  const Node& Corner(int c) const { return corner_[c % 4]; }
  // Whether the corners alternate in sign all the way round.
  bool Saddle() const { return Crossed(0) && Crossed(1) && Crossed(2) && Crossed(3); }
  double Centre() const {
    return SaddleValue(corner_[0].f, corner_[1].f, corner_[2].f, corner_[3].f);
  }

 private:
  Node corner_[4];
};

void AddPiece(EdgeCrossing& crossing, const Cell& cell, int e1, int e2,
              std::vector<WorldSegment>& out) {
  WorldPoint a, b;
  if (crossing.Find(cell.Corner(e1), cell.Corner(e1 + 1), a) &&
      crossing.Find(cell.Corner(e2), cell.Corner(e2 + 1), b))
    out.push_back({a, b});
}

void TraceCell(EdgeCrossing& crossing, const Cell& cell, std::vector<WorldSegment>& out) {
  if (cell.Saddle()) {
    // Cut off each corner whose sign differs from the saddle point's: the
    // piece joins the two edges that meet at that corner.
    const bool centrePositive = cell.Centre() > 0;
    for (int c = 0; c < 4; ++c)
      if (cell.Positive(c) != centrePositive) AddPiece(crossing, cell, (c + 3) % 4, c, out);
    return;
  }
  int edges[2], n = 0;
  for (int e = 0; e < 4 && n < 2; ++e)
    if (cell.Crossed(e)) edges[n++] = e;
  if (n == 2) AddPiece(crossing, cell, edges[0], edges[1], out);
}

}  // namespace

void TraceNullcline(const PhaseGrid& grid, PhaseSides& sides, int k, WorkPoll* poll,
                    std::vector<WorldSegment>& out) {
  EdgeCrossing crossing(sides, k);
  for (int j = -1; j <= grid.Rows(); ++j) {
    if (poll && !poll->KeepGoing()) return;
    for (int i = -1; i <= grid.Columns(); ++i) {
      // Most cells lie wholly on one side; they are passed over cheaply.
      const int positive = (grid.F(k, i, j) > 0) + (grid.F(k, i + 1, j) > 0) +
                           (grid.F(k, i + 1, j + 1) > 0) + (grid.F(k, i, j + 1) > 0);
      if (positive == 0 || positive == 4) continue;
      const Cell cell(grid, k, i, j);
      if (cell.Valued()) TraceCell(crossing, cell, out);
    }
  }
}
