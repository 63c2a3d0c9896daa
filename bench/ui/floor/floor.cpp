// The floor of a Qt Widgets program's start-up on this machine: a main
// window with a menu bar, the size of wquelm's main menu, and nothing else.
// Start/floor in quelm_gui_bench times it as Start/wquelm times wquelm.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Floor");
  QMenu* file = window.menuBar()->addMenu("&File");
  file->addAction("&Quit", &app, &QApplication::quit);
  window.setFixedSize(766, 509);
  window.show();
  return QApplication::exec();
}
