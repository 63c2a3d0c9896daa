/*
 * Builds the status-bar and message-box texts for a run from its RunResult, naming the method only
 * when it is an adaptive one used in modes 1 - 3.
 */
#include "solver/solverreport.h"

#include "base/methodnames.h"

namespace {

// The adaptive method the problem's runs of modes 1 - 3 use, if any.
std::optional<std::string_view> AdaptiveMethodName(const ProblemState& s) {
  // Methods numbered at or below Rk4, and values past the end of the name table, give no name.
  if (s.ProblemMode == '4' || s.Method <= static_cast<int>(IntegrationMethod::Rk4) ||
      s.Method >= kMethodCount)
    return std::nullopt;
  return kMethodNames[static_cast<std::size_t>(s.Method)];
}

}  // namespace

std::optional<std::string> SolverWorkText(const ProblemState& s, const RunResult& result) {
  const auto name = AdaptiveMethodName(s);
  if (!name) return std::nullopt;
  const SolverStats& w = result.Stats;
  return std::string(*name) + ": " + std::to_string(w.Steps) + " steps, " +
         std::to_string(w.Rejected) + " rejected, " + std::to_string(w.Evaluations) + " evaluations";
}

std::optional<std::string> SolverFailedText(const ProblemState& s, const RunResult& result) {
  // The backward pass is checked first, so its message wins when both passes failed.
  const bool backward = result.Backward.Stop == PassStop::SolverFailed;
  if (!backward && result.Stop != PassStop::SolverFailed) return std::nullopt;
  // The reason reads as a sentence of its own in the box.
  std::string why = backward ? result.Backward.SolverMessage : result.SolverMessage;
  // Only an ASCII lowercase first letter is raised; an empty reason stays empty.
  if (!why.empty() && why[0] >= 'a' && why[0] <= 'z') why[0] = static_cast<char>(why[0] - 'a' + 'A');
  const std::string name(AdaptiveMethodName(s).value_or("The solver"));
  return name + " gave up" + (backward ? " in the backward pass" : "") + "\r" + why +
         "\rGraphing Terminated..";
}
