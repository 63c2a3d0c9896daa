// wquelm: the desktop application.
#include <QApplication>

#include "app/ui/quelmapp.h"
#include "app/ui/tmain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetApplicationTitle();
  QuelmApp quelm;
  quelm.Main()->show();
  return QApplication::exec();
}
