#pragma once
// The graph's texts outside the image: the title above it, the horizontal
// label below it and the vertical label written upwards in the label strip.
#include <string>

#include "base/problemstate.h"

class QLabel;
class PlotGeometry;
class TChange1Dlg;
class TDomainDlg;
class TImage;
class Canvas;
class ImageCanvas;

// Writes text upwards in a strip of the given height: turned 90 degrees
// counter-clockwise, starting at (8, height/2 + width/2) so that it is
// centred on the strip's middle; the font is turned back afterwards.
void WriteUpwards(Canvas& c, int stripHeight, const std::string& text);

// Gives the label strip a fresh picture at its place with the given width,
// filled with fill, and writes VertLabel upwards in FontColor and FontSize.
void RebuildLabelStrip(TImage& image2, const ProblemState& s, const PlotGeometry& g, int width,
                       Colour fill);

// A panel caption in the given colour and point size.
void SetPanelCaption(QLabel& panel, const std::string& text, Colour colour, int points);

// The title dialog: TitleText becomes the first 50 characters typed; false
// when cancelled (nothing changes then).
bool EditGraphTitle(ProblemState& s, TChange1Dlg& dlg);

// The axis-labels dialog (the domain dialog rearranged): on OK HorzLabel
// and VertLabel take the fields; false when cancelled (nothing changes).
bool EditAxisLabels(ProblemState& s, TDomainDlg& dlg);
