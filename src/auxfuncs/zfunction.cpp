#include "auxfuncs/zfunction.h"

#include <cmath>
#include <optional>

#include "graph/paceddrawing.h"
#include "graph/plot.h"

void AcceptZEdits(ProblemState& s, Evaluator& ev, const ZEdits& edits) {
  s.ZText1 = edits.Z1;
  s.ZText2 = edits.Z2;
  const double period = s.ZPeriod;
  ev.EvaluateFieldText(edits.Period, s.ZPeriod);
  if (!(s.ZPeriod > 0) || !std::isfinite(s.ZPeriod)) s.ZPeriod = period;
  const double cut = s.ZSwitch;
  ev.EvaluateFieldText(edits.Cut, s.ZSwitch);
  if (!(s.ZSwitch >= 0 && s.ZSwitch <= s.ZPeriod)) s.ZSwitch = cut;
  if (s.ZSwitch > s.ZPeriod) s.ZSwitch = s.ZPeriod;
  if (!(s.ZSwitch >= 0)) s.ZSwitch = 0;
}

namespace {

// More periods than this cannot be told apart in any window; the bound on
// samples ends such a drawing long before.
constexpr std::int64_t kMaxPeriods = std::int64_t{1} << 50;

bool PeriodUsable(double p) { return p > 0 && std::isfinite(p); }

// The cut as EvaluateZ reads it: beyond the period the first piece fills
// the period, below 0 (or none) the second does.
double CutWithinPeriod(const ProblemState& s) {
  if (!(s.ZSwitch > 0)) return 0;
  return s.ZSwitch < s.ZPeriod ? s.ZSwitch : s.ZPeriod;
}

}  // namespace

std::int64_t ZPeriodCount(const ProblemState& s) {
  if (!PeriodUsable(s.ZPeriod)) return 0;
  const double m = std::nearbyint((s.TEnd - s.TStart) / s.ZPeriod) + 1;
  if (!(m >= 1)) return 0;
  return m < static_cast<double>(kMaxPeriods) ? static_cast<std::int64_t>(m) : kMaxPeriods;
}

double ZSampleStep(const ProblemState& s) {
  const double p = s.ZPeriod;
  if (!PeriodUsable(p)) return 0;
  const double cut = CutWithinPeriod(s);
  double d = (cut == 0 || cut == p) ? p / 50 : std::fmin(cut, p - cut) / 50;
  if (s.StepSize > 0 && d > s.StepSize) d = s.StepSize;
  return d;
}

namespace {

class ZDrawing {
 public:
  ZDrawing(GraphContext& g, Evaluator& ev, Pacer& pacer)
      : g_(g), s_(g.State), ev_(ev), pacer_(pacer), d_(ZSampleStep(g.State)) {}
  ZDrawEnd Run();

 private:
  double Limited(double z) const { return z > s_.VertMax ? s_.VertMax : z; }
  double Value(double t) { return Limited(ev_.EvaluateZ(t)); }
  std::optional<ZDrawEnd> Piece(double t, double end, bool endIncluded);

