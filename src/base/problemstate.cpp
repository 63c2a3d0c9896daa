/*
 * Resets a problem to its starting values and derives the graph window's placement; ApplyDefaults
 * ends by routing the zeroed parameters to the evaluation point and choosing the plotted axes from
 * ProblemMode.
 */
#include "base/problemstate.h"

#include <cmath>

// nearbyint follows the current rounding mode, ties to even by default: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

WindowPlacement GraphWindowPlacement(const ProblemState& s) {
  // On a 1920 x 1080 screen: 0.9 * 1920 = 1728 wide, 0.88 * 1080 = 950.4, rounded to 950 high.
  return {10, 5, RoundHalfEven(0.9 * s.ScreenWidth), RoundHalfEven(0.88 * s.ScreenHeight)};
}

void CopyParameters(ProblemState& s) {
  s.Point.A = s.ParamVals[1];
  s.Point.B = s.ParamVals[2];
  s.Point.C = s.ParamVals[3];
  s.Point.D = s.ParamVals[4];
  s.Point.E = s.ParamVals[5];
  s.Point.F = s.ParamVals[6];
}

void ApplyDefaults(ProblemState& s) {
  s.FontSize = 12;
  s.PointerDown = false;
  s.ContinueDrawing = false;

  s.HorzMin = -5;
  s.HorzMax = 5;
  s.VertMin = -5;
  s.VertMax = 5;

  s.TStart = 0;
  s.TEnd = 5;
  s.TRes = 0.1;
  s.StepSize = 0.1;

  s.Backward = false;
  s.NoDelay = false;
  s.DrawDelayMs = 40;
  s.HasDrawn = false;
  s.YTextChanged = false;
  s.ColorChanged = false;
  s.BlinkingOn = true;
  s.SpeedRatio = 1.0;

  s.CurveColor = 0xFF0000;
  s.AxesColor = 0xFF00FF;
  s.TickColor = 0xFF0000;
  s.FontColor = 0xFF0000;
  s.BackColor = 0xFFFFFF;
  s.PaperColor = 0xFFFFFF;
  s.DataColor = kDefaultDataColour;

  for (int k = 1; k <= 5; ++k) s.Point.X[k] = 0;

  for (int k = 1; k <= 5; ++k) s.EqnText[k] = "0";
  s.ZText1 = "2";
  s.ZText2 = "0";
  s.ZPeriod = 6.0;
  s.ZSwitch = 0.5;
  s.YText = "0";

  s.ParamVals.fill(0);
  // Must follow the fill: formulas read Point.A .. Point.F, never ParamVals.
  CopyParameters(s);

  s.InitX.fill(0);

  // Mode '1' plots x1 against t; every other mode plots x2 against x1.
  if (s.ProblemMode == '1') {
    s.HorzVar = 0;
    s.VertVar = 1;
  } else {
    s.HorzVar = 1;
    s.VertVar = 2;
  }

  for (int k = 1; k <= 5; ++k) {
    s.YHistory[k].Text = "0";
    s.YHistory[k].Color = s.CurveColor;
  }
  s.PrevFuncChoice = 1;

  s.TitleText.clear();
  s.HorzLabel.clear();
  s.VertLabel.clear();
}
