/*
 * Draws the phase-plane analysis onto the graph. PhaseColoursFor picks the nullcline and marker
 * colours so that they stay apart from the curve and paper colours and from each other.
 * DrawNullclines and MarkRestPoints paint with those colours and then set the pen (and brush) back
 * to the state's curve and paper settings. DrawPhasePlane checks the mode and axes, runs
 * AnalysePhasePlane for the parts asked for, and draws only when both formulas parsed. The
 * overload without a pacer runs the paced one inside PacedDrawing.
 */
#include "phaseplane/phasedrawing.h"

#include <algorithm>
#include <initializer_list>

#include "graph/paceddrawing.h"
#include "graph/plot.h"

namespace {

struct NamedColour {
  Colour Color;
  const char* Name;
};

constexpr NamedColour kX1Choices[] = {
    {RgbColour(255, 128, 0), "orange"}, {RgbColour(160, 82, 45), "brown"}, {RgbColour(255, 0, 255), "magenta"}};
constexpr NamedColour kX2Choices[] = {
    {RgbColour(0, 160, 160), "teal"}, {RgbColour(128, 128, 0), "olive"}, {RgbColour(0, 128, 0), "green"}};
constexpr NamedColour kMarkerChoices[] = {
    {kBlack, "black"}, {RgbColour(128, 0, 0), "maroon"}, {kWhite, "white"}};

// The first choice that none of the colours taken uses.
template <std::size_t N>
NamedColour FirstFree(const NamedColour (&choices)[N], std::initializer_list<Colour> taken) {
  // Choices are tried in list order against every taken colour; when all of them are taken, the
  // last choice is returned anyway, so the result is always one of the list.
  for (const NamedColour& c : choices)
    if (std::find(taken.begin(), taken.end(), c.Color) == taken.end()) return c;
  return choices[N - 1];
}

// Half the marker's size in pixels.
constexpr int kMark = 4;

void Line(Canvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void MarkOne(Canvas& c, PixelPoint p, RestPointType type, Colour colour, Colour paper) {
  const int x = p.x, y = p.y, m = kMark;
  switch (type) {
    case RestPointType::Saddle:
      // Each far end lies one pixel further out because LineTo leaves out its end point, so both
      // diagonals cover x - m .. x + m.
      Line(c, x - m, y - m, x + m + 1, y + m + 1);
      Line(c, x - m, y + m, x + m + 1, y - m - 1);
      break;
    case RestPointType::StableNode:
    case RestPointType::StableFocus:
      c.SetBrushColor(colour);
      // The + 1 on the far corner makes the square 2 * kMark + 1 = 9 pixels across, centred on (x,
      // y).
      c.Rectangle(x - m, y - m, x + m + 1, y + m + 1);
      break;
    case RestPointType::UnstableNode:
    case RestPointType::UnstableFocus:
      // A clear brush leaves the inside unpainted, so only the outline shows.
      c.SetBrushClear();
      c.Rectangle(x - m, y - m, x + m + 1, y + m + 1);
      break;
    case RestPointType::Centre:
      // The diamond's four points lie m + 1 = 5 pixels from the centre, and each line starts where
      // the one before it ends.
      Line(c, x, y - m - 1, x + m + 1, y);
      Line(c, x + m + 1, y, x, y + m + 1);
      Line(c, x, y + m + 1, x - m - 1, y);
      Line(c, x - m - 1, y, x, y - m - 1);
      break;
    case RestPointType::Degenerate:
      // Each arm runs from m + 1 before the centre to m + 2 past it; with the end point left out,
      // that covers x - 5 .. x + 5.
      Line(c, x - m - 1, y, x + m + 2, y);
      Line(c, x, y - m - 1, x, y + m + 2);
      break;
  }
  // The filled square leaves the brush in the marker colour, so every case ends with the brush
  // back on the paper colour.
  c.SetBrushColor(paper);
}

}  // namespace

PhaseColours PhaseColoursFor(const ProblemState& s) {
  // Each later pick also avoids the earlier picks: with an orange curve, X1 takes brown, and X2
  // and the marker must then also differ from brown.
  const NamedColour x1 = FirstFree(kX1Choices, {s.CurveColor, s.PaperColor});
  const NamedColour x2 = FirstFree(kX2Choices, {s.CurveColor, s.PaperColor, x1.Color});
  const NamedColour mark = FirstFree(kMarkerChoices, {s.CurveColor, s.PaperColor, x1.Color, x2.Color});
  return {x1.Color, x2.Color, mark.Color, x1.Name, x2.Name};
}

std::vector<LegendEntry> NullclineLegend(const ProblemState& s) {
  const PhaseColours c = PhaseColoursFor(s);
  return {{std::string("X1' = 0 (") + c.X1Name + ")", c.X1},
          {std::string("X2' = 0 (") + c.X2Name + ")", c.X2}};
}

void DrawNullclines(GraphContext& g, const Nullclines& lines) {
  const PhaseColours colours = PhaseColoursFor(g.State);
  g.Image.SetPenWidth(2);
  g.Image.SetPenStyle(PenStyle::Solid);
  // X1's pieces are drawn first and X2's second, so where the two nullclines cross, X2's colour
  // lies on top.
  for (const auto& [family, colour] : {std::pair{&lines.X1, colours.X1}, {&lines.X2, colours.X2}}) {
    g.Image.SetPenColor(colour);
    for (const WorldSegment& piece : *family) {
      const PixelPoint a = g.Geometry.WorldToImage(piece.A.h, piece.A.v);
      const PixelPoint b = g.Geometry.WorldToImage(piece.B.h, piece.B.v);
      // A piece within one pixel still shows: LineTo leaves out its end.
      DrawLinePx(g, a.x, a.y, b.x == a.x && b.y == a.y ? b.x + 1 : b.x, b.y);
    }
  }
  g.Image.SetPenColor(g.State.CurveColor);
  g.Image.SetPenWidth(1);
}

void MarkRestPoints(GraphContext& g, const std::vector<Equilibrium>& points) {
  const PhaseColours colours = PhaseColoursFor(g.State);
  g.Image.SetPenColor(colours.RestPoint);
  g.Image.SetPenWidth(2);
  g.Image.SetPenStyle(PenStyle::Solid);
  for (const Equilibrium& e : points)
    MarkOne(g.Image, g.Geometry.WorldToImage(e.X1, e.X2), e.Type, colours.RestPoint,
            g.State.PaperColor);
  // MarkOne already resets the brush after each mark; this repeats it so the brush ends on the
  // paper colour even when points is empty.
  g.Image.SetBrushColor(g.State.PaperColor);
  g.Image.SetPenColor(g.State.CurveColor);
  g.Image.SetPenWidth(1);
}

bool PhaseAxesFit(const ProblemState& s) {
  return s.ProblemMode == '2' && s.HorzVar == 1 && s.VertVar == 2;
}

PhaseDrawResult DrawPhasePlane(GraphContext& g, Evaluator& ev, unsigned parts, Pacer& pacer,
                               PhasePlane& out) {
  const ProblemState& s = g.State;
  // Any other mode returns quietly with no message, unlike wrong axes.
  if (s.ProblemMode != '2') return PhaseDrawResult::WrongMode;
  if (!PhaseAxesFit(s)) {
    // Only parts equal to kNullclineParts alone picks the Nullclines message; any other mix, both
    // parts included, gets the Equilibria one.
    g.Host.ShowMessage(parts == kNullclineParts ? kNullclinesAxesMessage : kEquilibriaAxesMessage);
    return PhaseDrawResult::WrongAxes;
  }
  // The analysis runs at the state's current t; a false return means the pacer stopped it.
  if (!AnalysePhasePlane(ev, s.Point.T, PhaseWindowOf(s), parts, &pacer, out))
    return PhaseDrawResult::Cancelled;
  // One unparsed formula suppresses both drawings, while out keeps the analysis it holds.
  if (out.Unparsed != 0) return PhaseDrawResult::BadFormula;
  if (parts & kNullclineParts) DrawNullclines(g, out.Lines);
  if (parts & kEquilibriumParts) MarkRestPoints(g, out.RestPoints);
  return PhaseDrawResult::Drawn;
}

PhaseDrawResult DrawPhasePlane(GraphContext& g, Evaluator& ev, unsigned parts, PhasePlane& out) {
  return PacedDrawing(g, [&](Pacer& pacer) { return DrawPhasePlane(g, ev, parts, pacer, out); });
}
