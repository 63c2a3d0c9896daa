/*
 * Registers how each problem dialog is made, so the window keeper builds it the first time a
 * command uses it.
 */
#include "dialogs/ui/problemdialogs.h"

#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tinitdlg.h"
#include "dialogs/ui/tmethoddlg.h"
#include "dialogs/ui/tparamdlg.h"

ProblemDialogs::ProblemDialogs(WindowKeeper& windows) {
  // The makers capture windows by reference, so the keeper must outlive these members.
  EqnDlg.SetMaker([&windows] { return windows.Make<TEqnDlg>(); });
  InitDlg.SetMaker([&windows] { return windows.Make<TInitDlg>(); });
  ParamDlg.SetMaker([&windows] { return windows.Make<TParamDlg>(); });
  DomainDlg.SetMaker([&windows] { return windows.Make<TDomainDlg>(); });
  MethodDlg.SetMaker([&windows] { return windows.Make<TMethodDlg>(); });
  Change1Dlg.SetMaker([&windows] { return windows.Make<TChange1Dlg>(); });
}
