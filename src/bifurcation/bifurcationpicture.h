#pragma once
// The pictures of the Bifurcation window and of quelm bifurcation --out,
// drawn on any canvas: the parameter across, the variable up, the curves of
// rest points solid where stable and dashed where unstable, their special
// points marked (F fold, BP branch point, H Hopf), and the orbit diagram's
// maxima as dots. The scales fit what there is to draw.
#include <string>
#include <vector>

#include "bifurcation/continuation.h"
#include "bifurcation/orbitdiagram.h"
#include "graph/canvas.h"

struct BifurcationDiagram {
  int Param = 1;  // 1 .. 6 = a .. f
  int Var = 1;    // 1 .. 5
  double From = 0, To = 1;
  bool HasBranches = false;
  ContinuationResult Branches;
  bool HasOrbits = false;
  std::vector<OrbitColumn> Orbits;
};

// The colours the picture draws with.
inline constexpr Colour kBranchColour = RgbColour(0, 0, 160);
// Nearly black: told apart from the frame and the texts.
inline constexpr Colour kMaximaColour = RgbColour(30, 30, 30);
inline constexpr Colour kFoldColour = RgbColour(220, 0, 0);
inline constexpr Colour kBranchPointColour = RgbColour(0, 140, 0);
inline constexpr Colour kHopfColour = RgbColour(200, 0, 200);
Colour SpecialPointColour(SpecialKind kind);
// "F", "BP", "H": the mark's letters.
const char* SpecialPointMark(SpecialKind kind);

// Where the plot lies in a picture of that size, and its scales.
struct DiagramFrame {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // the plot rectangle (exclusive)
  double PLo = 0, PHi = 1, VLo = 0, VHi = 1;      // the world it shows
  PixelPoint ToPixel(double p, double v) const;
};
DiagramFrame FrameOf(const BifurcationDiagram& d, int width, int height);

// The dashes of an unstable curve, in pixels: drawn, then left out.
inline constexpr double kDashOn = 8, kDashOff = 6;
inline constexpr int kBranchPenWidth = 2;
// A maximum is a square dot of this many pixels a side.
inline constexpr int kMaximumDot = 2;

// Draws the whole picture over width x height pixels from (0, 0), on a
// white ground.
void DrawBifurcationDiagram(Canvas& c, int width, int height, const BifurcationDiagram& d);

// "Rest points of x1 along b", "Maxima of x1 along c", or both joined.
std::string DiagramTitle(const BifurcationDiagram& d);
