// The phase plane on the recording canvas: the nullclines' colours apart
// from the curve's, the rest points' marks, the mode and axes rules, the
// record of what was drawn, and the redraw after a parameter changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>
#include <set>

#include "graph/scene.h"
#include "phasefixture.h"
#include "phaseplane/phasedrawing.h"
#include "phaseplane/phaseitems.h"
#include "solver/solveritems.h"

namespace {

// Adds two helpers to the shared phase fixture: one counts the logged segments of a colour, the
// other draws the chosen parts with a throwaway analysis.
class PhaseDrawing : public PhaseFixture {
 protected:
  // A width of 0 matches segments of any width, so LinesIn(c) counts every segment in c while
  // LinesIn(c, 2) counts only the 2-pixel ones.
  size_t LinesIn(Colour c, int width = 0) const {
    return std::count_if(log->lines.begin(), log->lines.end(), [&](const LineLogCanvas::Line& l) {
      return l.Color == c && (width == 0 || l.Width == width);
    });
  }
  // The plane is local, so whatever the analysis finds is dropped; tests that inspect rest points
  // or the unparsed formula keep their own PhasePlane instead.
  PhaseDrawResult Draw(unsigned parts) {
    PhasePlane plane;
    return DrawPhasePlane(*context, ev, parts, plane);
  }
};

TEST_F(PhaseDrawing, ColoursStayApartFromTheCurveAndPaper) {
  const PhaseColours usual = PhaseColoursFor(s);
  EXPECT_EQ(usual.X1, RgbColour(255, 128, 0));
  EXPECT_EQ(usual.X2, RgbColour(0, 160, 160));
  EXPECT_EQ(usual.RestPoint, kBlack);
  // Whatever the curve and paper colours, the five stay apart.
  for (Colour curve : {s.CurveColor, usual.X1, usual.X2, kBlack})
    for (Colour paper : {kWhite, kBlack, usual.X1, usual.X2}) {
      // Each pass sets one curve and paper pair, including pairs equal to the usual nullcline
      // colours, so the colours chosen for X1, X2 and rest points must move away from them.
      s.CurveColor = curve;
      s.PaperColor = paper;
      const PhaseColours c = PhaseColoursFor(s);
      // The set removes duplicates: when curve equals paper only four distinct colours can exist,
      // otherwise all five must differ.
      const std::set<Colour> all = {c.X1, c.X2, c.RestPoint, curve, paper};
      EXPECT_EQ(all.size(), curve == paper ? 4u : 5u) << curve << " " << paper;
    }
}

TEST_F(PhaseDrawing, NullclinesInTheirColoursWithALegend) {
  // X1' = X2^2 - 1 is zero on x2 = 1 and x2 = -1, two horizontal lines; X2' = X1 is zero on x1 =
  // 0, one vertical line, hence roughly twice as many X1 pieces as X2 pieces.
  Pair("X2^2 - 1", "X1");
  EXPECT_EQ(Draw(kNullclineParts), PhaseDrawResult::Drawn);
  const PhaseColours c = PhaseColoursFor(s);
  // Two horizontal lines and one vertical line of 2-pixel pieces.
  EXPECT_GT(LinesIn(c.X1, 2), 500u);
  EXPECT_GT(LinesIn(c.X2, 2), 250u);
  EXPECT_EQ(LinesIn(s.CurveColor), 0u);
  // (2.5, 1) and (-2.5, -1) lie on the two X1 nullclines and (0, 3) on the X2 nullcline, so those
  // pixels must carry the nullcline colours.
  const PixelPoint top = geometry.WorldToImage(2.5, 1), bottom = geometry.WorldToImage(-2.5, -1);
  EXPECT_EQ(image->Pixel(top.x, top.y), c.X1);
  EXPECT_EQ(image->Pixel(bottom.x, bottom.y), c.X1);
  const PixelPoint mid = geometry.WorldToImage(0, 3);
  EXPECT_EQ(image->Pixel(mid.x, mid.y), c.X2);
  const std::vector<LegendEntry> legend = NullclineLegend(s);
  ASSERT_EQ(legend.size(), 2u);
  EXPECT_EQ(legend[0].Text, "X1' = 0 (orange)");
  EXPECT_EQ(legend[0].Color, c.X1);
  EXPECT_EQ(legend[1].Text, "X2' = 0 (teal)");
  EXPECT_EQ(legend[1].Color, c.X2);
  // After drawing, the pen is expected back in the curve colour at width 1, so later runs are not
  // drawn in a nullcline colour.
  EXPECT_EQ(image->PenColor(), s.CurveColor);
  EXPECT_EQ(image->PenWidth(), 1);
}

TEST_F(PhaseDrawing, RestPointsMarkedByType) {
  // The pendulum's rest points are x2 = 0, x1 = k pi; on -7 .. 7 that gives k = -2 .. 2, five
  // points, since 3 pi is about 9.42.
  Pair("X2", "-SIN(X1) - A*X2");
  Window(-7, 7, -7, 7);
  PhasePlane plane;
  EXPECT_EQ(DrawPhasePlane(*context, ev, kEquilibriumParts, plane), PhaseDrawResult::Drawn);
  ASSERT_EQ(plane.RestPoints.size(), 5u);
  const Colour mark = PhaseColoursFor(s).RestPoint;
  // A saddle's cross leaves its centre marked; a centre's diamond leaves it blank.
  const PixelPoint saddle = geometry.WorldToImage(std::numbers::pi, 0);
  const PixelPoint centre = geometry.WorldToImage(0, 0);
  EXPECT_EQ(image->Pixel(saddle.x, saddle.y), mark);
  EXPECT_NE(image->Pixel(centre.x, centre.y), mark);
  // Four pixels right of the origin lies on the centre's diamond, whose middle stays unmarked.
  EXPECT_EQ(image->Pixel(centre.x + 4, centre.y), mark);
  // With damping the centres are stable foci: filled squares.
  s.Point.A = 1;
  // Blanking first means every marked pixel checked below comes from this second drawing alone.
  Blank();
  EXPECT_EQ(DrawPhasePlane(*context, ev, kEquilibriumParts, plane), PhaseDrawResult::Drawn);
  EXPECT_EQ(plane.RestPoints[2].Type, RestPointType::StableFocus);
  for (int dx : {-3, 0, 3})
    for (int dy : {-3, 0, 3}) EXPECT_EQ(image->Pixel(centre.x + dx, centre.y + dy), mark);
  // The filled squares must leave the brush solid in the paper colour rather than cleared.
  EXPECT_FALSE(image->BrushClear());
  EXPECT_EQ(image->BrushColor(), s.PaperColor);
}

TEST_F(PhaseDrawing, OnlyForThePairWithX1AcrossAndX2Up) {
  Pair("X2", "-X1");
  struct Case {
    int horz, vert;
    PhaseDrawResult result;
  };
  // Each command names itself in the message, not the direction field.
  const std::pair<unsigned, const char*> commands[] = {
      {kNullclineParts, kNullclinesAxesMessage}, {kEquilibriumParts, kEquilibriaAxesMessage}};
  // Only x1 across (horizontal variable 1) and x2 up (vertical variable 2) draws; t across, x2
  // across, or the same variable on both axes is refused.
  for (const Case& c : {Case{0, 1, PhaseDrawResult::WrongAxes}, Case{2, 1, PhaseDrawResult::WrongAxes},
                        Case{1, 1, PhaseDrawResult::WrongAxes}, Case{1, 2, PhaseDrawResult::Drawn}}) {
    for (const auto& [parts, message] : commands) {
      // Encodes the case as one number, e.g. horz 1 and vert 2 give 120 plus the parts mask, so a
      // failure shows which case and command it came from.
      SCOPED_TRACE(c.horz * 100 + c.vert * 10 + static_cast<int>(parts));
      s.HorzVar = c.horz;
      s.VertVar = c.vert;
      // Messages and lines are cleared each pass so a refusal is judged only by what this single
      // call produced.
      scripted.messages.clear();
      log->lines.clear();
      EXPECT_EQ(Draw(parts), c.result);
      if (c.result == PhaseDrawResult::WrongAxes) {
        ASSERT_EQ(scripted.messages.size(), 1u);
        EXPECT_EQ(scripted.messages[0], message);
        EXPECT_TRUE(log->lines.empty());
      } else {
        EXPECT_TRUE(scripted.messages.empty());
        EXPECT_FALSE(log->lines.empty());
      }
    }
  }
  // A one-equation mode is refused without any message, unlike the wrong axes.
  s.ProblemMode = '1';
  s.HorzVar = 1;
  s.VertVar = 2;
  scripted.messages.clear();
  EXPECT_EQ(Draw(kAllPhaseParts), PhaseDrawResult::WrongMode);
  EXPECT_TRUE(scripted.messages.empty());
}

TEST_F(PhaseDrawing, AFormulaThatDoesNotParseDrawsNothing) {
  // The command brings the correction dialog; the drawing only says why.
  Pair("X2", "SIN(X1");
  for (unsigned parts : {kNullclineParts, kEquilibriumParts}) {
    PhasePlane plane;
    EXPECT_EQ(DrawPhasePlane(*context, ev, parts, plane), PhaseDrawResult::BadFormula);
    EXPECT_EQ(plane.Unparsed, 2);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_TRUE(scripted.messages.empty());
  }
}

TEST_F(PhaseDrawing, CancelDrawStopsIt) {
  Pair("X2", "-SIN(X1)");
  PhasePlane plane;
  // The scripted event hook runs as the pacer yields; on its third call drawing is switched off,
  // and no segment has been logged by then.
  Pacer& pacer = Watchdog();
  scripted.onEvents = [this](int n) {
    if (n == 3) s.ContinueDrawing = false;
  };
  EXPECT_EQ(DrawPhasePlane(*context, ev, kAllPhaseParts, pacer, plane), PhaseDrawResult::Cancelled);
  EXPECT_TRUE(log->lines.empty());
}

// The start values of a scene's run.
const RunStart& StartOf(const SceneItemPtr& item) {
  // The reference dynamic_cast throws std::bad_cast if the item is not a RunItem.
  return dynamic_cast<const RunItem&>(*item).Start();
}

// A second nullclines item keeps its first place without duplicating; runs past kMaxRuns push out
// the oldest, so after kMaxRuns + 5 runs the first run is gone and the field moves up to index 1.
TEST(Scene, KeepsTheOrderOnceEachAndTheLatestRuns) {
  ProblemState s;
  Scene r;
  r.Add(std::make_shared<NullclinesItem>(s.CurveColor));
  s.InitX[1] = 1;
  r.Add(std::make_shared<RunItem>(s));
  r.Add(std::make_shared<FieldItem>(s.CurveColor));
  r.Add(std::make_shared<NullclinesItem>(s.CurveColor));
  ASSERT_EQ(r.Items().size(), 3u);
  EXPECT_EQ(r.Items()[0]->Kind(), SceneKind::Nullclines);
  EXPECT_EQ(r.Items()[1]->Kind(), SceneKind::Run);
  EXPECT_EQ(StartOf(r.Items()[1]).InitX[1], 1);
  EXPECT_EQ(r.Items()[2]->Kind(), SceneKind::Field);
  for (size_t k = 2; k <= Scene::kMaxRuns + 5; ++k) {
    s.InitX[1] = static_cast<double>(k);
    r.Add(std::make_shared<RunItem>(s));
  }
  size_t runs = 0;
  for (const SceneItemPtr& item : r.Items()) runs += item->Kind() == SceneKind::Run;
  EXPECT_EQ(runs, Scene::kMaxRuns);
  EXPECT_EQ(StartOf(r.Items().back()).InitX[1], Scene::kMaxRuns + 5);
  EXPECT_EQ(r.Items()[0]->Kind(), SceneKind::Nullclines);
  EXPECT_EQ(r.Items()[1]->Kind(), SceneKind::Field);
  r.Clear();
  EXPECT_TRUE(r.Items().empty());
}

class Redrawing : public PhaseDrawing {
 protected:
  // Records a field, nullclines, rest points and three runs from (1, 0), (2, 0) and (3, 0), each
  // run capturing the start values current when it is added.
  void SetUp() override {
    PhaseDrawing::SetUp();
    Pair("X2", "-SIN(X1) - A*X2");
    Window(-7, 7, -7, 7);
    record.Add(std::make_shared<FieldItem>(s.CurveColor));
    record.Add(std::make_shared<NullclinesItem>(s.CurveColor));
    record.Add(std::make_shared<RestPointsItem>(s.CurveColor));
    for (double x1 : {1.0, 2.0, 3.0}) {
      s.InitX[1] = x1;
      s.InitX[2] = 0;
      record.Add(std::make_shared<RunItem>(s));
    }
    // The settings of the moment, which the redraw must leave alone.
    s.InitX = {0, 0.5, 0.25, 0, 0, 0};
    s.TStart = 1;
    s.TEnd = 2;
    s.StepSize = 0.05;
    s.Backward = true;
  }
  Scene record;
};

TEST_F(Redrawing, DrawsEveryItemWithTheNewParameter) {
  for (double a : {0.0, 1.0}) {
    SCOPED_TRACE(a);
    s.Point.A = a;
    log->lines.clear();
    Blank();
    const RedrawResult r = Redraw(*context, ev, record);
    EXPECT_FALSE(r.Cancelled);
    EXPECT_TRUE(r.NullclinesDrawn);
    ASSERT_TRUE(r.RestPoints);
    ASSERT_EQ(r.RestPoints->size(), 5u);
    // The middle rest point, at the origin, is a centre undamped and a stable focus at A = 1.
    EXPECT_EQ((*r.RestPoints)[2].Type, a == 0 ? RestPointType::Centre : RestPointType::StableFocus);
    const PhaseColours c = PhaseColoursFor(s);
    EXPECT_GT(LinesIn(s.CurveColor, 1), 841u);  // the field's marks and arrowheads
    EXPECT_GT(LinesIn(s.CurveColor, 2), 3u * 40);  // three runs, drawn at once
    EXPECT_GT(LinesIn(c.X1), 100u);
    EXPECT_GT(LinesIn(c.X2), 100u);
    EXPECT_GT(CountPixels(c.RestPoint), 5 * 16);
    // Every pacing delay is zero: a redraw draws all at once instead of animating runs.
    EXPECT_TRUE(std::all_of(scripted.delays.begin(), scripted.delays.end(),
                            [](int ms) { return ms == 0; }));
    EXPECT_TRUE(scripted.messages.empty());
    EXPECT_EQ(s.InitX, (Vec5{0, 0.5, 0.25, 0, 0, 0}));
    EXPECT_EQ(s.TStart, 1);
    EXPECT_EQ(s.TEnd, 2);
    EXPECT_EQ(s.StepSize, 0.05);
    EXPECT_TRUE(s.Backward);
  }
}

TEST_F(Redrawing, RunsFollowTheirStartingPoints) {
  // Undamped, the run from (3, 0) stays on its closed orbit: it never comes
  // near the centre; damped, it spirals into the stable focus at 0.
  const PixelPoint centre = geometry.WorldToImage(0, 0);
  for (double a : {0.0, 1.0}) {
    s.Point.A = a;
    Scene one;
    s.InitX[1] = 3;
    s.InitX[2] = 0;
    // TEnd = 30 gives the damped run time to spiral close to the origin.
    s.TEnd = 30;
    one.Add(std::make_shared<RunItem>(s));
    log->lines.clear();
    Redraw(*context, ev, one);
    // Tracks the smallest Manhattan distance in pixels from any segment end to the origin's pixel,
    // starting from a value larger than any image.
    int nearest = 1 << 30;
    for (const auto& l : log->lines)
      nearest = std::min(nearest, std::abs(l.To.x - centre.x) + std::abs(l.To.y - centre.y));
    if (a == 0) EXPECT_GT(nearest, 50) << "undamped";
    else EXPECT_LT(nearest, 5) << "damped";
  }
}

TEST_F(Redrawing, LeavesThePhasePlaneOutWhileTheAxesDoNotFit) {
  // Horizontal variable 0 does not fit, so the nullclines and rest points are skipped silently
  // while runs and field still draw.
  s.HorzVar = 0;
  const RedrawResult r = Redraw(*context, ev, record);
  EXPECT_FALSE(r.NullclinesDrawn);
  EXPECT_FALSE(r.RestPoints);
  EXPECT_TRUE(scripted.messages.empty());
  EXPECT_GT(LinesIn(s.CurveColor, 2), 0u);  // the runs still are
  EXPECT_EQ(LinesIn(PhaseColoursFor(s).X1), 0u);
}

TEST_F(Redrawing, CancelDrawEndsIt) {
  Pacer& pacer = Watchdog();
  // Cancelling at the second event ends the redraw before the rest points are analysed, yet the
  // current step size and start values must still come back unchanged.
  scripted.onEvents = [this](int n) {
    if (n == 2) s.ContinueDrawing = false;
  };
  const RedrawResult r = Redraw(*context, ev, record, pacer);
  EXPECT_TRUE(r.Cancelled);
  EXPECT_FALSE(r.RestPoints);
  EXPECT_EQ(s.StepSize, 0.05);
  EXPECT_EQ(s.InitX, (Vec5{0, 0.5, 0.25, 0, 0, 0}));
}

}  // namespace
