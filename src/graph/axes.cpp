#include "graph/axes.h"

#include <cmath>

#include "base/numbers.h"

namespace {

struct NumberFormat {
  int width, decimals;
};

// R = 10 x range picks the format; the vertical axis is one narrower.
NumberFormat FormatFor(double range, bool horizontal) {
  const double r = range * 10;
  if (r <= 1) return horizontal ? NumberFormat{5, 4} : NumberFormat{4, 3};
  if (r <= 10) return horizontal ? NumberFormat{5, 3} : NumberFormat{4, 2};
  if (r <= 100) return horizontal ? NumberFormat{5, 2} : NumberFormat{4, 1};
  return {5, 1};
}

// A tick that should be 0 can come out as -1e-17; "-0.00" would look wrong.
std::string WithoutNegativeZero(std::string text) {
  const auto minus = text.find('-');
  if (minus == std::string::npos || text.find_first_of("123456789", minus) != std::string::npos)
    return text;
  return ' ' + text.substr(0, minus) + text.substr(minus + 1);
}

// The box of blanks written before each frame number to clear the last one.
const std::string kFrameBlanks(13, ' ');

// A number longer than its box would run across its neighbours (a window
// bound of 1E100 has 101 digits) and stay behind when the next number clears
// the box: such a one takes the exponent form, which always fits. On so
// wide an axis a tick that should be 0 can come out as 3.885E+84; a value
// that small beside the range is written as the 0 it stands for.
std::string FormatNumber(double value, double range, bool horizontal) {
  const NumberFormat f = FormatFor(range, horizontal);
  const std::string text = WithoutNegativeZero(FixedText(value, f.width, f.decimals));
  if (text.size() <= kFrameBlanks.size()) return text;
  if (std::isfinite(range) && std::fabs(value) <= std::fabs(range) * 1e-12)
    return FixedText(0.0, f.width, f.decimals);
  return ExponentText(value);
}

// Where the name of the horizontal variable goes, and where its blanks go.
PixelPoint HorzNamePlace(GraphContext& g, PixelPoint a, bool asT) {
  if (asT) return {a.x - 3 * g.Image.TextWidth("t"), a.y + 5};
  return {a.x - 2 * g.Image.TextWidth("X1"), a.y + 5};
}

std::string VariableName(int k) {
  std::string name = "X";
  name += std::to_string(k);
  return name;
}

void WriteAxisNames(GraphContext& g) {
  ProblemState& s = g.State;
  Canvas& c = g.Image;
  const char mode = s.ProblemMode;
  if (mode != '1' && mode != '2' && mode != '3') return;
  const PixelPoint a = g.Geometry.WorldToImage(s.HorzMax, 0);
  const PixelPoint b = g.Geometry.WorldToImage(0, s.VertMax);
  const int th = c.TextHeight("t");
  const PixelPoint tPlace = s.VertMin >= 0 ? PixelPoint{a.x - 3 * c.TextWidth("t"), a.y - th}
                                           : HorzNamePlace(g, a, false);
  const PixelPoint vPlace{b.x + c.TextWidth("X1") / 4, b.y + c.TextHeight("X1") / 4};
  c.SetFontColor(s.BackColor);
  c.TextOut(tPlace.x, tPlace.y, "   ");
  c.SetFontColor(s.FontColor);
  if (mode == '1') {
    c.TextOut(tPlace.x, tPlace.y, "t");
    c.TextOut(vPlace.x, vPlace.y, "X1");
    return;
  }
  const PixelPoint hPlace = HorzNamePlace(g, a, s.HorzVar == 0);
  c.TextOut(hPlace.x, hPlace.y, s.HorzVar == 0 ? std::string("t") : VariableName(s.HorzVar));
  c.SetFontColor(s.BackColor);
  c.TextOut(vPlace.x, vPlace.y, "    ");
  c.SetFontColor(s.FontColor);
  c.TextOut(vPlace.x, vPlace.y, VariableName(s.VertVar));
}

}  // namespace

double HorzTick(const ProblemState& s, int k) {
  const double dh = (s.HorzMax - s.HorzMin) / 10;
  return k * dh + s.HorzMin;
}

double VertTick(const ProblemState& s, int k) {
  const double dv = (s.VertMax - s.VertMin) / 10;
  return k * dv + s.VertMin;
}

std::string FormatHorzNumber(const ProblemState& s, double value) {
  return FormatNumber(value, s.HorzMax - s.HorzMin, true);
}

