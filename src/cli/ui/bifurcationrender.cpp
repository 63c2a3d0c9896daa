/*
 * Computes the bifurcation diagram the options ask for, under a stop that can end the work early,
 * then paints it onto a fixed-size canvas written to the output file. A diagram cut short is still
 * written when it has branches, and the exit status reports the stop afterwards.
 */
#include "cli/ui/bifurcationrender.h"

#include <QPainter>
#include <ostream>
#include <string>

#include "bifurcation/bifurcationpicture.h"
#include "cli/batchstop.h"
#include "cli/messages.h"
#include "graph/ui/paintercanvas.h"
#include "output/ui/picturefile.h"

namespace {

// The size of the Bifurcation window's picture, somewhat larger for a file.
constexpr int kWidth = 1000, kHeight = 640;

}  // namespace

int RenderBifurcation(const BifurcationOptions& o, std::ostream& err) {
  BatchStop stop(o.MaxSeconds);
  const ScopedWorkPoll poll(&stop);
  BifurcationDiagram d;
  std::string why;
  const bool computed = ComputeBifurcationDiagram(o, stop, d, why);
  // With no branches there is nothing to draw, so this fails before any file is touched.
  if (!computed && !d.HasBranches) {
    err << "quelm bifurcation: " << why << '\n';
    return 1;
  }
  const QSize size(kWidth, kHeight);
  const QString fault = WritePictureFile(
      QString::fromStdString(o.Out), size,
      [&](QPainter& p) {
        PainterCanvas canvas(p, QPoint(0, 0), QRect(QPoint(0, 0), size));
        DrawBifurcationDiagram(canvas, kWidth, kHeight, d);
        canvas.Flush();
      },
      QString::fromStdString(DiagramTitle(d)));
  if (!fault.isEmpty()) {
    err << "quelm bifurcation: cannot write " << Quoted(o.Out) << ": " << fault.toStdString()
        << '\n';
    return 1;
  }
  // The partial picture is already on disk; the stop's reason comes before the computation's
  // message.
  if (!computed) {
    err << "quelm bifurcation: " << stop.Reason() << "; " << why << '\n';
    return 1;
  }
  return 0;
}
