/*
 * Scene items redraw the solver's pictures from what they saved. Each Draw borrows its saved
 * colour (and, for a pursuit, the speed ratio and blinking) into the state for the drawing. A run
 * or pursuit also swaps its saved start in through RunFrom, so the state's own settings are back
 * afterwards. How each run ended goes into the ItemEnds notes, and a pursuit's capture text too.
 */
#include "solver/solveritems.h"

#include <memory>

#include "graph/plot.h"
#include "solver/capture.h"
#include "solver/directionfield.h"
#include "solver/pursuitdrawing.h"
#include "solver/rundrawing.h"
#include "solver/samples.h"
#include "solver/solverun.h"

namespace {

// The passes of a run drawn at once: the same 2-pixel segments as the
// animation, without its delay and with events only as the pacer allows.
class QuickPasses : public RunObserver {
 public:
  QuickPasses(GraphContext& g, Pacer& pacer) : g_(g), pacer_(pacer) {}
  bool AnimatePass(int rows) override {
    ProblemState& s = g_.State;
    TakeRow(s, 1);
    PlotPoint p = PlottedPosition(s);
    PlotMoveTo(g_, p.h, p.v);
    // The pen is set after the move to row 1 and put back to 1 pixel after the pass; segments go
    // to Image.LineTo directly rather than through PlotLineTo.
    g_.Image.SetPenWidth(2);
    g_.Image.SetPenStyle(PenStyle::Solid);
    for (int i = 2; i <= rows; ++i) {
      if (!pacer_.KeepGoing()) break;
      TakeRow(s, i);
      p = PlottedPosition(s);
      const PixelPoint q = g_.Geometry.WorldToImage(p.h, p.v);
      g_.Image.LineTo(q.x, q.y);
    }
    g_.Image.SetPenWidth(1);
    // The result follows Stopped, not the break: the pass counts as cancelled only when the pacer
    // has stopped.
    return !pacer_.Stopped();
  }

 private:
  GraphContext& g_;
  Pacer& pacer_;
};

// Runs the computation of item from start with observer and notes how it
// ended; false when cancelled. The state's start is as before afterwards.
bool RunFrom(SceneDraw& d, const SceneItem* item, const RunStart& start, RunObserver& observer) {
  ProblemState& s = d.G.State;
  // The current start is saved before the item's own is applied, and it is restored after
  // DrawSolution whatever the result.
  const RunStart now = RunStartOf(s);
  ApplyRunStart(start, s);
  const RunResult result = DrawSolution(s, d.Ev, &observer, &d.Pace);
  ApplyRunStart(now, s);
  d.Notes.Get<ItemEnds<RunResult>>().Note(item, result);
  // A pacer that stopped after the run's last check also counts as a cancel, even when the result
  // says otherwise.
  return result.Stop != PassStop::Cancelled && !d.Pace.Stopped();
}

}  // namespace

RunStart RunStartOf(const ProblemState& s) {
  return {s.InitX, s.TStart, s.TEnd, s.StepSize, s.Backward};
}

void ApplyRunStart(const RunStart& start, ProblemState& s) {
  s.InitX = start.InitX;
  s.TStart = start.TStart;
  s.TEnd = start.TEnd;
  s.StepSize = start.StepSize;
  s.Backward = start.Backward;
}

SceneItemPtr DrawButtonItem(const ProblemState& s) {
  if (s.ProblemMode == '4') return std::make_shared<PursuitItem>(s);
  return std::make_shared<RunItem>(s);
}

bool RunItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  // The mode checks make each item draw nothing, and return true, in the modes it does not belong
  // to.
  if (s.ProblemMode == '4') return true;
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  QuickPasses passes(d.G, d.Pace);
  return RunFrom(d, this, start_, passes);
}

bool PursuitItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  if (s.ProblemMode != '4') return true;
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  const Borrowed<double> ratio(s.SpeedRatio, speedRatio_);
  const Borrowed<bool> blinking(s.BlinkingOn, blinking_);
  PursuitAnimation pursuit(d.G, d.Pace);
  const bool drawn = RunFrom(d, this, start_, pursuit);
  if (pursuit.Capture().CaughtAt())
    d.Notes.Get<ItemEnds<PursuitCatch>>().Note(this, {CaptureText(pursuit.Capture())});
  return drawn;
}

bool FieldItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  if (!FieldAxesFit(s)) return true;
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  return DrawDirectionField(d.G, d.Ev, d.Pace) != FieldResult::Cancelled;
}

bool SamplesItem::Draw(SceneDraw& d) const {
  const Borrowed<Colour> colour(d.G.State.CurveColor, colour_);
  return DrawSamples(d.G, d.Ev, d.Pace);
}
