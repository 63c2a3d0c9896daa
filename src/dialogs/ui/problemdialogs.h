#pragma once
// The dialogs that edit the problem, which the commands of several
// subsystems share: equations, initial values, parameters, domain, the
// integration method and the one-line dialog. Each is made on first use.
#include "base/ui/madeonuse.h"

class TChange1Dlg;
class TDomainDlg;
class TEqnDlg;
class TInitDlg;
class TMethodDlg;
class TParamDlg;

class ProblemDialogs {
 public:
  explicit ProblemDialogs(WindowKeeper& windows);

  MadeOnUse<TEqnDlg> EqnDlg;
  MadeOnUse<TInitDlg> InitDlg;
  MadeOnUse<TParamDlg> ParamDlg;
  MadeOnUse<TDomainDlg> DomainDlg;
  MadeOnUse<TMethodDlg> MethodDlg;
  MadeOnUse<TChange1Dlg> Change1Dlg;
};
