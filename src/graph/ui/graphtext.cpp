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

void WriteUpwards(ImageCanvas& c, int stripHeight, const std::string& text) {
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

void EditGraphTitle(ProblemState& s, TChange1Dlg& dlg) {
  dlg.setWindowTitle("Graph Title");
  dlg.Label1->setText("Enter a Title");
  // Other users leave "X=" or "Y=" beside the field; a title has no such name.
  dlg.Label2->clear();
  dlg.Edit1->setText(QString::fromStdString(s.TitleText));
  if (dlg.exec() != QDialog::Rejected)
    s.TitleText = dlg.Edit1->text().left(kTitleLength).toStdString();
}

void EditAxisLabels(ProblemState& s, TDomainDlg& dlg, TImage& image2, QLabel& panel9,
                    const PlotGeometry& g) {
  dlg.Arrange(347, 221, 270);
  dlg.setWindowTitle("Axes Labels");
  dlg.Label3->setText("Place labels on the Axes");
  dlg.Label1->setText("Horizontal");
  dlg.Label2->setText(" Vertical ");
  dlg.Edit1->setText(QString::fromStdString(s.HorzLabel));
  dlg.Edit2->setText(QString::fromStdString(s.VertLabel));
  if (dlg.exec() == QDialog::Rejected) {
    QCoreApplication::processEvents();
    return;
  }
  s.HorzLabel = dlg.Edit1->text().toStdString();
  s.VertLabel = dlg.Edit2->text().toStdString();
  RebuildLabelStrip(image2, s, g, 40, s.PaperColor);
  SetPanelCaption(panel9, s.HorzLabel, s.FontColor, s.FontSize);
  QCoreApplication::processEvents();
}
