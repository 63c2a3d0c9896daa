// quelm-render: the drawing half of `quelm render`. quelm checks the command
// line and runs this program in its place; it may also be run by itself
// with the same options.
#include <malloc.h>

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "base/ui/formutil.h"
#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "cli/rendercommand.h"
#include "cli/ui/bifurcationrender.h"
#include "cli/ui/graphrender.h"

namespace {

// Set while the application object starts the platform: a fatal message
// then means the platform asked for cannot be used.
bool startingPlatform = false;
// The command whose messages these are: quelm render, or quelm basins.
std::string command = "quelm render";
// The platform plugin's first note while it started (why it failed, as a rule).
std::string platformNote;

std::string FirstLine(const QString& text) {
  const std::string s = text.toStdString();
  return s.substr(0, s.find('\n'));
}

// Qt's own notes (a missing runtime directory, font substitutions) are not
// the command's messages: standard error carries one line, ours. A fatal
// one ends the program with status 1 instead of an abort.
void QuietQt(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    const bool platform = context.category && std::string(context.category).rfind("qt.qpa", 0) == 0;
    if (startingPlatform && platform && platformNote.empty()) platformNote = FirstLine(message);
    return;
  }
  if (startingPlatform) {
    std::cerr << command << ": cannot use the Qt platform "
              << Quoted(qEnvironmentVariable("QT_QPA_PLATFORM").toStdString())
              << (platformNote.empty() ? "" : ": " + Quoted(platformNote))
              << " (leave QT_QPA_PLATFORM unset to draw off screen)" << std::endl;
  } else {
    std::cerr << command << ": " << Quoted(FirstLine(message)) << std::endl;
  }
  std::_Exit(1);
}

// Qt's off-screen platform unless one is asked for, and Qt's notes kept
// out of standard error.
void StartQt() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQt);
}

// quelm bifurcation --out, which quelm runs here with "bifurcation" first.
int MainBifurcation(char** argv, const std::vector<std::string>& args) {
  std::string error;
  const std::optional<BifurcationOptions> options = ParseBifurcationOptions(args, error);
  if (!options) {
    std::cerr << error << '\n';
    return 2;
  }
  if (options->Help || options->Out.empty()) {
    std::cerr << "quelm bifurcation: quelm-render draws only the picture of --out FILE\n";
    return 2;
  }
  command = "quelm bifurcation";
  StartQt();
  int qtArgc = 1;
  startingPlatform = true;
  QApplication app(qtArgc, argv);
  startingPlatform = false;
  return RenderBifurcation(*options, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  GuardStandardDescriptors();
  CatchStopSignals();
  if (argc > 1 && std::string(argv[1]) == "bifurcation")
    return MainBifurcation(argv, std::vector<std::string>(argv + 2, argv + argc));
  std::vector<std::string> args(argv + 1, argv + argc);
  // quelm basins hands its words over after this one.
  const bool basins = !args.empty() && args.front() == "basins";
  if (basins) {
    command = "quelm basins";
    args.erase(args.begin());
  }
  std::string error;
  const std::optional<RenderOptions> options =
      basins ? ParseBasinsOptions(args, error) : ParseRenderOptions(args, error);
  if (!options) {
    std::cerr << error << '\n';
    return 2;
  }
  if (options->Help) {
    std::cout << (basins ? kBasinsUsage : kRenderUsage) << std::flush;
    return std::cout ? 0 : 1;
  }
  // The window's pictures (a few megabytes each) come and go with every
  // snapshot: kept by malloc instead of returned to the system, their pages
  // fault in once rather than at every snapshot.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  // No display needed.
  StartQt();
  // Qt sees no option of ours.
  int qtArgc = 1;
  startingPlatform = true;
  QApplication app(qtArgc, argv);
  startingPlatform = false;
  SetApplicationTitle();
  return RenderGraph(*options, std::cerr);
}
