#pragma once
// `quelm eval`: evaluates formulas given on the command line or read from
// standard input, one per line, and prints one result line for each.
#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "eval". Returns the exit status: 0, or 2 for a
// bad option or value (a one-line message on err, nothing on out).
int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

// One output line without its newline: the value as "%.17g" prints it (inf,
// -inf and nan for values that are not finite), a blank, and ok, undefined,
// error or undefined+error.
std::string FormatEvalLine(double value, bool undefined, bool error);

extern const char* const kEvalUsage;
