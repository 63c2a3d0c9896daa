// The basins as an item of the scene, on the recording canvas: tints under
// the curves and markers, the scale over them, the legend, a redraw that
// reuses the map until the problem changes, and the place in the scene.
#include <gtest/gtest.h>

#include <memory>

#include "basins/basinitems.h"
#include "graph/graphitems.h"
#include "phaseplane/phasedrawing.h"
#include "phaseplane/phasefixture.h"
#include "phaseplane/phaseitems.h"
#include "solver/solveritems.h"

namespace {

class BasinItems : public PhaseFixture {
 protected:
  void Duffing() {
    Pair("X2", "X1 - X1^3 - A*X2");
    s.ParamVals[1] = 0.25;
    CopyParameters(s);
    Window(-2, 2, -2, 2);
    s.TStart = 0;
    s.TEnd = 50;
    s.StepSize = 0.05;
  }
  // Draws the scene on a blank graph; the notes the basins left.
  BasinSceneNotes DrawAll(const Scene& scene) {
    Blank();
    SceneNotes notes;
    EXPECT_TRUE(DrawScene(scene, *context, ev, Quiet(), notes));
    const BasinSceneNotes* basins = notes.Find<BasinSceneNotes>();
    return basins ? *basins : BasinSceneNotes{};
  }
  Colour At(double h, double v) const {
    const PixelPoint p = geometry.WorldToImage(h, v);
    return image->Pixel(p.x, p.y);
  }
};

TEST_F(BasinItems, TintsLieUnderTheRunAndTheMarkers) {
  Duffing();
  Scene scene;
  s.InitX[1] = 1.5;
  s.InitX[2] = 1.5;
  scene.Add(DrawButtonItem(s));
  scene.Add(std::make_shared<RestPointsItem>(s.CurveColor));
  scene.Add(std::make_shared<BasinsItem>(4));
  // The basins go first, whenever they were added.
  ASSERT_EQ(scene.Items().size(), 3u);
  EXPECT_EQ(scene.Items().front()->Kind(), SceneKind::Basins);
  const BasinSceneNotes notes = DrawAll(scene);
  ASSERT_TRUE(notes.Map);
  const BasinMap& map = *notes.Map;
  EXPECT_EQ(notes.End, BasinsEnd::Done);
  // The run from its start is still there, and so is the marker of the
  // focus it ends at (a filled square in the marker colour).
  EXPECT_TRUE(CurveAt(1.5, 1.5));
  EXPECT_EQ(At(1, 0), PhaseColoursFor(s).RestPoint);
  // Away from curves and markers, a start's pixel has its class's tint,
  // paler than its colour.
  int right = -1;
  for (int k = 0; k < map.RestPoints(); ++k)
    if (map.Classes[static_cast<std::size_t>(k)].Point.X1 > 0.5) right = k;
  ASSERT_GE(right, 0);
  const Colour tint = BasinTint(map, right, s.PaperColor);
  EXPECT_NE(tint, BasinColour(map, right));
  EXPECT_NE(tint, s.PaperColor);
  EXPECT_EQ(At(1.2, -0.6), tint);
  EXPECT_GT(CountPixels(tint), image->Width() * image->Height() / 5);
  // The zero axes over the tints, the border as the cleared graph has it.
  EXPECT_GT(CountPixels(s.AxesColor), 500);
  EXPECT_EQ(image->Pixel(0, 3), kBlack);
  EXPECT_EQ(image->PenColor(), s.CurveColor);
  EXPECT_EQ(image->PenWidth(), 1);
  // The legend names the two attractors and what else holds starts.
  const std::vector<LegendEntry> legend = BasinLegend(map);
  ASSERT_GE(legend.size(), 2u);
  EXPECT_EQ(legend[0].Text, "(-1, 0)");
  bool named = false;
  for (const LegendEntry& e : legend) {
    EXPECT_NE(e.Text, "periodic orbit");
    if (e.Text == "(1, 0)") {
      named = true;
      EXPECT_EQ(e.Color, BasinColour(map, right));
    }
  }
  EXPECT_TRUE(named);
}

TEST_F(BasinItems, ARedrawReusesTheMapUntilTheProblemChanges) {
  Duffing();
  Scene scene;
  scene.Add(std::make_shared<BasinsItem>(16));
  const BasinSceneNotes first = DrawAll(scene);
  const BasinSceneNotes again = DrawAll(scene);
  ASSERT_TRUE(first.Map);
  EXPECT_EQ(first.Map, again.Map);
  const Colour before = At(1.2, -0.6);
  // Stronger damping: computed anew, and the same start still ends right.
  s.ParamVals[1] = 0.5;
  CopyParameters(s);
  const BasinSceneNotes changed = DrawAll(scene);
  ASSERT_TRUE(changed.Map);
  EXPECT_NE(changed.Map, first.Map);
  EXPECT_EQ(At(1.2, -0.6), before);
  // A newer basins item replaces the old one.
  scene.Add(std::make_shared<BasinsItem>(8));
  ASSERT_EQ(scene.Items().size(), 1u);
  // Other axes: nothing drawn, nothing computed.
  s.VertVar = 1;
  s.HorzVar = 2;
  EXPECT_FALSE(DrawAll(scene).Map);
}

// The picture names the classes too (saved and rendered graphs have no
// status bar): each entry of the legend is written on the image in its
// colour, beside a swatch of that colour, in a framed box on the paper.
TEST_F(BasinItems, ThePictureCarriesTheLegend) {
  // The damped pendulum: three rest points and starts that leave the window.
  Pair("X2", "-SIN(X1) - 0.2*X2");
  Window(-10, 10, -4, 4);
  s.TStart = 0;
  s.TEnd = 50;
  s.StepSize = 0.05;
  s.FontSize = 9;
  image->SetFontSize(s.FontSize);
  Scene scene;
  scene.Add(std::make_shared<BasinsItem>(16));
  Blank();
  image->ClearTexts();
  const BasinSceneNotes notes = DrawAll(scene);
  ASSERT_TRUE(notes.Map);
  const std::vector<LegendEntry> legend = BasinLegend(*notes.Map);
  bool leaves = false;
  for (const LegendEntry& e : legend) leaves = leaves || e.Text == "leaves the window";
  EXPECT_TRUE(leaves);
  ASSERT_GE(legend.size(), 4u);
  int previousY = -1;
  for (const LegendEntry& e : legend) {
    SCOPED_TRACE(e.Text);
    const TextRecord* written = nullptr;
    for (const TextRecord& r : image->Texts())
      if (r.text == e.Text) written = &r;
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->fontColor, e.Color);
    // One entry a line, in the legend's order, inside the image.
    EXPECT_GT(written->y, previousY);
    previousY = written->y;
    EXPECT_GT(written->x, 1);
    EXPECT_LT(written->x + image->TextWidth(e.Text), image->Width() - 1);
    EXPECT_LT(written->y + image->TextHeight(e.Text), image->Height() - 1);
    // Its swatch, left of the text, in the full colour (not the tint).
    const int sx = written->x - 6, sy = written->y + image->TextHeight(e.Text) / 2;
    EXPECT_EQ(image->Pixel(sx, sy), e.Color);
    // The text's box is the paper, so that it reads over the tints.
    EXPECT_EQ(image->Pixel(written->x + 1, written->y + 1), s.PaperColor);
  }
  // The font colour stays the scale's, as the axes left it.
  EXPECT_EQ(image->FontColor(), s.FontColor);
  // Without any computed cell there is nothing to name and no box.
  BasinMap empty;
  empty.Grid = notes.Map->Grid;
  empty.Classes = notes.Map->Classes;
  empty.Cells.assign(notes.Map->Cells.size(), -1);
  Blank();
  image->ClearTexts();
  PaintBasinKey(*context, empty);
  EXPECT_TRUE(image->Texts().empty());
}

TEST_F(BasinItems, AStoppedDrawingEndsCancelledAndAPictureStaysFirst) {
  Duffing();
  Scene scene;
  scene.StartWith(std::make_shared<PictureItem>(PixelPicture{1, 1, {kWhite}}));
  scene.Add(std::make_shared<VertLineItem>(0.5, s.CurveColor));
  scene.Add(std::make_shared<BasinsItem>(2));
  ASSERT_EQ(scene.Items().size(), 3u);
  EXPECT_EQ(scene.Items()[0]->Kind(), SceneKind::Picture);
  EXPECT_EQ(scene.Items()[1]->Kind(), SceneKind::Basins);
  // Cancel Draw at the first events.
  s.ContinueDrawing = true;
  scripted.onEvents = [this](int) { s.ContinueDrawing = false; };
  Pacer pacer(s, scripted, std::chrono::milliseconds(0));
  SceneNotes notes;
  Blank();
  EXPECT_FALSE(DrawScene(scene, *context, ev, pacer, notes));
  const BasinSceneNotes* basins = notes.Find<BasinSceneNotes>();
  ASSERT_TRUE(basins);
  EXPECT_EQ(basins->End, BasinsEnd::Stopped);
}

}  // namespace
