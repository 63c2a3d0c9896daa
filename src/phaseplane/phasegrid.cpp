/*
 * Samples X1' and X2' over a grid of nodes that covers the window plus one ring outside it.
 * PhaseSides saves the state's evaluation point and flags when it is built and restores them when
 * it is destroyed, so each At call in between may overwrite X[1], X[2] and DX. PhaseGrid::Sample
 * calls At node by node, stores the two sides in flat row-major arrays offset by one so that index
 * -1 is valid, and keeps each side's largest magnitude as its scale.
 */
#include "phaseplane/phasegrid.h"

#include <algorithm>

#include "solver/derivatives.h"

namespace {

// Beyond this a grid would cost more than any screen can show.
constexpr int kMaxCells = 4096;

// Infinities become kNoValue too, so a stored side is either a finite number or NaN.
double Finite(double f) { return std::isfinite(f) ? f : kNoValue; }

}  // namespace

bool PhaseWindow::Holds(double h, double v) const {
  // The slack is a billionth of each extent: in a window 0 .. 10, a point at 10 + 5e-9 still
  // counts as held.
  const double th = 1e-9 * (HorzMax - HorzMin), tv = 1e-9 * (VertMax - VertMin);
  return h >= HorzMin - th && h <= HorzMax + th && v >= VertMin - tv && v <= VertMax + tv;
}

PhaseWindow PhaseWindowOf(const ProblemState& s) {
  return {s.HorzMin, s.HorzMax, s.VertMin, s.VertMax, s.GraphRight - s.GraphLeft,
          s.GraphBottom - s.GraphTop};
}

PhaseSides::PhaseSides(Evaluator& ev, double t)
    : ev_(ev),
      s_(ev.State()),
      t_(t),
      curT_(s_.Point.T),
      yValue_(s_.Point.Y),
      zValue_(s_.Point.Z),
      curX_(s_.Point.X),
      dx_(s_.DX),
      evalFailed_(s_.EvalFailed),
      undefined_(ev.EvalUndefined),
      error_(ev.EvalError) {}

PhaseSides::~PhaseSides() {
  s_.Point.T = curT_;
  s_.Point.Y = yValue_;
  s_.Point.Z = zValue_;
  s_.Point.X = curX_;
  s_.DX = dx_;
  s_.EvalFailed = evalFailed_;
  ev_.EvalUndefined = undefined_;
  ev_.EvalError = error_;
}

std::array<double, 2> PhaseSides::At(double h, double v) {
  s_.Point.X[1] = h;
  s_.Point.X[2] = v;
  const int failed = EvalDerivatives(ev_, t_);
  // A result of 1 marks X1' as failed and 2 marks X2'; any other value takes both sides from DX.
  if (failed == 1) {
    // The derivatives stop at the first failure; the second side may still have a value.
    const double f2 = ev_.EvaluateEquation(2);
    // EvalFailed tells whether that separate evaluation of side 2 failed.
    return {kNoValue, s_.EvalFailed ? kNoValue : Finite(f2)};
  }
  return {Finite(s_.DX[1]), failed == 2 ? kNoValue : Finite(s_.DX[2])};
}

// Half the pixel count, rounded half to even and kept within 2 .. kMaxCells: 600 pixels give 300
// cells, and 3 pixels give 2.
int GridCells(int pixels) { return std::clamp(RoundHalfEven(pixels / 2.0), 2, kMaxCells); }

double PhaseGrid::H(int i) const {
  // The last node is the window's edge itself rather than HorzMin + columns_ * dh_, which rounding
  // could leave slightly off; node columns_ + 1 continues the spacing beyond it.
  if (i == columns_) return w_.HorzMax;
  return w_.HorzMin + i * dh_;
}

double PhaseGrid::V(int j) const {
  if (j == rows_) return w_.VertMax;
  return w_.VertMin + j * dv_;
}

bool PhaseGrid::Sample(PhaseSides& sides, const PhaseWindow& w, WorkPoll* poll) {
  w_ = w;
  columns_ = GridCells(w.PixelWidth);
  rows_ = GridCells(w.PixelHeight);
  dh_ = (w.HorzMax - w.HorzMin) / columns_;
  dv_ = (w.VertMax - w.VertMin) / rows_;
  // Each row has three extra nodes (index -1, the far edge and the one beyond it): columns_ = 300
  // gives a stride of 303, with node i stored at i + 1.
  stride_ = static_cast<std::size_t>(columns_) + 3;
  const std::size_t nodes = stride_ * (static_cast<std::size_t>(rows_) + 3);
  f1_.assign(nodes, kNoValue);
  f2_.assign(nodes, kNoValue);
  scale_ = {0, 0};
  for (int j = -1; j <= rows_ + 1; ++j) {
    if (poll && !poll->KeepGoing()) return false;
    const double v = V(j);
    double* row1 = &f1_[static_cast<std::size_t>(j + 1) * stride_];
    double* row2 = &f2_[static_cast<std::size_t>(j + 1) * stride_];
    for (int i = -1; i <= columns_ + 1; ++i) {
      const std::array<double, 2> f = sides.At(H(i), v);
      row1[i + 1] = f[0];
      row2[i + 1] = f[1];
      // NaN compares false, so a side without a value leaves the scale alone.
      scale_[0] = std::max(scale_[0], std::fabs(f[0]));
      scale_[1] = std::max(scale_[1], std::fabs(f[1]));
    }
    // A slow formula cut short by a stop has no value worth keeping.
    if (poll && poll->Stopped()) return false;
  }
  return true;
}
