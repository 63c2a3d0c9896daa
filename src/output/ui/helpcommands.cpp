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

const QStringList& CalculatorPrograms() {
  static const QStringList programs{"gnome-calculator", "kcalc",    "qalculate-gtk",
                                    "qalculate-qt",     "galculator", "mate-calc",
                                    "xcalc"};
  return programs;
}

QString MathSiteAddress() { return QStringLiteral(WQUELM_MATH_SITE); }

void QuelmHelp1Click(GraphServices& g) {
  g.Help1Dlg().ShowHelp();
  g.FlashCommand("QuelmHelp1", 10);
}

void Calc1Click(GraphServices& g) {
  const QString doing = "Could not start a calculator.";
  for (const QString& name : CalculatorPrograms()) {
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty()) continue;
    QProcess process;
    process.setProgram(path);
    // Detached: the calculator outlives this call and is not tracked.
    if (!process.startDetached())
      ShowPlatformError(g.Window(), doing, path + ": " + process.errorString());
    return;
  }
  ShowPlatformError(g.Window(), doing,
                    "None of these calculators is installed: " +
                        CalculatorPrograms().join(", ") + ".");
}

void MathSite1Click(GraphServices& g) {
  // A page the desktop cannot open is not reported.
  QDesktopServices::openUrl(QUrl(MathSiteAddress()));
  g.FlashCommand("MathSite1", 0);
}
