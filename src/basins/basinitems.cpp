/*
 * Paints basin maps onto the graph image and keeps a computed map for reuse. Cells get their class
 * colour mixed with the paper; PaintBasins fills rows by runs of equal cells and draws axes, ticks
 * and key over them, while PaintBasinCells fills only the cells just classified. DrawBasins paints
 * each batch ComputeBasins reports; BasinsItem keeps the last finished map with its inputs and
 * recomputes only when they differ. Each painting ends with pen and brush back at the curve and
 * paper colours.
 */
#include "basins/basinitems.h"

#include <algorithm>
#include <array>

#include "graph/axes.h"
#include "graph/raster.h"
#include "phaseplane/phasedrawing.h"

namespace {

// Colours apart from each other and from the nullclines' orange and teal.
constexpr std::array<Colour, 8> kRestColours = {
    RgbColour(220, 40, 40),  RgbColour(30, 100, 230), RgbColour(20, 150, 40),
    RgbColour(160, 60, 200), RgbColour(200, 120, 20), RgbColour(0, 150, 170),
    RgbColour(140, 90, 40),  RgbColour(220, 60, 160)};
constexpr Colour kPeriodicColour = RgbColour(190, 160, 0);
constexpr Colour kLeavesColour = RgbColour(128, 128, 128);
constexpr Colour kUndecidedColour = kBlack;

// Shift 0, 8 and 16 give red, green and blue in the 0x00BBGGRR layout.
int Channel(Colour c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The image's border stays as the cleared graph drew it.
PixelBox Inside(const GraphContext& g) {
  const PixelRect r = g.Geometry.Image1();
  // For a 400 by 300 image the box runs from (1, 1) to (399, 299).
  return {1, 1, r.Width - 1, r.Height - 1};
}

// Column edges and row edges of the cells in image pixels.
struct CellPixels {
  std::vector<int> X, Y;  // X[i]: left edge of column i; Y[j]: lower edge of row j (larger y)
};

CellPixels PixelsOf(const GraphContext& g, const BasinGrid& grid) {
  // Edges are converted once so that neighbouring cells meet at the same pixel, cell i spanning
  // X[i] to X[i + 1].
  CellPixels p;
  for (int i = 0; i <= grid.Columns; ++i)
    p.X.push_back(g.Geometry.WorldToImage(grid.EdgeH(i), 0).x);
  for (int j = 0; j <= grid.Rows; ++j) p.Y.push_back(g.Geometry.WorldToImage(0, grid.EdgeV(j)).y);
  return p;
}

void Fill(Canvas& c, const PixelBox& inside, int x1, int y1, int x2, int y2, Colour colour) {
  // Cells at the window's rim are cut to the inside box; one that clips to nothing, such as x1 =
  // 0, x2 = 1 with Left 1, is skipped.
  x1 = std::max(x1, inside.Left);
  y1 = std::max(y1, inside.Top);
  x2 = std::min(x2, inside.Right);
  y2 = std::min(y2, inside.Bottom);
  if (x2 <= x1 || y2 <= y1) return;
  c.SetPenColor(colour);
  c.SetBrushColor(colour);
  c.Rectangle(x1, y1, x2, y2);
}

void Restore(GraphContext& g) {
  // The painting leaves pen and brush in cell colours; later drawing expects the curve colour and
  // paper.
  g.Image.SetPenStyle(PenStyle::Solid);
  g.Image.SetPenColor(g.State.CurveColor);
  g.Image.SetPenWidth(1);
  g.Image.SetBrushColor(g.State.PaperColor);
}

}  // namespace

Colour BasinColour(const BasinMap& map, int cls) {
  // The special classes are checked first; the rest cycle through eight colours, so class 8 shares
  // class 0's colour.
  if (cls == map.PeriodicClass()) return kPeriodicColour;
  if (cls == map.LeavesClass()) return kLeavesColour;
  if (cls == map.UndecidedClass()) return kUndecidedColour;
  return kRestColours[static_cast<std::size_t>(cls) % kRestColours.size()];
}

Colour BasinTint(const BasinMap& map, int cls, Colour paper) {
  const Colour c = BasinColour(map, cls);
  // One part colour to three of paper, rounded: red 220 over white paper gives (220 + 765 + 2) / 4
  // = 246.
  const auto mix = [&](int shift) { return (Channel(c, shift) + 3 * Channel(paper, shift) + 2) / 4; };
  return static_cast<Colour>(mix(0) | (mix(8) << 8) | (mix(16) << 16));
}

std::vector<LegendEntry> BasinLegend(const BasinMap& map) {
  std::vector<LegendEntry> legend;
  const std::vector<int> counts = map.Counts();
  // Only classes with at least one cell get an entry; Counts is read at the same index as Classes.
  for (std::size_t k = 0; k < map.Classes.size(); ++k)
    if (counts[k] > 0)
      legend.push_back({BasinClassName(map.Classes[k], map.Grid.Window),
                        BasinColour(map, static_cast<int>(k))});
  return legend;
}

void PaintBasinCells(GraphContext& g, const BasinMap& map, const std::vector<int>& cells) {
  const CellPixels p = PixelsOf(g, map.Grid);
  const PixelBox inside = Inside(g);
  g.Image.SetPenWidth(1);
  g.Image.SetPenStyle(PenStyle::Solid);
  for (const int index : cells) {
    const int cls = map.Cells[static_cast<std::size_t>(index)];
    if (cls < 0) continue;
    // Cells are numbered row by row: with 100 columns, index 250 is column 50 of row 2. A negative
    // class is skipped and leaves the paper showing.
    const int i = index % map.Grid.Columns, j = index / map.Grid.Columns;
    Fill(g.Image, inside, p.X[i], p.Y[j + 1], p.X[i + 1], p.Y[j], BasinTint(map, cls, g.State.PaperColor));
  }
  Restore(g);
}

void PaintBasins(GraphContext& g, const BasinMap& map) {
  const CellPixels p = PixelsOf(g, map.Grid);
  const PixelBox inside = Inside(g);
  const BasinGrid& grid = map.Grid;
  g.Image.SetPenWidth(1);
  g.Image.SetPenStyle(PenStyle::Solid);
  for (int j = 0; j < grid.Rows; ++j)
    for (int i = 0; i < grid.Columns;) {
      const int cls = map.At(i, j);
      // Equal neighbours in a row become one rectangle: classes 2, 2, 2, 5 give two fills, columns
      // 0 to 3 and 3 to 4.
      int end = i + 1;
      while (end < grid.Columns && map.At(end, j) == cls) ++end;
      if (cls >= 0)
        Fill(g.Image, inside, p.X[i], p.Y[j + 1], p.X[end], p.Y[j],
             BasinTint(map, cls, g.State.PaperColor));
      i = end;
    }
  // The scale stays readable over the tints.
  DrawZeroAxes(g);
  DrawAxisTicks(g);
  PaintBasinKey(g, map);
  Restore(g);
}

void PaintBasinKey(GraphContext& g, const BasinMap& map) {
  const std::vector<LegendEntry> legend = BasinLegend(map);
  if (legend.empty()) return;
  Canvas& c = g.Image;
  // Clear of the border and of the ticks along it.
  constexpr int kInset = 12, kPad = 4, kGap = 4;
  const int line = c.TextHeight("X");
  // Four pixels shorter than a text line but never under 4; the loop centres it, so a 16-pixel
  // line gives a 12-pixel swatch 2 pixels down.
  const int swatch = std::max(line - 4, 4);
  int widest = 0;
  for (const LegendEntry& e : legend) widest = std::max(widest, c.TextWidth(e.Text));
  const PixelBox inside = Inside(g);
  const int left = inside.Left + kInset, top = inside.Top + kInset;
  const int right = std::min(left + 2 * kPad + swatch + kGap + widest, inside.Right);
  const int bottom = std::min(top + 2 * kPad + line * static_cast<int>(legend.size()), inside.Bottom);
  c.SetPenWidth(1);
  c.SetPenStyle(PenStyle::Solid);
  c.SetPenColor(g.State.CurveColor);
  c.SetBrushColor(g.State.PaperColor);
  c.Rectangle(left, top, right, bottom);
  const Colour font = c.FontColor();
  int y = top + kPad;
  for (const LegendEntry& e : legend) {
    const int sy = y + (line - swatch) / 2;
    c.SetPenColor(e.Color);
    c.SetBrushColor(e.Color);
    c.Rectangle(left + kPad, sy, left + kPad + swatch, sy + swatch);
    c.SetBrushColor(g.State.PaperColor);
    c.SetFontColor(e.Color);
    c.TextOut(left + kPad + swatch + kGap, y, e.Text);
    y += line;
  }
  c.SetFontColor(font);
}

BasinInputs BasinInputsOf(const ProblemState& s, int block) {
  BasinInputs in;
  // Everything the map depends on, as texts and numbers; BasinsItem compares two of these to tell
  // whether a kept map still fits.
  in.Texts = {s.EqnText[1].str(), s.EqnText[2].str(), s.YText.str(), s.ZText1.str(),
              s.ZText2.str()};
  in.Numbers = {s.HorzMin, s.HorzMax, s.VertMin, s.VertMax, s.TStart, s.TEnd, s.StepSize,
                static_cast<double>(s.Method), s.RelTol, s.AbsTol, s.ZPeriod, s.ZSwitch,
                static_cast<double>(s.GraphRight - s.GraphLeft),
                static_cast<double>(s.GraphBottom - s.GraphTop)};
  // The parameters as formulas read them.
  for (const double p : {s.Point.A, s.Point.B, s.Point.C, s.Point.D, s.Point.E, s.Point.F})
    in.Numbers.push_back(p);
  in.Block = block;
  return in;
}

BasinsEnd DrawBasins(GraphContext& g, int block, WorkPoll* poll,
                     const std::function<void(double)>& progress, BasinMap& out) {
  BasinOptions o;
  o.Block = block;
  // Each batch of newly classified cells is painted as it arrives, so the picture fills in while
  // the work runs; progress then gets the finished fraction.
  return ComputeBasins(g.State, o, poll,
                       [&](const BasinMap& map, const std::vector<int>& cells, double fraction) {
                         PaintBasinCells(g, map, cells);
                         if (progress) progress(fraction);
                       },
                       out);
}

BasinsItem::BasinsItem(int block, std::shared_ptr<const BasinMap> map, BasinInputs inputs)
    : block_(block), map_(std::move(map)), inputs_(std::move(inputs)) {}

bool BasinsItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  if (!PhaseAxesFit(s)) return true;
  BasinSceneNotes& notes = d.Notes.Get<BasinSceneNotes>();
  const BasinInputs now = BasinInputsOf(s, block_);
  if (!map_ || !(inputs_ == now)) {
    auto map = std::make_shared<BasinMap>();
    notes.End = DrawBasins(d.G, block_, &d.Pace, {}, *map);
    // A stopped computation's partial map goes to the notes but not into map_, so the next Draw
    // starts again; false reports the stop.
    if (notes.End == BasinsEnd::Stopped) {
      notes.Map = map;
      return false;
    }
    map_ = std::move(map);
    inputs_ = now;
  }
  notes.Map = map_;
  // Even right after a fresh computation the whole map is painted again, since only this step
  // draws the axes, ticks and key over the cells.
  PaintBasins(d.G, *map_);
  return true;
}
