/*
 * Builds the axes dialog's captions and box texts, and validates and applies its four bounds to
 * the problem state. ReadWindowRanges evaluates the boxes and falls back to each old bound on a
 * non-finite result. It then hands each axis to TakeAxis, which takes as much of the new pair as
 * UsableRange accepts. FinishWindowRanges then repairs inverted ranges and adjusts TRes and TEnd.
 */
#include "graph/ranges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "formula/evaluator.h"

namespace {

std::string VariableCaption(const char* prefix, int k) {
  return std::string(prefix) + std::to_string(k) + "=";
}

// The new bounds of one axis, taken as far as they keep the range usable.
void TakeAxis(double& min, double& max, double newMin, double newMax) {
  // Example: with old 0..10 and new 5..3, RepairedMax gives 6 and 5..6 is usable. So the pair 5..3
  // is stored as it is, inverted, and FinishWindowRanges later repairs it to 5..6.
  if (UsableRange(newMin, RepairedMax(newMin, newMax))) {
    min = newMin;
    max = newMax;
  } else if (UsableRange(newMin, RepairedMax(newMin, max))) {
    min = newMin;
  } else if (UsableRange(min, RepairedMax(min, newMax))) {
    max = newMax;
  }
}

}  // namespace

std::optional<std::array<std::string, 4>> RangeLabels(const ProblemState& s) {
  switch (s.ProblemMode) {
    case '1':
      return std::array<std::string, 4>{"Min t=", "Max t=", "Min X1=", "Max X1="};
    case '2':
    case '3': {
      const int v = s.VertVar;
      if (s.HorzVar == 0)
        return std::array<std::string, 4>{"Min t=", "Max t=", VariableCaption("Min X", v),
                                          VariableCaption("Max X", v)};
      const int h = s.HorzVar;
      return std::array<std::string, 4>{VariableCaption("Min X", h), VariableCaption("Max X", h),
                                        VariableCaption("Min X", v), VariableCaption("Max X", v)};
    }
    default:
      return std::nullopt;
  }
}

std::string RangeFieldText(double value) { return FixedText(value, 8, 5); }

bool UsableRange(double min, double max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return false;
  const double width = max - min;
  if (!(width > 0) || !(width <= kMaxRangeWidth)) return false;
  const double m = std::max(std::fabs(min), std::fabs(max));
  // Spacing is the gap to the next double above m; at m = 1 it is 2^-52. So a range near 1 must be
  // at least 65536 times 2^-52, that is 2^-36, wide.
  const double spacing = std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
  return width >= kMinRangeSteps * spacing;
}

double RepairedMax(double min, double max) { return max <= min ? min + 1 : max; }

bool ReadWindowRanges(ProblemState& s, Evaluator& eval, const std::array<std::string, 4>& texts) {
  const std::array<double, 4> before = {s.HorzMin, s.HorzMax, s.VertMin, s.VertMax};
  std::array<double, 4> read = before;
  for (int i = 0; i < 4; ++i) {
    eval.EvaluateFieldText(texts[i], read[i]);
    if (!std::isfinite(read[i])) read[i] = before[i];
  }
  TakeAxis(s.HorzMin, s.HorzMax, read[0], read[1]);
  TakeAxis(s.VertMin, s.VertMax, read[2], read[3]);
  const std::array<double, 4> after = {s.HorzMin, s.HorzMax, s.VertMin, s.VertMax};
  return after != before;
}

void FinishWindowRanges(ProblemState& s, bool changed) {
  s.HorzMax = RepairedMax(s.HorzMin, s.HorzMax);
  s.VertMax = RepairedMax(s.VertMin, s.VertMax);
  // Example: a new horizontal range of 0..5 gives TRes 0.05, and 0..50 gives 0.5, which the next
  // line cuts to 0.125. The cap applies even when nothing changed.
  if (changed) s.TRes = (s.HorzMax - s.HorzMin) / 100;
  if (s.TRes > 0.125) s.TRes = 0.125;
  if (s.ProblemMode == '1') s.TEnd = s.HorzMax;
}
