#pragma once
// Text tables of measured data: t first, then one column per variable
// (x1 .. x5 in order, or as a header row names them), separated by commas,
// semicolons, tabs or blanks. A table is read whole or refused whole, with
// the line and the reason, as a problem file is.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/datatable.h"
#include "problem/fileerror.h"

inline constexpr std::size_t kDataFileMaxBytes = 1024 * 1024;
inline constexpr int kDataMaxRows = 10000;

// The table a text holds, or nothing with error set.
//  - '#' starts a comment to the end of its line; blank lines are skipped.
//  - The separator is the first line's: a semicolon, else a tab, else a
//    comma, else runs of blanks. When it is not a comma, a decimal comma
//    reads as a point.
//  - A first line with a cell that is no number is the header: t first,
//    then x1 .. x5 each at most once, in any order. Without one the columns
//    are t, x1, x2, ... in order.
//  - An empty cell or NA is missing; t never is. Every row has as many
//    cells as the table has columns; t does not decrease; numbers are finite.
std::optional<DataTable> ReadDataTable(std::string_view text, ProblemFileError& error);

// The table as ReadDataTable reads it back to the same doubles: a header,
// commas, each number in its shortest form that reads back exactly, NA for
// a missing cell.
std::string DataTableText(const DataTable& table);
