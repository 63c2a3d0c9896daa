// The bifurcation picture on the recording canvas: stable curves solid,
// unstable ones dashed, special points marked in their colours, maxima as
// dots; and a closed orbit as a scene item, thick, redrawn only at the
// parameters it was found at.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "bifurcation/bifurcationpicture.h"
#include "bifurcation/cycleitem.h"
#include "graph/scene.h"
#include "solver/fieldfixture.h"

namespace {

constexpr int kW = 600, kH = 400;

// A straight curve of rest points at height v over p in [0, 1].
RestBranch Line(double v, bool stable) {
  RestBranch b;
  for (int i = 0; i <= 50; ++i) {
    ContinuationPoint pt;
    pt.P = i / 50.0;
    pt.X[0] = v;
    pt.Stable = stable;
    pt.Unstable = stable ? 0 : 1;
    b.Points.push_back(pt);
  }
  return b;
}

// Runs of the colour along the row, as (start, length) in the plot.
std::vector<std::pair<int, int>> Runs(const RecordingCanvas& c, const DiagramFrame& f, int y,
                                      Colour colour) {
  std::vector<std::pair<int, int>> runs;
  for (int x = f.Left + 1; x < f.Right - 1; ++x) {
    if (c.Pixel(x, y) != colour) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == x) ++runs.back().second;
    else runs.push_back({x, 1});
  }
  return runs;
}

BifurcationDiagram TwoLines() {
  BifurcationDiagram d;
  d.Param = 2;
  d.From = 0;
  d.To = 1;
  d.HasBranches = true;
  d.Branches.Size = 1;
  d.Branches.Branches = {Line(1, true), Line(-1, false)};
  return d;
}

