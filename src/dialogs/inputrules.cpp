/*
 * Turns what the problem dialogs read into valid problem state, and formats the texts they show.
 * It caps the domain and step, builds field and label texts, and gives the row counts for the
 * equations and initial conditions dialogs. Each function stands alone over ProblemState or plain
 * values, so a dialog calls them after evaluating its fields.
 */
#include "dialogs/inputrules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/numbers.h"

void ApplyDomainCap(ProblemState& s) {
  // Example: TStart 0, TEnd 6000 and TRes 0.5 give 12000 points, so TEnd becomes 4990.
  if ((s.TEnd - s.TStart) / s.TRes > 10000) s.TEnd = s.TStart + 10000 * s.TRes - 10;
}

void ApplyStepRules(ProblemState& s) {
  // 1E400 and 0*1E400 evaluate cleanly, to steps no run can take.
  if (s.StepSize == 0 || !std::isfinite(s.StepSize)) s.StepSize = 0.1;
  // Runs after the zero check, so -0.05 becomes 0.05; a NaN, which isfinite rejects, has already
  // become 0.1.
  s.StepSize = std::fabs(s.StepSize);
}

std::string DomainFieldText(double value) { return FixedText(value, 8, 5); }
std::string StepFieldText(double value) { return FixedText(value, 6, 5); }
std::string ParamFieldText(double value) { return FixedText(value, 8, 5); }

std::string ToleranceFieldText(double value) {
  char buf[32];
  // With no format given, to_chars writes the shortest text that reads back as the same double,
  // picking fixed or exponent form by length; 32 characters hold any such text.
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, r.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

bool UsableTolerance(double value) { return std::isfinite(value) && value > 0; }

std::string ParamLabelText(int i, double value) {
  static const char* const kPrefixes[] = {"", "a=", "b=", "c=", "d=", "e=", "f ="};
  const double size = std::fabs(value);
  // fabs makes the range test cover negatives too, so -0.0005 also takes the exponent form; a NaN
  // fails every comparison and takes the fixed form.
  const std::string number = (size > 1E7 || (size > 0 && size < 0.001))
                                 ? ExponentText(value)
                                 : FixedText(value, 8, 3).substr(0, 10);
  // i indexes kPrefixes, so it must lie in 0 .. 6; 0 gives the bare number.
  return kPrefixes[i] + number;
}

ParameterLabels ParamLabelsFromZero(const std::array<double, 7>& values) {
  ParameterLabels labels;
  for (int i = 1; i <= 6; ++i)
    if (i == 1 || values[i] != 0) labels[i] = ParamLabelText(i, values[i]);
  return labels;
}

bool AnyParamSet(const std::array<double, 7>& values) {
  for (int i = 1; i <= 6; ++i)
    if (values[i] != 0) return true;
  return false;
}

int DialogRows(const ProblemState& s, int pursuitRows) {
  switch (s.ProblemMode) {
    case '1': return 1;
    case '2': return 2;
    // Example: a count of 6 gives 0, which ShowRows takes as leaving the rows unchanged.
    case '3': return s.EquationCount >= 3 && s.EquationCount <= 5 ? s.EquationCount : 0;
    case '4': return pursuitRows;
    default: return 0;
  }
}

void StoreEquationTexts(ProblemState& s, const std::vector<std::string>& texts) {
  // Stops at 5 texts or at the list's end, whichever comes first: a list of two sets only
  // EqnText[1] and [2].
  for (std::size_t k = 1; k <= texts.size() && k <= 5; ++k)
    s.EqnText[k] = texts[k - 1].empty() ? std::string("0") : texts[k - 1];
}
