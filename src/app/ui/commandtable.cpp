/*
 * Holds every graph window command as one constant row and answers which rows a problem shows.
 * GraphCommands hands out the rows in table order, which is menu order, and ShownFor filters them
 * by the problem's mode and, for rows flagged kThreeEquationsOnly, by its equation count. The two
 * handlers defined here act on the problem state through the GraphServices they are given.
 */
#include "app/ui/commandtable.h"

#include "app/ui/problemcommands.h"
#include "app/ui/problemfilecommands.h"
#include "auxfuncs/ui/auxcommands.h"
#include "base/problemstate.h"
#include "graph/ui/colourcommands.h"
#include "graph/ui/graphcommands.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/pointer.h"
#include "graph/ui/rangecommands.h"
#include "output/ui/helpcommands.h"
#include "output/ui/imagecommands.h"
#include "output/ui/listingcommands.h"
#include "phaseplane/ui/phaseplanecommands.h"
#include "solver/ui/fieldcommands.h"
#include "solver/ui/runcommands.h"
#include "view3d/ui/view3dcommands.h"

namespace {

// Both drawn flags are cleared before ReturnToMainMenu, so that call and anything after it see the
// problem as not drawn.
void Exit1Click(GraphServices& g) {
  ProblemState& s = g.State();
  s.HasDrawn = false;
  s.GraphDrawn = false;
  g.ReturnToMainMenu();
}

// The item is never shown; choosing it does nothing.
void PreviousEquations1Click(GraphServices&) {}

// One-letter aliases for the row kinds and drawing rules keep each table row short enough to read
// as one entry.
constexpr auto M = RowKind::Menu;
constexpr auto I = RowKind::Item;
constexpr auto C = RowKind::CheckItem;
constexpr auto Waits = WhileDrawing::Waits;
constexpr auto Runs = WhileDrawing::Runs;
// NotPursuit is modes 1 to 3; it leaves out mode 4, whose rows are the pursuit's speed ratio and
// blinking.
constexpr unsigned All = kAllModes;
constexpr unsigned NotPursuit = kMode1 | kMode2 | kMode3;

// Order matters: each menu row comes before the rows that name it as Parent, and items appear in
// their menu in table order. Menu rows carry no handler. PreviousEquations1 has kNoModes, so
// ShownFor rejects it in every mode. Only PSpeed, the two Blink rows, Calc1, MathSite1 and
// QuelmHelp1 are Runs; every other row waits for a drawing to end.
constexpr GraphCommand kCommands[] = {
    {nullptr, "File1", "F&ile", M, nullptr, All, Waits},
    {"File1", "ListSolutionvalues1", "&List Solution values", I, ListSolutionvalues1Click, All, Waits},
    {"File1", "PreviousEquations1", "Pre&vious Equations", I, PreviousEquations1Click, kNoModes, Waits},
    {"File1", "OpenProblem1", "Open P&roblem...", I, OpenProblem1Click, All, Waits},
    {"File1", "SaveProblem1", "Save &Problem...", I, SaveProblem1Click, All, Waits},
    {"File1", "OpenGraph1", "&Open Graph", I, OpenGraph1Click, All, Waits},
    {"File1", "SaveGraph1", "S&ave Graph", M, nullptr, All, Waits},
    {"SaveGraph1", "IncludeAxisLabels1", "&Save Full Graph", I, IncludeAxisLabels1Click, All, Waits},
    {"SaveGraph1", "SaveInsideRectangle", "S&ave Only Inside Rectangle", I,
     Onlyinsiderectangle1, All, Waits},
    {"File1", "PrintGraph1", "P&rint Graph", I, PrintGraph1Click, All, Waits},
    {"File1", "PrinterSetUp1", "&Printer Set Up", I, PrinterSetUp1Click, All, Waits},
    {"File1", "Exit1", "&Exit", I, Exit1Click, All, Waits},

    {nullptr, "Edit1", "&Edit", M, nullptr, All, Waits},
    {"Edit1", "CopyGraph1", "C&opy Graph", I, CopyGraph1Click, All, Waits},
    {"Edit1", "PasteGraph1", "&Paste Graph", I, PasteGraph1Click, All, Waits},
    {"Edit1", "Parameters1", "P&arameters", I, Parameters1Click, All, Waits},
    {"Edit1", "Domain1", "&Domain", I, Domain1Click, All, Waits},
    {"Edit1", "Stepsize1", "&Stepsize", I, Stepsize1Click, All, Waits},
    {"Edit1", "Colors1", "Co&lors", I, Colors1Click, All, Waits},
    {"Edit1", "Backward1", "&Backward", C, Backward1Click, All, Waits},
    {"Edit1", "GraphTitle", "&Graph Title", I, GraphTitle1Click, All, Waits},
    {"Edit1", "ClearScreen1", "&Clear Screen", I, ClearScreen1Click, All, Waits},

    {nullptr, "Equation1", "Equations", I, Equation1Click, All, Waits},
    {nullptr, "Initial1", "&Initial Conds.", I, Initial1Click, All, Waits},

    {nullptr, "Axes1", "&Axes", M, nullptr, All, Waits},
    {"Axes1", "ChangeAxes1", "&Change Axes", I, ChangeAxes1Click, All, Waits},
    {"Axes1", "DrawAxes1", "&Draw Axes", I, DrawAxes1Click, All, Waits},
    {"Axes1", "LabelAxes1", "&Label Axes", I, LabelAxes1Click, All, Waits},

    {nullptr, "DirectionField1", "Di&rection Field", I, DirectionField1Click, kMode1 | kMode2, Waits},
    {nullptr, "PhasePlane1", "P&hase Plane", M, nullptr, kMode2, Waits},
    {"PhasePlane1", "Nullclines1", "&Nullclines", I, Nullclines1Click, kMode2, Waits},
    {"PhasePlane1", "Equilibria1", "&Equilibria", I, Equilibria1Click, kMode2, Waits},
    {"PhasePlane1", "ParamSliders1", "Parameter &Sliders", I, ParamSliders1Click, kMode2, Waits},
    {nullptr, "View3D1", "View3D", I, View3D1Click, kMode3 | kThreeEquationsOnly, Waits},
    {nullptr, "Samples1", "&Samples", I, Samples1Click, kMode1, Waits},
    {nullptr, "Settings1", "Se&ttings", I, Settings1Click, kMode2 | kMode3, Waits},

    {nullptr, "Zt1", "Z(t)", M, nullptr, NotPursuit, Waits},
    {"Zt1", "DrawZ", "Draw Z(t)", I, DrawZClick, NotPursuit, Waits},
    {"Zt1", "EditZ", "Edit Z(t)", I, EditZClick, NotPursuit, Waits},

    {nullptr, "Function1", "Y(t)", M, nullptr, NotPursuit, Waits},
    {"Function1", "DrawY", "&Draw", I, DrawYClick, NotPursuit, Waits},
    {"Function1", "Func1", "&Edit", I, Func1Click, NotPursuit, Waits},
    {"Function1", "ListFunctionValues1", "List Function Values", I, ListFunctionValues1Click, NotPursuit, Waits},
    {"Function1", "PreviousFunctions1", "&Previous Functions", I, PreviousFunctions1Click, NotPursuit, Waits},

    {nullptr, "PSpeed", "S&peed Ratio", I, PSpeedClick, kMode4, Runs},
    {nullptr, "Blink1", "Blink", M, nullptr, kMode4, Runs},
    {"Blink1", "BlinkingOn1", "Blinkin On", C, BlinkingOn1Click, kMode4, Runs},

    {nullptr, "Calc1", "&Calc", I, Calc1Click, All, Runs},
    {nullptr, "Vert1", "Vert", I, Vert1Click, All, Waits},
    {nullptr, "MathSite1", "MathSite", I, MathSite1Click, All, Runs},
    {nullptr, "QuelmHelp1", "Quelm&Help", I, QuelmHelp1Click, All, Runs},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const GraphCommand> GraphCommands() { return kCommands; }

bool ShownFor(const GraphCommand& command, const ProblemState& s) {
  // Mode characters '1' to '4' give bits 0 to 3, matching kMode1 to kMode4; any other mode
  // character, or a clear bit, hides the row.
  const int index = s.ProblemMode - '1';
  if (index < 0 || index > 3 || !(command.ShownIn & (1u << index))) return false;
  // kThreeEquationsOnly narrows only mode 3: View3D1 (ShownIn 4 | 16) shows in mode '3' with
  // EquationCount 3 but not with 2; in other modes the flag is not consulted.
  if ((command.ShownIn & kThreeEquationsOnly) && s.ProblemMode == '3') return s.EquationCount == 3;
  return true;
}
