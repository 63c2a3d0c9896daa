/*
 * Replays stored Y(t) and Z(t) drawings. Each item puts its saved formulas, colour and t domain
 * into the live problem state and runs the same drawing routine the menu command uses. It then
 * notes how that drawing ended and tells the scene whether to go on.
 */
#include "auxfuncs/auxitems.h"

#include "auxfuncs/yfunction.h"
#include "auxfuncs/zfunction.h"

namespace {

// The domain and step an item was drawn over, put in place while it draws.
struct BorrowedDomain {
  // Groups the three domain fields, so the item's start, end and step are all in place together
  // for the length of one draw.
  BorrowedDomain(ProblemState& s, double start, double end, double step)
      : TStart(s.TStart, start), TEnd(s.TEnd, end), Step(s.StepSize, step) {}
  Borrowed<double> TStart, TEnd, Step;
};

}  // namespace

bool YFunctionItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  // An item drawn against another horizontal variable is skipped, but it returns true, so the
  // scene still draws the items after it.
  if (s.HorzVar != 0) return true;
  const Borrowed<FormulaText> text(s.YText, text_);
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  const BorrowedDomain domain(s, tStart_, tEnd_, step_);
  const YDrawEnd end = DrawYFunction(d.G, d.Ev, d.Pace);
  d.Notes.Get<ItemEnds<YDrawEnd>>().Note(this, end);
  // False stops the scene, either on a cancelled drawing or once the pacer has stopped, even if
  // this item itself finished.
  return end != YDrawEnd::Cancelled && !d.Pace.Stopped();
}

bool ZFunctionItem::Draw(SceneDraw& d) const {
  ProblemState& s = d.G.State;
  if (s.HorzVar != 0) return true;
  const Borrowed<FormulaText> z1(s.ZText1, z1_);
  const Borrowed<FormulaText> z2(s.ZText2, z2_);
  const Borrowed<double> period(s.ZPeriod, period_);
  const Borrowed<double> cut(s.ZSwitch, cut_);
  const Borrowed<Colour> colour(s.CurveColor, colour_);
  const BorrowedDomain domain(s, tStart_, tEnd_, step_);
  const ZDrawEnd end = DrawZFunction(d.G, d.Ev, d.Pace);
  d.Notes.Get<ItemEnds<ZDrawEnd>>().Note(this, end);
  // The same rule as for Y: a Z drawing that ended on too many samples still lets the scene
  // continue.
  return end != ZDrawEnd::Cancelled && !d.Pace.Stopped();
}
