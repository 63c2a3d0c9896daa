#pragma once
// The phase plane on the graph: the nullclines in two colours of their
// own and the rest points marked by their type.
#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "graph/graphcontext.h"
#include "graph/legend.h"
#include "graph/pacer.h"
#include "phaseplane/phaseplane.h"

// The colours of the phase plane's drawings and their names for a legend.
struct PhaseColours {
  Colour X1 = 0, X2 = 0;  // the nullclines X1' = 0 and X2' = 0
  Colour RestPoint = 0;   // the markers of rest points
  const char* X1Name = "";
  const char* X2Name = "";
};

// Fixed colours: orange and teal for the nullclines, black for the
// markers; where one would be the curve or paper colour, the next of a
// short list of alternatives takes its place, so that all stay apart.
PhaseColours PhaseColoursFor(const ProblemState& s);

// The legend's entries: "X1' = 0 (orange)" and "X2' = 0 (teal)" in their colours.
std::vector<LegendEntry> NullclineLegend(const ProblemState& s);

// Every piece 2 pixels wide in its family's colour. Leaves the pen solid,
// CurveColor, width 1.
void DrawNullclines(GraphContext& g, const Nullclines& lines);

// A mark 9 pixels across at each rest point: a cross for a saddle, a
// filled square for a stable node or focus, an open one for an unstable
// node or focus, a diamond for a centre, a plus for a degenerate point.
// Leaves the pen solid, CurveColor, width 1 and the brush PaperColor.
void MarkRestPoints(GraphContext& g, const std::vector<Equilibrium>& points);

// What the Nullclines and Equilibria commands say for axes other than x1
// across and x2 up, in the words the direction field uses for its own.
inline constexpr const char* kNullclinesAxesMessage =
    "Nullclines only apply to\rAutonomous systems with\rx1 as horizontal axis and\rx2 as "
    "vertical axis.";
inline constexpr const char* kEquilibriaAxesMessage =
    "Equilibria only apply to\rAutonomous systems with\rx1 as horizontal axis and\rx2 as "
    "vertical axis.";

enum class PhaseDrawResult {
  Drawn,
  WrongAxes,   // mode '2' without x1 across and x2 up: the command's message, nothing drawn
  WrongMode,   // not a pair of equations: nothing
  BadFormula,  // X1' or X2' does not parse (PhasePlane::Unparsed): nothing drawn
  Cancelled,
};

// Whether the phase plane can be drawn: mode '2' with x1 across and x2 up.
bool PhaseAxesFit(const ProblemState& s);

// Analyses the window at the t the last operation left (as the direction
// field does) and draws the parts asked for; out holds the analysis. Wrong
// axes show the message of the Nullclines command when only nullclines are
// asked for, else that of the Equilibria command.
PhaseDrawResult DrawPhasePlane(GraphContext& g, Evaluator& ev, unsigned parts, Pacer& pacer,
                               PhasePlane& out);
// As the commands draw it: cancellable, with its own pacer over g.Host.
PhaseDrawResult DrawPhasePlane(GraphContext& g, Evaluator& ev, unsigned parts, PhasePlane& out);
