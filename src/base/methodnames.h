#pragma once
// The integration methods as the user meets them, indexed by
// IntegrationMethod: the word problem files and the batch tool's --method
// write, the method dialog's caption, and the short name the status bar
// reports an adaptive solver's work under.
#include <array>
#include <string_view>

#include "base/problemstate.h"

inline constexpr std::array<std::string_view, kMethodCount> kMethodWords = {"rk4", "dopri5", "bdf"};
inline constexpr std::array<std::string_view, kMethodCount> kMethodCaptions = {
    "Runge-Kutta 4 (fixed step)", "Dormand-Prince 5(4) (adaptive)", "BDF (stiff)"};
inline constexpr std::array<std::string_view, kMethodCount> kMethodNames = {
    "Runge-Kutta 4", "Dormand-Prince 5(4)", "BDF"};
