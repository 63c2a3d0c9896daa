#pragma once
// Problem files (.wqp): a problem's settings as plain text, one
// "key = value" line each in a fixed order after a format line, so that a
// prepared problem can be opened again in the window or solved by the batch
// tool. Numbers are written in their shortest form that reads back as the
// same double (infinities and NaNs included), texts between double quotes
// with \\, \" and \xHH escapes, colours as #RRGGBB. Writing what was read
// gives the same bytes again.
//
// Reading takes all or nothing: any fault names its line and reason, and
// the problem the caller holds is not touched.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/problemstate.h"

inline constexpr int kProblemFileVersion = 1;
// The first line of every problem file, followed by the version.
inline constexpr std::string_view kProblemFileTag = "wquelm-problem";
// Larger files are refused before they are read.
inline constexpr std::size_t kProblemFileMaxBytes = 1024 * 1024;
// The longest text a setting takes, in UTF-16 units as the dialogs' edit
// boxes count them; a title is cut to 50 by its dialog.
inline constexpr std::size_t kProblemTextLimit = 32767;
inline constexpr std::size_t kProblemTitleLimit = 50;

// Where and why a file was refused. Line 0: the file as a whole.
struct ProblemFileError {
  int Line = 0;
  std::string Reason;
};

// The settings of s as a problem file: the mode and equation count, the
// equations, parameters, initial values, domain, step, t resolution,
// Backward, the window and axis variables, Y(t) with its five previous
// functions, Z(t), the speed ratio and Blinking, the colours, the title
// and the axis labels.
std::string ProblemFileText(const ProblemState& s);

// Reads a problem file: the mode's defaults, then every setting the file
// gives (any key may be left out; mode is required). Returns nothing and
// fills error when the text is not a valid problem file.
std::unique_ptr<ProblemState> ReadProblemFile(std::string_view text, ProblemFileError& error);

// Copies what a problem file holds (mode, equation count and settings) from
// `from`, as ReadProblemFile made it, into `to`; Point.A .. Point.F follow the
// parameters. Nothing else of `to` changes.
void CopyProblemSettings(const ProblemState& from, ProblemState& to);

// "NAME, line N: reason", or "NAME: reason" for the file as a whole.
std::string ProblemFileMessage(const std::string& name, const ProblemFileError& error);

// A number as the file writes it: the shortest decimal that reads back as
// the same double; inf, -inf, nan, -nan, or nan(0x...) with the payload of
// a NaN other than the default one.
std::string ProblemNumberText(double value);
