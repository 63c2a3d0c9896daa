#pragma once
// quelm-render's work: the graph window built off screen, set up and drawn
// in as the options say, and its picture written to a file. The window is
// the real one, so the picture is the one the window would hold; drawings
// run with a host that neither paces nor processes events.
#include <iosfwd>

#include "cli/rendercommand.h"

// Draws and writes; returns the exit status (0, or 1 after a drawing that
// stopped early or a file that could not be written, with one line on err).
// Needs a QApplication.
int RenderGraph(const RenderOptions& options, std::ostream& err);
