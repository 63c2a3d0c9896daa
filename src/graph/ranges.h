#pragma once
// The plotting window HorzMin .. HorzMax by VertMin .. VertMax as the axes
// dialog edits it: the captions and texts it shows, how the four boxes are
// read, and what follows a use of the dialog (repair, TRes, TEnd).
#include <array>
#include <optional>
#include <string>

#include "base/problemstate.h"

class Evaluator;

// The dialog's four captions (Label1 .. Label4) for the problem's mode;
// nothing in pursuit mode, where the captions of the last use stay.
std::optional<std::array<std::string, 4>> RangeLabels(const ProblemState& s);
// The captions before any use.
inline const std::array<std::string, 4> kFirstRangeLabels = {"Min t =", "Max t =", "Min X1 =",
                                                             "Max X1 ="};

// A bound as its box shows it: 5 decimals, right-aligned to 8 characters.
std::string RangeFieldText(double value);

// A range the mapping to pixels can work with: both bounds finite, and
// max - min positive, at most kMaxRangeWidth, so that the mapping's product
// of a distance in the range and a pixel distance stays finite, and at
// least kMinRangeSteps times the spacing of doubles at the larger of |min|
// and |max|, so that every pixel column and every step of a drawing's grid
// gets a value of its own.
inline constexpr double kMinRangeSteps = 65536;
inline constexpr double kMaxRangeWidth = 0x1.fffffffffffffp+1023 / 0x1p32;
bool UsableRange(double min, double max);

// The range min .. max as the repair leaves it: max := min + 1 when
// max <= min.
double RepairedMax(double min, double max);

// Reads the boxes (HorzMin, HorzMax, VertMin, VertMax) into the window.
// Each box is evaluated as a numeric field; empty or erroneous text, or a
// value that is not finite, keeps the old bound. Then, per axis: both new bounds are taken if the range
// they make, once repaired, is usable; otherwise the new minimum alone
// (with the old maximum) if that range is usable; otherwise the new maximum
// alone (with the old minimum) if that is; otherwise both old bounds stay,
// as if the boxes held invalid text. Returns whether a bound changed.
bool ReadWindowRanges(ProblemState& s, Evaluator& eval, const std::array<std::string, 4>& texts);

// What follows every use of the axes dialog, confirmed or cancelled:
// an empty or inverted range gets width 1; after a change TRes becomes a
// hundredth of the horizontal width; TRes is capped at 0.125; in mode '1'
// TEnd becomes HorzMax.
void FinishWindowRanges(ProblemState& s, bool changed);
