// The scene on the recording canvas: each kind of item, drawn again by
// DrawScene, gives the pixels and texts its command gave, after the
// settings it keeps have changed and whatever pen the canvas had; a
// sequence of items gives what the commands gave one after another.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "auxfuncs/auxitems.h"
#include "auxfuncs/yfunction.h"
#include "auxfuncs/zfunction.h"
#include "formula/evaluator.h"
#include "graph/graphfixture.h"
#include "graph/graphitems.h"
#include "graph/pointer.h"
#include "graph/scene.h"
#include "phaseplane/phasedrawing.h"
#include "phaseplane/phaseitems.h"
#include "solver/directionfield.h"
#include "solver/rundrawing.h"
#include "solver/samples.h"
#include "solver/solveritems.h"

namespace {

// A drawing command's core: it draws on g as the command does, and makes
// the item the command appends (taken before it draws, as the command takes it).
struct Command {
  std::function<void(GraphContext&, Evaluator&)> Draw;
  std::function<SceneItemPtr(const ProblemState&)> Item;
};

Command RunCommand() {
  return {[](GraphContext& g, Evaluator& ev) { DrawRun(g, ev); },
          [](const ProblemState& s) -> SceneItemPtr {
            if (s.ProblemMode == '4') return std::make_shared<PursuitItem>(s);
            return std::make_shared<RunItem>(s);
          }};
}

Command FieldCommand() {
  return {[](GraphContext& g, Evaluator& ev) { DrawDirectionField(g, ev); },
          [](const ProblemState& s) { return std::make_shared<FieldItem>(s.CurveColor); }};
}

Command SamplesCommand() {
  return {[](GraphContext& g, Evaluator& ev) { DrawSamples(g, ev); },
          [](const ProblemState& s) { return std::make_shared<SamplesItem>(s.CurveColor); }};
}

Command PhaseCommand(unsigned parts) {
  return {[parts](GraphContext& g, Evaluator& ev) {
            PhasePlane plane;
            DrawPhasePlane(g, ev, parts, plane);
          },
          [parts](const ProblemState& s) -> SceneItemPtr {
            if (parts == kNullclineParts) return std::make_shared<NullclinesItem>(s.CurveColor);
            return std::make_shared<RestPointsItem>(s.CurveColor);
          }};
}

Command YCommand() {
  return {[](GraphContext& g, Evaluator& ev) { DrawYFunction(g, ev); },
          [](const ProblemState& s) { return std::make_shared<YFunctionItem>(s); }};
}

Command ZCommand() {
  return {[](GraphContext& g, Evaluator& ev) { DrawZFunction(g, ev); },
          [](const ProblemState& s) { return std::make_shared<ZFunctionItem>(s); }};
}

Command VertCommand() {
  return {[](GraphContext& g, Evaluator&) { DrawVertLine(g); },
          [](const ProblemState& s) { return std::make_shared<VertLineItem>(s.VertLineX, s.CurveColor); }};
}

struct SceneRow {
  const char* name;
  char mode;
  std::function<void(ProblemState&)> setUp;
  Command command;
};

void Pendulum(ProblemState& s) {
  s.EqnText[1] = "X2";
  s.EqnText[2] = "-SIN(X1) - A*X2";
  s.Point.A = 0.3;
  s.InitX[1] = 2;
  s.InitX[2] = 1;
  s.TEnd = 8;
}

void Logistic(ProblemState& s) {
  s.EqnText[1] = "X1*(1-X1/3) + SIN(T)";
  s.InitX[1] = 0.5;
  s.TStart = -2;
}

// The pursued runs along x1 while the pursuer, twice as fast, closes in.
void Chase(ProblemState& s, bool blinking) {
  s.EqnText[1] = "1";
  s.EqnText[2] = "0";
  s.InitX = {0, -4, 0, 0, 3, 0};
  s.SpeedRatio = 2;
  s.BlinkingOn = blinking;
}

void PrintTo(const SceneRow& row, std::ostream* os) { *os << row.name; }

std::vector<SceneRow> Rows() {
  return {
      {"run_mode1", '1', Logistic, RunCommand()},
      {"run_mode2_backward", '2',
       [](ProblemState& s) {
         Pendulum(s);
         s.Backward = true;
       },
       RunCommand()},
      {"run_mode3_t_across", '3',
       [](ProblemState& s) {
         s.EqnText[1] = "X2";
         s.EqnText[2] = "-X1";
         s.EqnText[3] = "X1*X2";
         s.InitX = {0, 1, 0, 0.5, 0, 0};
         s.HorzVar = 0;
         s.VertVar = 3;
       },
       RunCommand()},
      {"pursuit_plain", '4', [](ProblemState& s) { Chase(s, false); }, RunCommand()},
      {"pursuit_blinking", '4', [](ProblemState& s) { Chase(s, true); }, RunCommand()},
      {"field_mode1", '1', Logistic, FieldCommand()},
      {"field_mode2", '2', Pendulum, FieldCommand()},
      {"samples", '1', Logistic, SamplesCommand()},
      {"nullclines", '2', Pendulum, PhaseCommand(kNullclineParts)},
      {"rest_points", '2', Pendulum, PhaseCommand(kEquilibriumParts)},
      {"y_function_with_a_pole", '1',
       [](ProblemState& s) {
         s.YText = "1/(T-1) + A";
         s.Point.A = 1;
         s.TStart = -4;
       },
       YCommand()},
      {"z_function", '1',
       [](ProblemState& s) {
         s.ZText1 = "T/2";
         s.ZText2 = "-1";
         s.ZPeriod = 3;
         s.ZSwitch = 2;
       },
       ZCommand()},
      {"vertical_line", '1', [](ProblemState& s) { s.VertLineX = 1.5; }, VertCommand()},
  };
}

// Everything an item keeps, changed after the command: the scene must draw
// with what it kept, and leave the changed settings in place.
void ChangeKeptSettings(ProblemState& s) {
  s.CurveColor = 0x00A000;
  for (double& x : s.InitX) x += 0.75;
  s.TStart += 0.5;
  s.TEnd -= 1;
  s.StepSize *= 2;
  s.Backward = !s.Backward;
  s.SpeedRatio = 1.25;
  s.BlinkingOn = !s.BlinkingOn;
  s.YText = "T*T";
  s.ZText1 = "1";
  s.ZText2 = "2";
  s.ZPeriod = 5;
  s.ZSwitch = 1;
  s.VertLineX = -2.5;
}

class SceneFixture : public GraphFixture {
 protected:
  // A second image of the same size, blank as the first.
  std::unique_ptr<RecordingCanvas> Other() {
    const PixelRect r = geometry.Image1();
    return std::make_unique<RecordingCanvas>(r.Width, r.Height);
  }
  GraphContext On(RecordingCanvas& c) { return GraphContext{s, geometry, c, *window, host}; }
  static int Differences(const RecordingCanvas& a, const RecordingCanvas& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
  }
  static void ExpectSameTexts(const RecordingCanvas& a, const RecordingCanvas& b) {
    ASSERT_EQ(a.Texts().size(), b.Texts().size());
    for (size_t k = 0; k < a.Texts().size(); ++k) {
      const TextRecord &p = a.Texts()[k], &q = b.Texts()[k];
      EXPECT_EQ(p.x, q.x);
      EXPECT_EQ(p.y, q.y);
      EXPECT_EQ(p.text, q.text);
      EXPECT_EQ(p.fontColor, q.fontColor);
    }
  }
  Evaluator ev{s};
};

class SceneKinds : public SceneFixture, public ::testing::WithParamInterface<SceneRow> {};

TEST_P(SceneKinds, TheItemDrawsWhatItsCommandDrew) {
  const SceneRow& row = GetParam();
  Start(row.mode);
  row.setUp(s);
  const auto blank = Other();
  Blank(*blank);

  Blank();
  const SceneItemPtr item = row.command.Item(s);
  row.command.Draw(*context, ev);
  ASSERT_GT(Differences(*image, *blank), 0) << "the command drew nothing";

  ChangeKeptSettings(s);
  const ProblemState changed = s;
  const auto again = Other();
  Blank(*again);
  // A pen the drawing before left: the item sets its own.
  again->SetPenWidth(1);
  again->SetPenStyle(PenStyle::DashDot);
  again->SetPenColor(0x123456);
  Scene scene;
  scene.Add(item);
  GraphContext g = On(*again);
  ASSERT_TRUE(DrawScene(scene, g, ev));

  EXPECT_EQ(Differences(*image, *again), 0);
  ExpectSameTexts(*image, *again);
  EXPECT_EQ(s.CurveColor, changed.CurveColor);
  EXPECT_EQ(s.InitX, changed.InitX);
  EXPECT_EQ(s.TStart, changed.TStart);
  EXPECT_EQ(s.TEnd, changed.TEnd);
  EXPECT_EQ(s.StepSize, changed.StepSize);
  EXPECT_EQ(s.Backward, changed.Backward);
  EXPECT_EQ(s.SpeedRatio, changed.SpeedRatio);
  EXPECT_EQ(s.BlinkingOn, changed.BlinkingOn);
  EXPECT_EQ(s.YText.str(), changed.YText.str());
  EXPECT_EQ(s.ZText1.str(), changed.ZText1.str());
  EXPECT_EQ(s.ZPeriod, changed.ZPeriod);
  EXPECT_EQ(s.VertLineX, changed.VertLineX);
  EXPECT_FALSE(s.ContinueDrawing);
}

INSTANTIATE_TEST_SUITE_P(EachKind, SceneKinds, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// Commands one after another, each taking the pen the one before left,
// against their scene drawn in one go.
TEST_F(SceneFixture, ASequenceDrawsWhatItsCommandsDrew) {
  Start('1');
  Logistic(s);
  s.YText = "2*SIN(T)";
  s.VertLineX = 1.5;
  Blank();
  Scene scene;
  for (const Command& c : {FieldCommand(), RunCommand(), SamplesCommand(), YCommand(),
                           VertCommand(), ZCommand(), SamplesCommand()}) {
    scene.Add(c.Item(s));
    c.Draw(*context, ev);
    s.CurveColor += 0x202020;  // each in a colour of its own
    s.InitX[1] += 0.5;
  }
  const auto again = Other();
  Blank(*again);
  GraphContext g = On(*again);
  ASSERT_TRUE(DrawScene(scene, g, ev));
  EXPECT_EQ(Differences(*image, *again), 0);
  ExpectSameTexts(*image, *again);
}

// A picture is stretched over the whole image, nearest pixel.
TEST_F(SceneFixture, APictureCoversTheWholeImage) {
  Start('1');
  const PixelPicture picture{2, 2, {0x0000FF, 0x00FF00, 0xFF0000, 0x000000}};
  Scene scene;
  scene.Add(std::make_shared<VertLineItem>(1.5, kBlack));
  scene.StartWith(std::make_shared<PictureItem>(picture));
  ASSERT_EQ(scene.Items().size(), 1u);
  ASSERT_TRUE(DrawScene(scene, *context, ev));
  const int w = image->Width(), h = image->Height();
  EXPECT_EQ(image->Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(image->Pixel(w - 1, 0), 0x00FF00u);
  EXPECT_EQ(image->Pixel(0, h - 1), 0xFF0000u);
  EXPECT_EQ(image->Pixel(w - 1, h - 1), 0x000000u);
  EXPECT_EQ(image->Pixel(w / 2 - 1, h / 2 - 1), 0x0000FFu);
  EXPECT_EQ(image->Pixel((w + 1) / 2, (h + 1) / 2), 0x000000u);
}

// A cancel during the drawing ends the scene: the items after it are not drawn.
TEST_F(SceneFixture, CancelDrawEndsTheScene) {
  Start('1');
  Logistic(s);
  Blank();
  Scene scene;
  scene.Add(std::make_shared<RunItem>(s));
  scene.Add(std::make_shared<VertLineItem>(4.5, 0x00A000));
  ScriptedHost cancelling;
  cancelling.onEvents = [this](int) { s.ContinueDrawing = false; };
  GraphContext g{s, geometry, *image, *window, cancelling};
  Pacer pacer(s, cancelling, std::chrono::milliseconds(0));
  SceneNotes notes;
  s.ContinueDrawing = true;
  EXPECT_FALSE(DrawScene(scene, g, ev, pacer, notes));
  EXPECT_EQ(CountPixels(0x00A000), 0);
}

}  // namespace
