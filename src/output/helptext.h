#pragma once
// The help window's text, written for this program. Its list of built-in
// functions runs from the line kFunctionListStart to the next blank line,
// one function a line, name first; it must list exactly the evaluator's
// functions.
inline constexpr const char* kFunctionListStart = "BUILT-IN FUNCTIONS:";

const char* HelpText();
