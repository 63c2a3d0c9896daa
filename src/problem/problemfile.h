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
#include "problem/fileerror.h"
#include "problem/settings.h"

inline constexpr int kProblemFileVersion = 1;
// The first line of every problem file, followed by the version.
inline constexpr std::string_view kProblemFileTag = "wquelm-problem";
// Larger files are refused before they are read.
inline constexpr std::size_t kProblemFileMaxBytes = 1024 * 1024;

// The settings of s as a problem file: the mode and equation count, then
// every setting of kProblemSettings in its order.
std::string ProblemFileText(const ProblemState& s);

// Reads a problem file: the mode's defaults, then every setting the file
// gives (any key may be left out; mode is required). Returns nothing and
// fills error when the text is not a valid problem file.
std::unique_ptr<ProblemState> ReadProblemFile(std::string_view text, ProblemFileError& error);


// A number as the file writes it: the shortest decimal that reads back as
// the same double; inf, -inf, nan, -nan, or nan(0x...) with the payload of
// a NaN other than the default one.
std::string ProblemNumberText(double value);
