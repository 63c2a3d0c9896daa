#pragma once
// The one problem the program works on. Every window and routine reads and
// writes these fields through a shared reference; there is no other copy.
#include <array>
#include <cstdint>
#include <string>

#include "base/datatable.h"
#include "base/evalpoint.h"
#include "base/formulatext.h"
#include "base/solutionstore.h"
#include "base/valuerows.h"
#include "base/valuetypes.h"

// How a run integrates: the classical Runge-Kutta method at the user's
// fixed step, or an adaptive method whose rows are interpolated onto the
// same grid. The numbers are what a problem's Method holds.
enum class IntegrationMethod { Rk4 = 0, DormandPrince = 1, Bdf = 2 };
inline constexpr int kMethodCount = 3;
inline constexpr double kDefaultRelTol = 1e-6;
inline constexpr double kDefaultAbsTol = 1e-9;
// The markers of measured data: a dark orange apart from every default colour.
inline constexpr Colour kDefaultDataColour = 0x0060D0;

struct FuncRec {
  FormulaText Text;
  Colour Color = 0;
};

struct ProblemState {
  // Mode: '1' one equation, '2' two, '3' three to five, '4' pursuit, '5' quit.
  char ProblemMode = 0;
  int EquationCount = 0;

  // Equations and parameters.
  std::array<FormulaText, 6> EqnText;   // EqnText[1] .. EqnText[5]
  std::array<double, 7> ParamVals{};    // ParamVals[1] .. [6] = a .. f as edited

  // Initial values, domain and step.
  Vec5 InitX{};
  double TStart = 0, TEnd = 0, StepSize = 0, TRes = 0;

  // The integration method (an IntegrationMethod) and the adaptive
  // methods' tolerances. A new problem keeps them: they are the user's
  // choice of tool, not part of a mode's defaults.
  int Method = 0;
  double RelTol = kDefaultRelTol, AbsTol = kDefaultAbsTol;

  // Window and axes. 0 selects t, k selects xk.
  double HorzMin = 0, HorzMax = 0, VertMin = 0, VertMax = 0;
  int HorzVar = 0, VertVar = 0;

  // Run options (Backward and BlinkingOn are the check marks of their menu items).
  bool Backward = false;
  bool BlinkingOn = false;
  int DrawDelayMs = 0;
  bool NoDelay = false;
  double SpeedRatio = 0;

  // The point formulas are evaluated at (its A .. F are the parameters as
  // formulas read them), and the right-hand sides last evaluated there.
  EvalPoint Point;
  Vec5 DX{};

  // Run state.
  int StepCount = 0;
  double MaxJump = 0;
  bool OutOfRange = false;
  bool EvalFailed = false;
  bool ContinueDrawing = false;
  bool HasDrawn = false;
  bool GraphDrawn = false;
  SolutionStore Soln;
  double PlotT = 0;
  Vec5 PlotX{};

  // Y(t) and Z(t).
  FormulaText YText;
  std::array<FuncRec, 6> YHistory;  // YHistory[1] .. [5]
  int PrevFuncChoice = 0;
  bool YTextChanged = false;
  bool ColorChanged = false;
  FormulaText ZText1, ZText2;
  double ZPeriod = 0, ZSwitch = 0;

  // Colours and graph text.
  Colour CurveColor = 0, AxesColor = 0, TickColor = 0, FontColor = 0, BackColor = 0,
         PaperColor = 0;
  // A new problem's own value: a file leaves the default out.
  Colour DataColor = kDefaultDataColour;
  int FontSize = 0;
  std::string TitleText, HorzLabel, VertLabel;

  // Pointer interaction. VertLineX, where the last vertical line was drawn,
  // is kept across modes: the defaults leave it alone.
  bool PointerDown = false;
  double VertLineX = 0;

  // Plot rectangle in window pixels, laid out by the graph set-up.
  int GraphLeft = 0, GraphTop = 0, GraphRight = 0, GraphBottom = 0;

  // Screen size in pixels, read at every mode choice.
  int ScreenWidth = 0, ScreenHeight = 0;

  // Measured data kept with the problem, drawn as markers and fitted to.
  DataTable Data;

  // The text lists of computed values.
  ValueRows SolutionRows;
  ValueRows FunctionRows;
};

// Resets the problem to the defaults of ProblemMode. The screen size must be
// current in ScreenWidth and ScreenHeight. The window placement, menu check
// marks and panels that follow from these fields are the graph window's.
void ApplyDefaults(ProblemState& s);

// ParamVals (as edited) become Point.A .. Point.F (as formulas read them).
void CopyParameters(ProblemState& s);

// Where the graph window goes for the current screen: left 10, top 5,
// 90 % of the screen width and 88 % of its height, rounded half to even.
struct WindowPlacement {
  int Left, Top, Width, Height;
};
WindowPlacement GraphWindowPlacement(const ProblemState& s);

// Rounds to the nearest integer, ties to the even neighbour.
int RoundHalfEven(double x);
