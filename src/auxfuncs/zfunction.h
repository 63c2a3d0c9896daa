#pragma once
// The periodic two-piece function Z(t): the editor's rules for a period and
// a cut, the drawing over whole periods, and the editor's two fixed sample
// pictures. Evaluating Z at a t is the evaluator's (EvaluateZ).
#include <cstdint>
#include <string>

#include "formula/evaluator.h"
#include "graph/canvas.h"
#include "graph/graphcontext.h"
#include "graph/pacer.h"

inline constexpr const char* kZPieceErrorMessage = "ERROR..check Zn(t)";

// What the editor's four fields hold when OK is pressed.
struct ZEdits {
  std::string Z1, Z2, Period, Cut;
};

// The editor's OK: the two pieces as typed; a period that evaluates to a
// finite value above 0 and a cut that evaluates within 0 .. the period;
// anything else keeps the old value. A cut kept from before that a lower
// period no longer holds comes down to the period, where Z already was the
// first piece over the whole period: afterwards 0 <= ZSwitch <= ZPeriod.
void AcceptZEdits(ProblemState& s, Evaluator& ev, const ZEdits& edits);

// Number of whole periods drawn: round((TEnd - TStart) / ZPeriod) + 1, ties
// to even; 0 when there is nothing to draw.
std::int64_t ZPeriodCount(const ProblemState& s);
// The sampling step: a fiftieth of the shorter piece (of the period when one
// piece is empty), at most StepSize. The cut is taken within 0 .. period,
// as EvaluateZ reads it; 0 when the period is no positive finite number.
double ZSampleStep(const ProblemState& s);

enum class ZDrawEnd {
  Finished,
  Cancelled,
  PieceFailed,  // a piece had an error or no value: the message is due
  NothingToDraw,
  TooManySamples,  // more than kMaxZSamples were due: the first were drawn
};

// Samples of one drawing at most. A period far below a pixel's width (or a
// domain far beyond the window) would otherwise sample for ever; this many
// fill the widest window 25 times over.
inline constexpr std::int64_t kMaxZSamples = 100'000;
inline constexpr const char* kZTooManyMessage =
    "Too many Points\rZ(t) stopped after 100000 Points\rIncrease the Period or Decrease Domain";

// Draws Z(t) over whole periods from TStart, both pieces of each period
// sampled at the step above from just past their start; values above
// VertMax are drawn at VertMax. Every sample comes after events through the
// pacer and is drawn without the draw delay (NoDelay while it runs). Every
// loop advances or ends, whatever the state holds, and the samples stop
// after kMaxZSamples.
ZDrawEnd DrawZFunction(GraphContext& g, Evaluator& ev, Pacer& pacer);
// As the command draws it: ContinueDrawing set while it runs, a pacer over
// g.Host installed as the work poll so that a slow piece is cut short too.
ZDrawEnd DrawZFunction(GraphContext& g, Evaluator& ev);

// The editor's two sample pictures, 178 x 90 pixels: picture 1 is Z1 = t/2,
// Z2 = 2, cut 5, period 8; picture 2 is Z1 = -2, Z2 = (t-2)/3, cut 2,
// period 8. Drawn on a fresh canvas (pen width 1).
inline constexpr int kZSampleWidth = 178;
inline constexpr int kZSampleHeight = 90;
void DrawZSample(Canvas& c, int picture);
