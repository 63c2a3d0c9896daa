#pragma once
// The commands that lead out of the solver: the help window, a calculator
// and the configured web page.
#include <QString>
#include <QStringList>

#include "base/ui/madeonuse.h"

class GraphServices;
class THelp1Dlg;

// The calculators tried in order, by program name; the first one found on
// the search path starts. Started directly, with no shell between.
const QStringList& CalculatorPrograms();
// The address MathSite opens (a build setting).
QString MathSiteAddress();

void QuelmHelp1Click(GraphServices& g, const MadeOnUse<THelp1Dlg>& help);
void Calc1Click(GraphServices& g);
void MathSite1Click(GraphServices& g);
