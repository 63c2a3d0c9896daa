#pragma once
// The batch command `quelm render`: its options and how they are read. The
// picture itself is drawn by the companion program quelm-render, which
// holds the Qt code; quelm checks the command line, then hands it over, so
// that `quelm eval` and `quelm solve` never load a Qt library.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/valuetypes.h"
#include "cli/problemoptions.h"

// One drawing option, drawn in command-line order.
struct RenderStep {
  enum class Kind { Draw, Field, Samples, DrawY, DrawZ, Vert, Nullclines, Equilibria, Picture, Basins };
  Kind What = Kind::Draw;
  // Draw: the initial values the --init options before it gave, by index
  // 1 .. 5 (the others keep the problem's values: the mode's defaults, or a
  // problem file's).
  std::array<std::optional<double>, 6> Init;
  double VertX = 0;  // Vert: where the line stands
  std::string File;  // Picture: the picture file opened as the graph
};

enum class RenderFormat { Png, Svg, Pdf };

// The picture settings (--axes, the colours, the title and labels) are
// among the settings ProblemOptions holds.
struct RenderOptions : ProblemOptions {
  std::vector<RenderStep> Steps;
  int Width = 1728, Height = 950;  // the graph window on a 1920 x 1080 screen
  bool Inside = false;
  std::string Out;
  RenderFormat Format = RenderFormat::Png;
  std::optional<double> MaxSeconds;
  bool Help = false;
  // The basins' cells: their side in pixels.
  int Block = 4;
  // The command the options were given to ("render" or "basins"), for its messages.
  std::string Command = "render";
};

extern const std::string kRenderUsage;
extern const std::string kBasinsUsage;

// The block sizes --block accepts.
inline constexpr int kMaxBasinBlock = 100;

// The window sizes --size accepts.
inline constexpr int kMinRenderWidth = 320, kMinRenderHeight = 240;
inline constexpr int kMaxRenderSide = 4096;
// The longest title the title dialog keeps.
inline constexpr std::size_t kTitleChars = 50;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value returns nothing and puts a one-line message
// "quelm render: ..." in error.
std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error);

// quelm basins: the render's options with the basins drawn first under
// whatever else is asked for, mode 2 unless --mode says otherwise (any
// other mode is refused). Messages begin "quelm basins: ".
std::optional<RenderOptions> ParseBasinsOptions(const std::vector<std::string>& args,
                                                std::string& error);

// Where the companion program lies for a quelm at selfPath: beside it (the
// build tree), then in ../libexec/wquelm/ (an installed tree, quelm in
// PREFIX/bin). Only paths derived from quelm's own location are tried, never
// the search path or the working directory. Empty when neither exists.
std::string FindRenderProgram(const std::string& selfPath);
