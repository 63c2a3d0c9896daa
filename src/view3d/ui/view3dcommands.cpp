#include "view3d/ui/view3dcommands.h"

#include <QAction>
#include <QWidget>

#include "base/ui/errorbox.h"
#include "graph/ui/graphservices.h"
#include "view3d/ui/tview3d.h"

void View3D1Click(GraphServices& g, const MadeOnUse<TView3D>& view) {
  QString reason;
  if (!TView3D::CanDraw(&reason)) {
    // A window without a context would only show black: say why instead.
    ShowPlatformError(g.Window(), "The three-dimensional view cannot be shown.", reason);
    if (auto* item = g.Window()->findChild<QAction*>("View3D1")) item->setText("View3D (no OpenGL)");
    return;
  }
  view->ShowView();
}
