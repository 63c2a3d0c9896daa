#include "auxfuncs/yfunction.h"

#include <cmath>

#include "auxfuncs/cutshortwatch.h"
#include "graph/paceddrawing.h"
#include "graph/plot.h"

void AcceptYText(ProblemState& s, const std::string& before, const std::string& typed) {
  s.YText = typed.empty() ? std::string("0") : typed;
  s.YTextChanged = s.YText.str() != before;
}

void PushYHistory(ProblemState& s) {
  for (int k = 5; k >= 2; --k) s.YHistory[k] = s.YHistory[k - 1];
  s.YHistory[1] = FuncRec{s.YText, s.CurveColor};
  s.YTextChanged = false;
}

void RecordYHistory(ProblemState& s) {
  if (s.ColorChanged && !s.YTextChanged) s.YHistory[1].Color = s.CurveColor;
  if (s.YTextChanged && !s.EvalFailed) PushYHistory(s);
}

void RecallPreviousFunction(ProblemState& s, bool ok) {
  const int k = s.PrevFuncChoice;
  const bool hasHistory = s.ProblemMode >= '1' && s.ProblemMode <= '3';
  if (ok && hasHistory && k >= 2 && k <= 5) {
    const FuncRec chosen = s.YHistory[k];  // the push below moves the records
    s.YText = chosen.Text;
    s.CurveColor = chosen.Color;
    PushYHistory(s);
  }
  s.YTextChanged = false;
}

namespace {

// One drawing of Y(t). t advances by adding the step, as the listed times
// show; a step that cannot advance t ends the sampling instead of looping.
class YDrawing {
 public:
  YDrawing(GraphContext& g, Evaluator& ev, Pacer& pacer)
      : g_(g), s_(g.State), ev_(ev), pacer_(pacer), h_(g.State.StepSize) {}
  YDrawEnd Run();

 private:
  struct Sample {
    double y = 0;
    bool undefined = false;
    bool error = false;
    bool cut = false;  // cut short by a cancel: no value
  };

  Sample At(double t);
  double Next(double t) const;
  bool SkipUndefined(double& t, Sample& y);
  bool DrawSample(double t, double y);
  YDrawEnd DrawEnd();
  YDrawEnd Fail() {
    s_.EvalFailed = true;
    return YDrawEnd::Failed;
  }
  // Moves t to the next sample; false when that would pass the bound on steps.
  bool StepOn(double& t);
  // Why a drawing that found no value to go on with ended.
  YDrawEnd NoValueEnd() const {
    if (tooMany_) return YDrawEnd::TooManySteps;
    return pacer_.Stopped() ? YDrawEnd::Cancelled : YDrawEnd::Undefined;
  }

  GraphContext& g_;
  ProblemState& s_;
  Evaluator& ev_;
  Pacer& pacer_;
  const double h_;
  bool begun_ = false;  // the pen stands on this drawing's curve
  int steps_ = 0;       // steps of h taken from TStart
  bool tooMany_ = false;
};

YDrawing::Sample YDrawing::At(double t) {
  s_.Point.T = t;
  CutShortWatch watch(pacer_);
  const ScopedWorkPoll poll(&watch);
  Sample r;
  r.y = ev_.EvaluateY();
  r.undefined = ev_.EvalUndefined;
  r.error = ev_.EvalError;
  r.cut = watch.CutShort();
  return r;
}

double YDrawing::Next(double t) const {
  const double next = t + h_;
  return next > t ? next : HUGE_VAL;
}

bool YDrawing::StepOn(double& t) {
  if (steps_ == kMaxYSteps) {
    tooMany_ = true;
    return false;
  }
  ++steps_;
  t = Next(t);
  return true;
}

// Moves t on while Y is undefined there and the next sample is within the
// domain; false when Y is still undefined (or a cancel came meanwhile, or
// the bound on steps).
bool YDrawing::SkipUndefined(double& t, Sample& y) {
  while (y.undefined && Next(t) <= s_.TEnd) {
    if (!pacer_.KeepGoing() || !StepOn(t)) return false;
    y = At(t);
    if (y.cut) return false;
  }
  return !y.undefined;
}

// The segment to (t, y), or a pen jump when the neighbours lie beyond
// opposite edges of the window; false when a cancel cut the test short.
bool YDrawing::DrawSample(double t, double y) {
  const Sample a = At(t - h_ - 0.01);
  const Sample b = At(t + 0.01);
  s_.Point.T = t;
  if (a.cut || b.cut) return false;
  const bool pole = (a.y < s_.VertMin && b.y > s_.VertMax) || (a.y > s_.VertMax && b.y < s_.VertMin);
  if (pole) {
    PlotMoveTo(g_, t, b.y);
    pacer_.KeepGoing();
    return true;
  }
  PlotLineTo(g_, t, y);
  g_.Host.Delay(s_.DrawDelayMs);
  pacer_.ProcessNow();
  return true;
}

// The last segment to TEnd, after the domain or a cancel. It needs a curve
// to join and a value at TEnd: an undefined end is neither drawn nor listed.
YDrawEnd YDrawing::DrawEnd() {
  const bool cancelled = pacer_.Stopped();
  const Sample y = At(s_.TEnd);
  if (!begun_ || y.undefined || y.cut) return cancelled ? YDrawEnd::Cancelled : YDrawEnd::Undefined;
  PlotLineTo(g_, s_.TEnd, y.y);
  g_.Host.Delay(s_.DrawDelayMs);
  pacer_.ProcessNow();
  s_.FunctionRows.AppendFunction(s_.TEnd, y.y);
  return cancelled ? YDrawEnd::Cancelled : YDrawEnd::Finished;
}

YDrawEnd YDrawing::Run() {
  s_.FunctionRows.Clear();
  ev_.EvalUndefined = false;
  ev_.EvalError = false;
  s_.EvalFailed = false;

  double t = s_.TStart;
  Sample y = At(t);
  if (y.error) return Fail();
  if (SkipUndefined(t, y)) {
    PlotMoveTo(g_, t, y.y);
    s_.FunctionRows.AppendFunction(t, y.y);
    begun_ = true;
  } else if (pacer_.Stopped() || tooMany_) {
    return NoValueEnd();
  }

  while (Next(t) <= s_.TEnd && s_.ContinueDrawing && !pacer_.Stopped()) {
    if (!StepOn(t)) return YDrawEnd::TooManySteps;
    y = At(t);
    if (y.cut) break;
    if (y.error) return Fail();
    if (y.undefined) {
      if (!SkipUndefined(t, y)) return NoValueEnd();
      PlotMoveTo(g_, t, y.y);  // a new piece, not joined to the last one
      begun_ = true;
    }
    if (!DrawSample(t, y.y)) break;
    s_.FunctionRows.AppendFunction(t, y.y);
  }
  return DrawEnd();
}

}  // namespace

YDrawEnd DrawYFunction(GraphContext& g, Evaluator& ev, Pacer& pacer) {
  return YDrawing(g, ev, pacer).Run();
}

YDrawEnd DrawYFunction(GraphContext& g, Evaluator& ev) {
  return PacedDrawing(g, [&](Pacer& pacer) { return DrawYFunction(g, ev, pacer); });
}
