// wquelm: the desktop application. `wquelm FILE.wqp` opens the problem file
// once the main menu shows; --help and --version answer and end.
#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "app/ui/quelmapp.h"
#include "app/ui/tmain.h"
#include "base/ui/formutil.h"

#ifndef WQUELM_VERSION
#error "WQUELM_VERSION is set by the build"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetApplicationTitle();
  QCoreApplication::setApplicationVersion(QStringLiteral(WQUELM_VERSION));
  // After the application, which has taken its own options (-platform ...)
  // out of the words: a word starting with '-' is an option, never a file
  // (a file named so goes after "--").
  QCommandLineParser parser;
  parser.setApplicationDescription("Ordinary differential equations: solve, draw and list.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("file", "A problem file (.wqp) to open.", "[file]");
  parser.process(app);
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    // As the parser words its own refusals.
    std::fprintf(stderr, "%s: one problem file at most\n",
                 qPrintable(QCoreApplication::applicationName()));
    return 1;
  }
  QuelmApp quelm;
  quelm.Main()->show();
  if (!files.isEmpty()) {
    const QString file = files.first();
    QTimer::singleShot(0, quelm.Main(), [&quelm, file] { quelm.OpenAtStart(file); });
  }
  return QApplication::exec();
}
