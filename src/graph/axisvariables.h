#pragma once
// Which variables the axes show (HorzVar, VertVar) as the settings form
// chooses them with its two up-down controls, and how the picture follows
// when the form closes.
#include <string>

#include "base/problemstate.h"
#include "graph/graphcontext.h"

// An up-down control with a box beside it: a position within limits.
struct UpDown {
  int Min = 0, Max = 5, Position = 0;
  bool Wrap = false;

  // One step up or down by the arrows within the current limits; a step past
  // a limit goes round to the other limit when the control wraps and stays
  // at the limit otherwise.
  void Click(bool up);
  // New limits pull the position inside them.
  void SetLimits(int min, int max);
  // The position as the control reads it: a whole number typed into its box
  // takes the place of the position, clamped to the limits; any other text
  // leaves the position as it is.
  int Read(const std::string& boxText);
};

// "t" for 0, "x1" .. "x5" for 1 .. 5, as the boxes show the variables.
std::string AxisVarBoxText(int k);

// A click on the horizontal control or into its box: the limits become
// 0 .. EquationCount (after the click was carried out with the old ones),
// HorzVar takes the position. Returns the box's new text.
std::string HorzVarClick(ProblemState& s, UpDown& u, const std::string& boxText);
// The same for the vertical control: limits 1 .. EquationCount, VertVar.
std::string VertVarClick(ProblemState& s, UpDown& u, const std::string& boxText);

// Whether the horizontal axis went from t to a variable or back: the
// picture no longer fits and is cleared.
bool SwitchesBetweenTAndVariable(int oldHorzVar, int newHorzVar);

// Writes the new axis names over the old ones on the graph image: the
// horizontal one when it went from one variable to another, the vertical
// one when it changed. Curves already drawn stay.
void RewriteAxisNames(GraphContext& g, int oldHorzVar, int oldVertVar);
