#pragma once
// `quelm eval`: evaluates formulas given on the command line or read from
// standard input, one per line, and prints one result line for each.
#include <iosfwd>
#include <string>
#include <vector>

// args are the words after "eval". Returns the exit status: 0 when every
// formula was evaluated and printed (whatever the results say); 1 when in
// could not be read or out could not be written, after the lines done so far
// and a one-line message on err; 2 for a bad option or value, with a
// one-line message on err and nothing on out.
int RunEvalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

// One output line without its newline: the value as "%.17g" prints it (inf,
// -inf and nan for values that are not finite), a blank, and ok, undefined,
// error or undefined+error.
std::string FormatEvalLine(double value, bool undefined, bool error);

// Of a line longer than this, only the first so many characters are kept:
// an evaluation reads far less of a formula than that.
inline constexpr std::size_t kEvalLineKept = 1024;

extern const char* const kEvalUsage;
