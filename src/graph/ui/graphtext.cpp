/*
 * Draws the vertical-axis label strip, sets the text, colour and size of caption panels, and runs
 * the title and axis-label dialogs. Accepted answers are written into the problem state. Each
 * editor returns false on cancel and leaves the state unchanged, so its caller knows whether to
 * redraw.
 */
#include "graph/ui/graphtext.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "graph/plotgeometry.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"

namespace {

constexpr int kTitleLength = 50;

}  // namespace

void WriteUpwards(Canvas& c, int stripHeight, const std::string& text) {
  // The start y is half the strip height plus half the text width, so text written upwards is
  // centred on the strip: in a 400-pixel strip, text 60 wide starts at y 230 and ends at 170.
  // Escapement goes back to 0 so later text is level.
  c.SetFontEscapement(900);
  c.TextOut(8, stripHeight / 2 + c.TextWidth(text) / 2, text);
  c.SetFontEscapement(0);
}

void RebuildLabelStrip(TImage& image2, const ProblemState& s, const PlotGeometry& g, int width,
                       Colour fill) {
  image2.DiscardPicture();
  const PixelRect r = g.Image2(width);
  image2.setGeometry(r.Left, r.Top, r.Width, r.Height);
  ImageCanvas& c = image2.Canvas();
  // Pen and brush both take the fill colour so the rectangle shows no border. The pen and font
  // then switch to the problem's colours for the label.
  c.SetPenColor(fill);
  c.SetBrushColor(fill);
  c.Rectangle(0, 0, r.Width, r.Height);
  c.SetPenColor(s.CurveColor);
  c.SetFontColor(s.FontColor);
  c.SetFontSize(s.FontSize);
  WriteUpwards(c, r.Height, s.VertLabel);
}

void SetPanelCaption(QLabel& panel, const std::string& text, Colour colour, int points) {
  QFont f = panel.font();
  f.setPointSize(points);
  panel.setFont(f);
  QPalette p = panel.palette();
  p.setColor(QPalette::WindowText, ToQColor(colour));
  panel.setPalette(p);
  panel.setText(QString::fromStdString(text));
}

bool EditGraphTitle(ProblemState& s, TChange1Dlg& dlg) {
  // A title has no short name beside its field.
  const std::optional<QString> text =
      dlg.Ask({"Graph Title", "Enter a Title", QString(), QString::fromStdString(s.TitleText)});
  if (!text) return false;
  // Titles longer than kTitleLength are cut: 60 characters keep the first 50.
  s.TitleText = text->left(kTitleLength).toStdString();
  return true;
}

bool EditAxisLabels(ProblemState& s, TDomainDlg& dlg) {
  DomainRequest request;
  request.Caption = "Axes Labels";
  request.Heading = "Place labels on the Axes";
  request.Label1 = "Horizontal";
  request.Label2 = " Vertical ";
  request.Text1 = QString::fromStdString(s.HorzLabel);
  request.Text2 = QString::fromStdString(s.VertLabel);
  request.Width = 347;
  request.Height = 221;
  request.BevelWidth = 270;
  const auto fields = dlg.Ask(request);
  if (!fields) return false;
  // Both labels are stored exactly as entered, with no length limit.
  s.HorzLabel = fields->first.toStdString();
  s.VertLabel = fields->second.toStdString();
  return true;
}
