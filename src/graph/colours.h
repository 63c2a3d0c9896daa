#pragma once
// The drawing colours as the colour form changes them: the six fixed curve
// colours, the custom colours offered by the colour dialog, and what a
// choice records for the Y(t) history (ColorChanged).
#include <array>
#include <optional>

#include "base/problemstate.h"

// Captions of the six curve colour buttons at [1] .. [6].
inline constexpr std::array<const char*, 7> kColorChoiceNames = {
    "", "Blue", "Green", "Purple", "Red", "Lime", "White (Erase)"};

// The six curve colours at [1] .. [6]; the sixth, "White (Erase)", is the
// background, so that a curve drawn in it wipes what it crosses. Refilling
// them also sets PaperColor to white again.
std::array<Colour, 7> ResetColorChoices(ProblemState& s);

// Button k's choice: CurveColor becomes colour k; ColorChanged tells
// whether that changed it.
void ChooseCurveColor(ProblemState& s, int k);

// A colour picked with the dialog (nothing when it was cancelled) becomes
// the setting; ColorChanged tells whether that changed it.
void TakePickedColor(ProblemState& s, Colour& setting, std::optional<Colour> picked);

// The colour dialog's custom colours, in order (0x00BBGGRR).
inline constexpr std::array<Colour, 20> kCustomColors = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
    0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0};
