#pragma once
// The fixed rules the domain, step size and parameter dialogs apply after
// their fields are read, and the texts they show. No GUI here.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/problemstate.h"

// A run stores at most 10000 points at the resolution TRes: a longer domain
// is cut to TStart + 10000 * TRes - 10 (990 with the default TRes of 0.1).
// No other check: TEnd may lie at or before TStart.
void ApplyDomainCap(ProblemState& s);

// A zero, infinite or undefined step becomes 0.1 and a negative one positive.
void ApplyStepRules(ProblemState& s);

// Field texts: 5 decimals in 8 characters (domain, parameters) or 6 (step).
std::string DomainFieldText(double value);
std::string StepFieldText(double value);
std::string ParamFieldText(double value);

// A tolerance of the adaptive methods as its field shows it: the shortest
// text that reads back as the same double, with formulas' capital E
// ("1E-06", "0.001"). A tolerance the field gives is taken only when it is
// finite and above 0; anything else leaves the one before.
std::string ToleranceFieldText(double value);
bool UsableTolerance(double value);

// The parameter strip's label for parameter i = 1 .. 6 (a .. f): the prefix
// ("a=" .. "e=", "f =") and the value with 3 decimals in 8 characters cut
// to 10, or in the pattern 0.000E+00 when it is above 1E7 or below 0.001
// in size (but not 0).
std::string ParamLabelText(int i, double value);

// Texts for the parameter strip's labels a .. f at [1] .. [6]; an empty
// entry leaves its label as it is.
using ParameterLabels = std::array<std::optional<std::string>, 7>;

// The strip's labels at [1] .. [6] as the parameters dialog leaves them
// after setting `values` on a problem whose parameters were all 0 (a mode's
// defaults): a, which it labels always, and every parameter apart from 0.
// What a problem file or the batch tool's --params restore, as neither
// keeps which labels the strip showed.
ParameterLabels ParamLabelsFromZero(const std::array<double, 7>& values);

// Whether any of a .. f (at [1] .. [6]) is apart from 0, a NaN included:
// only the parameters dialog or a slider could have set it.
bool AnyParamSet(const std::array<double, 7>& values);

// Rows the equations and initial conditions dialogs show: 1 in mode '1',
// 2 in mode '2', the equation count in mode '3' and pursuitRows in mode '4'.
// 0 when mode '3' has no count of 3, 4 or 5: the rows then stay as they were.
int DialogRows(const ProblemState& s, int pursuitRows);

// The equations dialog's answer: the texts of the rows it showed, X1'
// first. An empty text stores "0", so an equation is never empty; the rows
// not shown keep their texts.
void StoreEquationTexts(ProblemState& s, const std::vector<std::string>& texts);
