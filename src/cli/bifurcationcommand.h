#pragma once
// The batch command `quelm bifurcation`: the rest points of one to five
// equations followed along a parameter, and the special points of their
// curves (folds, branch points, Hopf points), as the Bifurcation window
// finds them.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/workpoll.h"
#include "bifurcation/bifurcationpicture.h"
#include "bifurcation/continuation.h"
#include "cli/problemoptions.h"

struct BifurcationOptions : ProblemOptions {
  int Param = 0;     // 1 .. 6 = a .. f
  double From = 0, To = 0;
  int Var = 1;       // the variable drawn against the parameter
  std::optional<double> MaxSeconds;
  bool Help = false;
  // The picture: the orbit diagram too, and the file (.png, .svg, .pdf)
  // it goes to; without a file the special points are printed.
  bool Orbits = false;
  int Values = 0;  // parameter values of the orbit diagram; 0: 400
  std::string Out;
};

extern const std::string kBifurcationUsage;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value, a missing --param or --range, or a mode other
// than 1 to 3, --orbits or --values without --out, or an --out that
// names no PNG, SVG or PDF file, returns nothing and puts a one-line message
// "quelm bifurcation: ..." in error.
std::optional<BifurcationOptions> ParseBifurcationOptions(const std::vector<std::string>& args,
                                                          std::string& error);

// A special point's line: its kind, the parameter value and x1 .. xN as
// "%.10g", for a Hopf point then "frequency W".
std::string SpecialPointLine(const SpecialPoint& p, int size);

// The picture quelm-render draws for --out: the diagram of the options,
// computed (the orbit diagram on all cores) and stopped as the command
// stops. false, with why, when an equation does not parse or the work was
// stopped (d holds what was computed so far).
bool ComputeBifurcationDiagram(const BifurcationOptions& o, WorkPoll& stop,
                               BifurcationDiagram& d, std::string& why);

// The whole command without --out: 0 when the special points were printed (also when
// there are none), 1 when an equation does not parse, standard output could
// not be written or --max-seconds, SIGINT or SIGTERM stopped the work (the
// points found so far are printed, one line on err says why), 2 for bad
// usage (one line on err, nothing on out).
int RunBifurcationCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);
