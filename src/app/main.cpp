// wquelm: the desktop application. `wquelm FILE.wqp` opens the problem file
// once the main menu shows.
#include <QApplication>
#include <QStringList>
#include <QTimer>

#include "app/ui/quelmapp.h"
#include "app/ui/tmain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetApplicationTitle();
  QuelmApp quelm;
  quelm.Main()->show();
  const QStringList args = QApplication::arguments();
  if (args.size() > 1) {
    const QString file = args.at(1);
    QTimer::singleShot(0, quelm.Main(), [&quelm, file] { quelm.OpenAtStart(file); });
  }
  return QApplication::exec();
}
