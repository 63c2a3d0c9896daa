#pragma once
// Texts of the batch tool's messages on standard error: user text quoted so
// that it cannot reach the terminal raw or at any length, and what a numeric
// option expected.
#include <cstddef>
#include <string>
#include <string_view>

#include "base/numbers.h"

// The longest text a message shows: what an evaluation reads of a formula.
inline constexpr std::size_t kQuotedLimit = 250;

// text between single quotes, cut after `limit` bytes ("..." after the
// closing quote tells that it was cut). Control characters, DEL, the C1
// controls, a backslash, a single quote and bytes that are not UTF-8 are
// shown escaped (\n, \t, \\, \', \x1b ...); other UTF-8 passes unchanged.
std::string Quoted(std::string_view text, std::size_t limit = kQuotedLimit);

// A formula quoted up to what an evaluation reads of it.
std::string QuotedFormula(std::string_view text);

// "X<k>' = '<formula>' could not be evaluated; check the equations": what
// every command says of a right-hand side without a value.
std::string EquationFailedText(int k, std::string_view formula);

// Why a numeric value was refused and what was expected, for a message that
// has already named the option and the value.
std::string NumberProblem(NumberText status, bool nonFinite);
