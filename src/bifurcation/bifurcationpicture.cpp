/*
 * Draws a bifurcation diagram on a canvas. FrameOf first fixes a pixel frame inside fixed margins
 * and the world ranges it shows: the parameter from From and To, and the variable from every
 * drawable value plus a margin. Orbit maxima become small squares. Rest-point branches are clipped
 * to that world and drawn solid or dashed by stability. Special points get coloured squares with a
 * letter. The frame, ticks, axis names and title come last, so they lie over the data. Every
 * position passes through DiagramFrame::ToPixel.
 */
#include "bifurcation/bifurcationpicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int kLeftMargin = 80, kRightMargin = 24, kTopMargin = 36, kBottomMargin = 56;
constexpr int kTick = 6;
constexpr int kMarkRadius = 5;
// Pixels between the frame and the range's ends.
constexpr int kInset = 4;

// p counts from 1, so parameter 1 is named "a" and 2 is "b".
std::string ParamName(int p) { return std::string(1, static_cast<char>('a' + p - 1)); }
std::string VarName(int k) { return "x" + std::to_string(k); }

// Every value of the variable there is to draw within the parameter range.
void Extent(const BifurcationDiagram& d, double& lo, double& hi) {
  lo = std::numeric_limits<double>::infinity();
  hi = -lo;
  const double pLo = std::min(d.From, d.To), pHi = std::max(d.From, d.To);
  const auto take = [&](double p, double v) {
    if (!std::isfinite(v) || p < pLo || p > pHi) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  if (d.HasBranches)
    for (const RestBranch& b : d.Branches.Branches)
      for (const ContinuationPoint& pt : b.Points) take(pt.P, pt.X[d.Var - 1]);
  if (d.HasOrbits)
    for (const OrbitColumn& col : d.Orbits)
      for (double m : col.Maxima) take(col.P, m);
}

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double NiceStep(double span, int count) {
  // Example: span 7 with count 8 gives raw 0.875 and unit 0.1; 0.1, 0.2 and 0.5 all fall short, so
  // the step is 1.
  const double raw = span / count;
  const double unit = std::pow(10.0, std::floor(std::log10(raw)));
  for (double f : {1.0, 2.0, 5.0})
    if (f * unit >= raw) return f * unit;
  return 10 * unit;
}

std::string Number(double x, double step) {
  // Sums like p += pStep leave rounding residue near zero, such as 1e-17; anything under a
  // billionth of the step prints as 0.
  if (std::fabs(x) < step * 1e-9) x = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

// Cuts the segment a-b to the frame's world (Liang-Barsky); false when
// nothing of it is inside.
bool Clip(const DiagramFrame& f, double& p0, double& v0, double& p1, double& v1) {
  // Parametric clipping: each of the four sides raises t0 where the segment enters and lowers t1
  // where it leaves. A segment parallel to a side and outside it (r == 0, q < 0) is rejected.
  // Example: p0 = -1, p1 = 1 with PLo = 0 gives t = 0.5, so p0 becomes 0.
  double t0 = 0, t1 = 1;
  const double dp = p1 - p0, dv = v1 - v0;
  const double q[4] = {p0 - f.PLo, f.PHi - p0, v0 - f.VLo, f.VHi - v0};
  const double r[4] = {-dp, dp, -dv, dv};
  for (int i = 0; i < 4; ++i) {
    if (r[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / r[i];
    if (r[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The start is kept because p0 and v0 are overwritten before the far end is computed from them.
  const double a = p0, b = v0;
  p0 = a + t0 * dp;
  v0 = b + t0 * dv;
  p1 = a + t1 * dp;
  v1 = b + t1 * dv;
  return true;
}

// Draws a polyline in pixels as dashes whose pattern runs on from segment
// to segment.
class Dasher {
 public:
  // phase_ is the position within one on-plus-off period and carries over between Segment calls,
  // so dashes run on across a polyline's joints. A zero-length segment skips the loop, which
  // avoids dividing by length.
  explicit Dasher(Canvas& c) : c_(c) {}
  void Restart() { phase_ = 0; }
  void Segment(double x0, double y0, double x1, double y1) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    double at = 0;
    while (at < length) {
      const double period = kDashOn + kDashOff;
      const bool on = phase_ < kDashOn;
      const double left = on ? kDashOn - phase_ : period - phase_;
      // Each pass reaches the end of the current dash or gap, or the end of the segment, whichever
      // comes first.
      const double step = std::min(left, length - at);
      if (on) {
        const double a = at / length, b = (at + step) / length;
        c_.MoveTo(Round(x0 + a * (x1 - x0)), Round(y0 + a * (y1 - y0)));
        c_.LineTo(Round(x0 + b * (x1 - x0)), Round(y0 + b * (y1 - y0)));
      }
      at += step;
      phase_ = std::fmod(phase_ + step, period);
    }
  }

 private:
  static int Round(double x) { return static_cast<int>(std::lround(x)); }
  Canvas& c_;
  double phase_ = 0;
};

void DrawFrame(Canvas& c, const DiagramFrame& f, const BifurcationDiagram& d, int width,
               int height) {
  c.SetPenStyle(PenStyle::Solid);
  c.SetPenWidth(1);
  c.SetPenColor(kBlack);
  c.SetBrushClear();
  c.Rectangle(f.Left, f.Top, f.Right, f.Bottom);
  c.SetFontColor(kBlack);
  c.SetFontSize(9);
  c.SetFontEscapement(0);
  c.SetBrushColor(kWhite);
  const double pStep = NiceStep(f.PHi - f.PLo, 8), vStep = NiceStep(f.VHi - f.VLo, 6);
  // Ticks start at the first multiple of the step at or above PLo; the 1e-9 slack keeps a tick at
  // an end that is a multiple only up to rounding.
  for (double p = std::ceil(f.PLo / pStep - 1e-9) * pStep; p <= f.PHi + pStep * 1e-9; p += pStep) {
    const int x = f.ToPixel(p, f.VLo).x;
    c.MoveTo(x, f.Bottom);
    c.LineTo(x, f.Bottom + kTick);
    const std::string text = Number(p, pStep);
    c.TextOut(x - c.TextWidth(text) / 2, f.Bottom + kTick + 2, text);
  }
  for (double v = std::ceil(f.VLo / vStep - 1e-9) * vStep; v <= f.VHi + vStep * 1e-9; v += vStep) {
    const int y = f.ToPixel(f.PLo, v).y;
    c.MoveTo(f.Left - kTick, y);
    c.LineTo(f.Left, y);
    const std::string text = Number(v, vStep);
    c.TextOut(f.Left - kTick - 4 - c.TextWidth(text), y - c.TextHeight(text) / 2, text);
  }
  const std::string across = ParamName(d.Param), up = VarName(d.Var);
  // The parameter's name is centred under the frame; the variable's name sits at the left edge,
  // level with the frame's middle.
  c.TextOut((f.Left + f.Right - c.TextWidth(across)) / 2, height - c.TextHeight(across) - 6,
            across);
  c.TextOut(8, (f.Top + f.Bottom - c.TextHeight(up)) / 2, up);
  const std::string title = DiagramTitle(d);
  c.SetFontSize(11);
  c.TextOut((width - c.TextWidth(title)) / 2, 8, title);
  c.SetFontSize(9);
}

void DrawOrbits(Canvas& c, const DiagramFrame& f, const BifurcationDiagram& d) {
  c.SetPenColor(kMaximaColour);
  c.SetBrushColor(kMaximaColour);
  c.SetPenWidth(1);
  for (const OrbitColumn& col : d.Orbits)
    for (double m : col.Maxima) {
      // The negated test also drops NaN maxima.
      if (!(m >= f.VLo && m <= f.VHi)) continue;
      const PixelPoint p = f.ToPixel(col.P, m);
      c.Rectangle(p.x, p.y, p.x + kMaximumDot, p.y + kMaximumDot);
    }
}

void DrawBranches(Canvas& c, const DiagramFrame& f, const BifurcationDiagram& d) {
  c.SetPenColor(kBranchColour);
  c.SetPenWidth(kBranchPenWidth);
  c.SetPenStyle(PenStyle::Solid);
  const int k = d.Var - 1;
  for (const RestBranch& b : d.Branches.Branches) {
    Dasher dashes(c);
    for (std::size_t i = 1; i < b.Points.size(); ++i) {
      const ContinuationPoint &a = b.Points[i - 1], &e = b.Points[i];
      double p0 = a.P, v0 = a.X[k], p1 = e.P, v1 = e.X[k];
      // A segment entirely outside restarts the pattern, so dashing begins afresh after the gap.
      if (!Clip(f, p0, v0, p1, v1)) {
        dashes.Restart();
        continue;
      }
      const PixelPoint s = f.ToPixel(p0, v0), t = f.ToPixel(p1, v1);
      // A segment is solid only when both ends are stable; otherwise it is dashed. A solid piece
      // also resets the dash phase.
      if (a.Stable && e.Stable) {
        c.MoveTo(s.x, s.y);
        c.LineTo(t.x, t.y);
        dashes.Restart();
      } else {
        dashes.Segment(s.x, s.y, t.x, t.y);
      }
    }
  }
}

void DrawSpecialPoints(Canvas& c, const DiagramFrame& f, const BifurcationDiagram& d) {
  c.SetPenWidth(2);
  c.SetPenStyle(PenStyle::Solid);
  for (const SpecialPoint& sp : d.Branches.Special) {
    const double v = sp.X[d.Var - 1];
    // Points outside the world, or with NaN coordinates, are skipped.
    if (!(v >= f.VLo && v <= f.VHi && sp.P >= f.PLo && sp.P <= f.PHi)) continue;
    const PixelPoint p = f.ToPixel(sp.P, v);
    const Colour colour = SpecialPointColour(sp.Kind);
    c.SetPenColor(colour);
    c.SetBrushColor(colour);
    c.Rectangle(p.x - kMarkRadius, p.y - kMarkRadius, p.x + kMarkRadius + 1, p.y + kMarkRadius + 1);
    c.SetFontColor(colour);
    c.SetBrushClear();
    // The mark sits to the upper right of the square, one text height of "H" above its top.
    c.TextOut(p.x + kMarkRadius + 3, p.y - kMarkRadius - c.TextHeight("H") , SpecialPointMark(sp.Kind));
  }
  c.SetFontColor(kBlack);
}

}  // namespace

Colour SpecialPointColour(SpecialKind kind) {
  switch (kind) {
    case SpecialKind::Fold: return kFoldColour;
    case SpecialKind::BranchPoint: return kBranchPointColour;
    case SpecialKind::Hopf: return kHopfColour;
  }
  // Reached only for a value outside the enum's listed kinds.
  return kBlack;
}

const char* SpecialPointMark(SpecialKind kind) {
  switch (kind) {
    case SpecialKind::Fold: return "F";
    case SpecialKind::BranchPoint: return "BP";
    case SpecialKind::Hopf: return "H";
  }
  return "";
}

PixelPoint DiagramFrame::ToPixel(double p, double v) const {
  // The range's ends stand a little inside the frame, which would hide them.
  const double x = Left + kInset + (p - PLo) / (PHi - PLo) * (Right - 1 - Left - 2 * kInset);
  const double y = Bottom - 1 - (v - VLo) / (VHi - VLo) * (Bottom - 1 - Top);
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

DiagramFrame FrameOf(const BifurcationDiagram& d, int width, int height) {
  DiagramFrame f;
  f.Left = kLeftMargin;
  f.Top = kTopMargin;
  // The frame keeps at least two pixels each way even on a tiny canvas.
  f.Right = std::max(width - kRightMargin, f.Left + 2);
  f.Bottom = std::max(height - kBottomMargin, f.Top + 2);
  f.PLo = std::min(d.From, d.To);
  f.PHi = std::max(d.From, d.To);
  // From equal to To, or a NaN, still gives a range of width 1.
  if (!(f.PHi > f.PLo)) f.PHi = f.PLo + 1;
  double lo = 0, hi = 0;
  Extent(d, lo, hi);
  // With nothing drawable, the variable axis shows -1..1.
  if (!(lo <= hi)) {
    lo = -1;
    hi = 1;
  }
  double margin = 0.06 * (hi - lo);
  // The margin is 6% of the span. A flat extent gets half of max(1, |hi|) instead: lo = hi = 3
  // gives the range 1.5..4.5.
  if (!(margin > 1e-12 * std::max(1.0, std::fabs(hi)))) margin = std::max(1.0, std::fabs(hi)) * 0.5;
  f.VLo = lo - margin;
  f.VHi = hi + margin;
  return f;
}

std::string DiagramTitle(const BifurcationDiagram& d) {
  const std::string of = VarName(d.Var) + " along " + ParamName(d.Param);
  if (d.HasBranches && d.HasOrbits) return "Rest points and maxima of " + of;
  if (d.HasOrbits) return "Maxima of " + of;
  return "Rest points of " + of;
}

void DrawBifurcationDiagram(Canvas& c, int width, int height, const BifurcationDiagram& d) {
  c.SetPenColor(kWhite);
  c.SetBrushColor(kWhite);
  c.SetPenStyle(PenStyle::Solid);
  c.SetPenWidth(1);
  // The whole canvas is cleared to white before anything is drawn.
  c.Rectangle(0, 0, width, height);
  const DiagramFrame f = FrameOf(d, width, height);
  if (d.HasOrbits) DrawOrbits(c, f, d);
  if (d.HasBranches) {
    DrawBranches(c, f, d);
    DrawSpecialPoints(c, f, d);
  }
  DrawFrame(c, f, d, width, height);
}