  GraphContext& g_;
  ProblemState& s_;
  Evaluator& ev_;
  Pacer& pacer_;
  const double d_;
  std::int64_t samples_ = 0;
};

// Samples from t in steps of d while t lies before end (or on it); an end
// of the drawing when one is due. A step too small to move t ends the piece.
std::optional<ZDrawEnd> ZDrawing::Piece(double t, double end, bool endIncluded) {
  while (endIncluded ? t <= end : t < end) {
    if (samples_++ == kMaxZSamples) return ZDrawEnd::TooManySamples;
    if (!pacer_.ProcessNow()) return ZDrawEnd::Cancelled;
    bool failed = false;
    const double z = ev_.EvaluateZ(t, &failed);
    if (pacer_.Stopped()) return ZDrawEnd::Cancelled;  // cut short: no value
    if (failed) return ZDrawEnd::PieceFailed;
    PlotLineTo(g_, t, Limited(z));
    const double next = t + d_;
    if (!(next > t)) break;
    t = next;
  }
  return std::nullopt;
}

ZDrawEnd ZDrawing::Run() {
  const double t0 = s_.TStart, p = s_.ZPeriod, cut = CutWithinPeriod(s_);
  const std::int64_t periods = ZPeriodCount(s_);
  if (!(d_ > 0) || periods == 0) return ZDrawEnd::NothingToDraw;
  PlotMoveTo(g_, t0, Value(t0));
  double previous = -HUGE_VAL;
  for (std::int64_t k = 1; k <= periods; ++k) {
    const double start = t0 + static_cast<double>(k - 1) * p;
    if (!(start > previous)) break;  // so far out that periods no longer move t
    previous = start;
    PlotMoveTo(g_, start + 0.001 * d_, Value(t0));
    if (auto end = Piece(start + 0.001 * d_, start + cut, false)) return *end;
    PlotMoveTo(g_, start + cut + 0.001 * d_, Value(t0 + cut));
    if (auto end = Piece(start + cut + 0.001 * d_, start + p, true)) return *end;
  }
  return ZDrawEnd::Finished;
}

}  // namespace

ZDrawEnd DrawZFunction(GraphContext& g, Evaluator& ev, Pacer& pacer) {
  g.State.NoDelay = true;
  const ZDrawEnd end = ZDrawing(g, ev, pacer).Run();
  g.State.NoDelay = false;
  return end;
}

ZDrawEnd DrawZFunction(GraphContext& g, Evaluator& ev) {
  return PacedDrawing(g, [&](Pacer& pacer) { return DrawZFunction(g, ev, pacer); });
}

namespace {

constexpr Colour kTeal = 0x808000;
constexpr Colour kRed = 0x0000FF;
constexpr Colour kLime = 0x00FF00;
constexpr Colour kYellow = 0x00FFFF;

struct ZSamplePicture {
  int AxisY;
  int CutX;
  PixelPoint Pieces[4];  // first piece from [0] to [1], second from [2] to [3]
};

constexpr ZSamplePicture kSamplePictures[2] = {
    {60, 100, {{12, 60}, {100, 20}, {100, 40}, {160, 40}}},
    {40, 60, {{12, 60}, {60, 60}, {60, 40}, {160, 10}}},
};

void Line(Canvas& c, PixelPoint a, PixelPoint b) {
  c.MoveTo(a.x, a.y);
  c.LineTo(b.x, b.y);
}

void TextCentredOn(Canvas& c, int centre, int top, const std::string& text) {
  c.TextOut(centre - c.TextWidth(text) / 2, top, text);
}

}  // namespace

void DrawZSample(Canvas& c, int picture) {
  const ZSamplePicture& p = kSamplePictures[picture == 2 ? 1 : 0];
  c.SetBrushColor(kTeal);
  c.SetPenColor(kTeal);  // a fill: the outline in the brush colour
  c.Rectangle(0, 0, kZSampleWidth, kZSampleHeight);
  c.SetPenColor(kRed);
  c.SetFontColor(kLime);
  c.MoveTo(0, 0);
  c.LineTo(kZSampleWidth, 0);
  c.LineTo(kZSampleWidth, kZSampleHeight);
  c.LineTo(0, kZSampleHeight);
  c.LineTo(0, 0);

  const int y = p.AxisY;
  Line(c, {12, y}, {160, y});
  for (int x : {12, p.CutX, 160}) Line(c, {x, y}, {x, y + 3});
  c.TextOut(12, y + 3, "0");
  TextCentredOn(c, p.CutX, y + 3, "Cut");
  TextCentredOn(c, 150, y + 3, "Period");

  c.SetPenColor(kYellow);
  Line(c, p.Pieces[0], p.Pieces[1]);
  Line(c, p.Pieces[2], p.Pieces[3]);
}
