// quelm-render: the drawing half of `quelm render`. quelm checks the command
// line and runs this program in its place; it may also be run by itself
// with the same options.
#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/ui/quelmapp.h"
#include "cli/fdstream.h"
#include "cli/rendercommand.h"
#include "cli/ui/graphrender.h"

namespace {

// Qt's own notes (a missing runtime directory, font substitutions) are not
// the command's messages: standard error carries one line, ours.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << "quelm render: " << message.toStdString() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  GuardStandardDescriptors();
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<RenderOptions> options = ParseRenderOptions(args, error);
  if (!options) {
    std::cerr << error << '\n';
    return 2;
  }
  if (options->Help) {
    std::cout << kRenderUsage << std::flush;
    return std::cout ? 0 : 1;
  }
  // No display needed: Qt's off-screen platform unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQt);
  // Qt sees no option of ours.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  SetApplicationTitle();
  return RenderGraph(*options, std::cerr);
}