std::string FormatVertNumber(const ProblemState& s, double value) {
  return FormatNumber(value, s.VertMax - s.VertMin, false);
}

void DrawZeroAxes(GraphContext& g) {
  const ProblemState& s = g.State;
  Canvas& c = g.Image;
  c.SetPenWidth(1);
  c.SetPenColor(s.AxesColor);
  c.SetPenStyle(PenStyle::DashDot);
  auto line = [&](PixelPoint p, PixelPoint q) {
    c.MoveTo(p.x, p.y);
    c.LineTo(q.x, q.y);
  };
  if (s.VertMin < 0 && s.VertMax > 0)
    line(g.Geometry.WorldToImage(s.HorzMin, 0), g.Geometry.WorldToImage(s.HorzMax, 0));
  if (s.HorzMin < 0 && s.HorzMax > 0)
    line(g.Geometry.WorldToImage(0, s.VertMin), g.Geometry.WorldToImage(0, s.VertMax));
  c.SetPenStyle(PenStyle::Solid);
  c.SetPenColor(s.CurveColor);
  c.SetPenWidth(2);
}

void DrawAxisTicks(GraphContext& g) {
  ProblemState& s = g.State;
  Canvas& c = g.Image;
  c.SetPenWidth(1);
  const PixelPoint origin = g.Geometry.WorldToImage(0, 0);
  for (int k = 0; k <= 10; ++k) {
    c.SetPenColor(s.TickColor);
    const int px = g.Geometry.WorldToImage(HorzTick(s, k), s.VertMin).x;
    if (s.VertMin <= 0 && 0 <= s.VertMax) {
      c.MoveTo(px, origin.y - 3);
      c.LineTo(px, origin.y + 3);
    }
  }
  for (int k = 0; k <= 10; ++k) {
    c.SetPenColor(s.TickColor);
    const int py = g.Geometry.WorldToImage(s.HorzMin, VertTick(s, k)).y;
    if (s.HorzMin <= 0 && 0 <= s.HorzMax) {
      c.MoveTo(origin.x - 3, py);
      c.LineTo(origin.x + 3, py);
    }
  }
  // The names are measured in the font they are written with, so that the
  // blanks written over an old name cover it exactly.
  c.SetFontSize(s.FontSize);
  WriteAxisNames(g);
  g.Host.ProcessEvents();
  g.Window.SetFontColor(s.FontColor);
  c.SetPenColor(s.CurveColor);
  c.SetPenWidth(2);
}

void DrawFrameScale(GraphContext& g) {
  const ProblemState& s = g.State;
  Canvas& w = g.Window;
  w.SetPenWidth(1);
  w.SetPenColor(s.TickColor);
  w.SetBrushColor(s.PaperColor);
  auto tick = [&](int x1, int y1, int x2, int y2) {
    w.MoveTo(x1, y1);
    w.LineTo(x2, y2);
  };
  auto number = [&](const std::string& text, auto placeOf) {
    w.SetFontColor(s.FontColor);
    const PixelPoint blanks = placeOf(kFrameBlanks);
    w.TextOut(blanks.x, blanks.y, kFrameBlanks);
    w.SetFontSize(s.FontSize);
    const PixelPoint at = placeOf(text);
    w.TextOut(at.x, at.y, text);
  };
  for (int k = 0; k <= 10; ++k) {
    const PixelPoint p = g.Geometry.WorldToForm(HorzTick(s, k), s.VertMin);
    tick(p.x, p.y, p.x, p.y + 4);
    if (k % 2 == 0)
      number(FormatHorzNumber(s, HorzTick(s, k)), [&](const std::string& t) {
        return PixelPoint{p.x - w.TextWidth(t) / 2, p.y + 7};
      });
  }
  for (int k = 0; k <= 10; ++k) {
    const PixelPoint p = g.Geometry.WorldToForm(s.HorzMin, VertTick(s, k));
    tick(p.x - 4, p.y, p.x, p.y);
    if (k % 2 == 0)
      number(FormatVertNumber(s, VertTick(s, k)), [&](const std::string& t) {
        return PixelPoint{s.GraphLeft - w.TextWidth(t) - 10, p.y - w.TextHeight(t) / 2};
      });
  }
  for (int k = 0; k <= 10; ++k) {
    const PixelPoint p = g.Geometry.WorldToForm(s.HorzMax, VertTick(s, k));
    tick(p.x, p.y, p.x + 4, p.y);
  }
  w.SetFontColor(s.FontColor);
  g.Image.SetPenWidth(2);
  w.SetPenColor(s.CurveColor);
}
