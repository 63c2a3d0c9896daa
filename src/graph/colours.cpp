/*
 * Sets the curve colour from the six fixed choices or from a colour dialog's pick, and records in
 * ColorChanged whether the setting actually changed.
 */
#include "graph/colours.h"

std::array<Colour, 7> ResetColorChoices(ProblemState& s) {
  s.PaperColor = kWhite;
  return {0, RgbColour(0, 0, 255), RgbColour(0, 128, 0), RgbColour(128, 0, 128),
          RgbColour(255, 0, 0), RgbColour(0, 255, 0), s.BackColor};
}

void ChooseCurveColor(ProblemState& s, int k) {
  // The choices are refilled on every call, which also puts PaperColor back to white, even when k
  // is out of range and nothing else changes.
  const std::array<Colour, 7> choices = ResetColorChoices(s);
  if (k < 1 || k > 6) return;
  const Colour old = s.CurveColor;
  s.CurveColor = choices[k];
  s.ColorChanged = s.CurveColor != old;
}

void TakePickedColor(ProblemState& s, Colour& setting, std::optional<Colour> picked) {
  const Colour old = setting;
  if (picked) setting = *picked;
  s.ColorChanged = setting != old;
}
