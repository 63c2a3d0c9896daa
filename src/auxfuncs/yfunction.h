#pragma once
// The auxiliary function Y(t): its text as the editor confirms it, the
// history of the five functions drawn last, and its drawing over the t
// domain with the function rows. No window here: the editor and the
// previous functions dialog are the GUI's; they report what the user chose.
#include <string>

#include "formula/evaluator.h"
#include "graph/graphcontext.h"
#include "graph/pacer.h"
#include "solver/integrator.h"

inline constexpr const char* kHorizontalAxisMustBeT = "The Horizontal axis must be t";

// The editor's confirmed text: YText becomes it ("0" when empty), and
// YTextChanged tells whether it differs from `before`, the text the editor
// opened with.
void AcceptYText(ProblemState& s, const std::string& before, const std::string& typed);

// YText in CurveColor becomes history record 1; the others move down one
// and record 5 drops out. Clears YTextChanged.
void PushYHistory(ProblemState& s);

// The history after a drawing: the same function redrawn in a new colour
// takes that colour in record 1; a changed function that drew without an
// evaluation error enters the history.
void RecordYHistory(ProblemState& s);

// The previous functions dialog's answer. PrevFuncChoice holds the chosen
// record; on OK a record other than 1 becomes YText and CurveColor and
// enters the history again as record 1 (pursuit mode keeps everything).
// YTextChanged is cleared whatever the answer.
void RecallPreviousFunction(ProblemState& s, bool ok);

enum class YDrawEnd {
  Finished,    // passed TEnd; the end segment to TEnd was drawn
  Cancelled,   // Cancel Draw; the end segment was drawn all the same
  Undefined,   // Y stayed undefined up to TEnd (or a cancel came while skipping)
  Failed,      // the formula has an error: EvalFailed is set
  TooManySteps,  // the domain needs more than kMaxYSteps steps: the first were drawn
};

// The samples are bounded as a run's steps are: at most this many steps of
// h after TStart, so that at most kMaxYSteps + 2 rows are listed. A domain
// that needs more (an infinite TEnd, a tiny step) is drawn that far, without
// the end segment, and told with kStoreFullMessage as a run is.
inline constexpr int kMaxYSteps = kMaxSteps;

// Draws Y(t) from TStart to TEnd in steps of StepSize and lists every drawn
// sample in the function rows. Undefined samples leave a gap; a sample whose
// neighbours lie beyond opposite edges of the window (a pole) moves the pen
// instead of drawing across the window. Each drawn segment is followed by
// the draw delay and events through the pacer; the samples skipped over an
// undefined stretch and the poles let events in every 50 ms or so, so Cancel
// Draw reaches them too. A last segment joins the curve to (TEnd, Y(TEnd))
// when Y is defined there. The samples stop after kMaxYSteps steps.
YDrawEnd DrawYFunction(GraphContext& g, Evaluator& ev, Pacer& pacer);
// As the command draws it: ContinueDrawing set while it runs, a pacer over
// g.Host installed as the work poll so that a slow formula is cut short too.
YDrawEnd DrawYFunction(GraphContext& g, Evaluator& ev);