TEST(BifurcationPicture, StableCurvesSolidUnstableDashed) {
  const BifurcationDiagram d = TwoLines();
  RecordingCanvas c(kW, kH);
  DrawBifurcationDiagram(c, kW, kH, d);
  const DiagramFrame f = FrameOf(d, kW, kH);
  const int stableRow = f.ToPixel(0.5, 1).y, unstableRow = f.ToPixel(0.5, -1).y;
  ASSERT_NE(stableRow, unstableRow);
  // One unbroken run across the whole range.
  const auto solid = Runs(c, f, stableRow, kBranchColour);
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_GE(solid[0].second, f.ToPixel(1, 1).x - f.ToPixel(0, 1).x - 2);
  // Dashes of kDashOn pixels with gaps of about kDashOff between them.
  const auto dashes = Runs(c, f, unstableRow, kBranchColour);
  const double span = f.ToPixel(1, -1).x - f.ToPixel(0, -1).x;
  EXPECT_NEAR(static_cast<double>(dashes.size()), span / (kDashOn + kDashOff), 2);
  for (std::size_t i = 1; i + 1 < dashes.size(); ++i) {
    EXPECT_NEAR(dashes[i].second, kDashOn, 1.5);
    EXPECT_NEAR(dashes[i + 1].first - dashes[i].first, kDashOn + kDashOff, 1.5);
  }
  // The title and the axis names.
  std::vector<std::string> texts;
  for (const TextRecord& t : c.Texts()) texts.push_back(t.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Rest points of x1 along b"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "b"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "x1"), texts.end());
}

TEST(BifurcationPicture, SpecialPointsMarkedInTheirColours) {
  BifurcationDiagram d = TwoLines();
  const struct {
    SpecialKind Kind;
    double P;
    const char* Mark;
  } cases[] = {{SpecialKind::Fold, 0.2, "F"},
               {SpecialKind::BranchPoint, 0.5, "BP"},
               {SpecialKind::Hopf, 0.8, "H"}};
  for (const auto& k : cases) {
    SpecialPoint sp;
    sp.Kind = k.Kind;
    sp.P = k.P;
    sp.X[0] = 1;
    d.Branches.Special.push_back(sp);
  }
  RecordingCanvas c(kW, kH);
  DrawBifurcationDiagram(c, kW, kH, d);
  const DiagramFrame f = FrameOf(d, kW, kH);
  for (const auto& k : cases) {
    const PixelPoint p = f.ToPixel(k.P, 1);
    EXPECT_EQ(c.Pixel(p.x, p.y), SpecialPointColour(k.Kind)) << k.Mark;
    const auto text = std::find_if(c.Texts().begin(), c.Texts().end(), [&](const TextRecord& t) {
      return t.text == k.Mark && std::abs(t.x - p.x) < 20;
    });
    ASSERT_NE(text, c.Texts().end()) << k.Mark;
    EXPECT_EQ(text->fontColor, SpecialPointColour(k.Kind));
  }
}

// Maxima as dots at their parameter and value, within the scale the
// values fit; no curve where there are only maxima.
TEST(BifurcationPicture, MaximaAsDots) {
  BifurcationDiagram d;
  d.Param = 3;
  d.From = 2;
  d.To = 6;
  d.HasOrbits = true;
  for (int i = 0; i < 5; ++i) {
    OrbitColumn col;
    col.P = 2 + i;
    col.Done = true;
    col.Maxima = i < 2 ? std::vector<double>{3.0} : std::vector<double>{2.0, 5.0};
    d.Orbits.push_back(col);
  }
  RecordingCanvas c(kW, kH);
  DrawBifurcationDiagram(c, kW, kH, d);
  const DiagramFrame f = FrameOf(d, kW, kH);
  EXPECT_LT(f.VLo, 2);
  EXPECT_GT(f.VHi, 5);
  int dots = 0;
  for (int y = f.Top + 1; y < f.Bottom - 1; ++y)
    for (int x = f.Left + 1; x < f.Right - 1; ++x) dots += c.Pixel(x, y) == kMaximaColour;
  // Also those at the range's ends, which the frame must not hide.
  EXPECT_EQ(dots, (2 + 3 * 2) * kMaximumDot * kMaximumDot);
  const PixelPoint p = f.ToPixel(4, 5);
  EXPECT_EQ(c.Pixel(p.x, p.y), kMaximaColour);
  EXPECT_EQ(DiagramTitle(d), "Maxima of x1 along c");
}

class CycleItemTest : public FieldFixture {
 protected:
  void SetUp() override {
    StartDrawing('2');
    Window(-3, 3, -3, 3);
    s.CurveColor = 0x0000FF;
    for (int i = 0; i <= 200; ++i) {
      const double a = 2 * std::numbers::pi * i / 200;
      FlowPoint x{};
      x[0] = 2 * std::cos(a);
      x[1] = 2 * std::sin(a);
      circle.push_back(x);
    }
  }
  std::vector<FlowPoint> circle;
};

TEST_F(CycleItemTest, ThickInItsColourAndOnlyAtItsParameters) {
  Scene scene;
  scene.Add(std::make_shared<CycleItem>(circle, 2, ParametersOf(s), Colour{0x00AA00}));
  ASSERT_TRUE(DrawScene(scene, *context, ev));
  const auto lines = log->lines;
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) {
    if (l.Color == 0x00AA00) {
      EXPECT_EQ(l.Width, CycleItem::kPenWidth);
    }
  }
  // Across the orbit at (2, 0): as many pixels as the pen is wide.
  const PixelPoint right = geometry.WorldToImage(2, 0);
  int across = 0;
  for (int x = right.x - 10; x <= right.x + 10; ++x) across += image->Pixel(x, right.y) == 0x00AA00;
  EXPECT_GE(across, CycleItem::kPenWidth);
  EXPECT_TRUE(image->Pixel(geometry.WorldToImage(0, 2).x, geometry.WorldToImage(0, 2).y) ==
              0x00AA00);
  // The pen as before.
  EXPECT_EQ(image->PenWidth(), 2);

  // A slider moved a: the orbit of the old system is left out.
  Blank();
  s.ParamVals[1] = 0.25;
  CopyParameters(s);
  ASSERT_TRUE(DrawScene(scene, *context, ev));
  EXPECT_EQ(CountPixels(0x00AA00), 0);
  // t across: no curve of it either.
  s.ParamVals[1] = 0;
  CopyParameters(s);
  s.HorzVar = 0;
  ASSERT_TRUE(DrawScene(scene, *context, ev));
  EXPECT_EQ(CountPixels(0x00AA00), 0);
}

}  // namespace
