#pragma once
// quelm bifurcation --out: the diagram the Bifurcation window draws,
// computed as the options say and written to a PNG, SVG or PDF file.
#include <iosfwd>

#include "cli/bifurcationcommand.h"

// Computes, draws and writes; returns the exit status (0; 1 after an
// equation that does not parse, a stop, or a file that could not be
// written, with one line on err). Needs a QApplication.
int RenderBifurcation(const BifurcationOptions& options, std::ostream& err);
