#include "output/ui/helpcommands.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "base/ui/errorbox.h"
#include "graph/ui/graphservices.h"
#include "output/ui/thelp1dlg.h"

#ifndef WQUELM_MATH_SITE
#error "WQUELM_MATH_SITE is set by the build"
#endif

namespace {

// Starts the program detached (it outlives this call and is not tracked)
// with none of our streams: a test runner waiting for their end would wait
// for the program too. Empty on success, else the reason.
QString StartQuietly(const QString& path, const QStringList& arguments) {
  QProcess process;
  process.setProgram(path);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached() ? QString() : path + ": " + process.errorString();
}

}  // namespace

const QStringList& CalculatorPrograms() {
  static const QStringList programs{"gnome-calculator", "kcalc",    "qalculate-gtk",
                                    "qalculate-qt",     "galculator", "mate-calc",
                                    "xcalc"};
  return programs;
}

QString MathSiteAddress() { return QStringLiteral(WQUELM_MATH_SITE); }

void QuelmHelp1Click(GraphServices& g, const MadeOnUse<THelp1Dlg>& help) {
  help->ShowHelp();
  g.FlashCommand("QuelmHelp1", 10);
}

void Calc1Click(GraphServices& g) {
  const QString doing = "Could not start a calculator.";
  for (const QString& name : CalculatorPrograms()) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) continue;
    const QString why = StartQuietly(path, {});
    if (!why.isEmpty()) ShowPlatformError(g.Window(), doing, why);
    return;
  }
  ShowPlatformError(g.Window(), doing,
                    "None of these calculators is installed: " +
                        CalculatorPrograms().join(", ") + ".");
}

void MathSite1Click(GraphServices& g) {
  // The desktop's opener, as the desktop services would choose it first, but
  // without our streams; without one the desktop services find a browser.
  // A page the desktop cannot open is not reported.
  const QString opener = QStandardPaths::findExecutable("xdg-open");
  if (opener.isEmpty()) QDesktopServices::openUrl(QUrl(MathSiteAddress()));
  else StartQuietly(opener, {MathSiteAddress()});
  g.FlashCommand("MathSite1", 0);
}
