#include "app/ui/quelmapp.h"

#include <QCoreApplication>
#include <QPrinter>

#include "app/ui/problemfilecommands.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "app/ui/tnumdlg.h"
#include "auxfuncs/ui/tfuncdlg.h"
#include "auxfuncs/ui/tzform.h"
#include "dialogs/ui/tchange1dlg.h"
#include "dialogs/ui/tdomaindlg.h"
#include "dialogs/ui/teqndlg.h"
#include "dialogs/ui/tinitdlg.h"
#include "dialogs/ui/tparamdlg.h"
#include "graph/ui/taxesdlg.h"
#include "graph/ui/tcolorform.h"
#include "graph/ui/tsetting1.h"
#include "output/ui/imagecommands.h"
#include "output/ui/thelp1dlg.h"
#include "output/ui/tvaluelist.h"
#include "view3d/ui/tview3d.h"

void SetApplicationTitle() { QCoreApplication::setApplicationName("WQuelm"); }

template <typename T, typename... Args>
T* QuelmApp::Create(Args&&... args) {
  auto window = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = window.get();
  windows_.push_back(std::move(window));
  return raw;
}

QuelmApp::QuelmApp() {
  F.State = &State;
  F.Eval = &Eval;
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  F.Printer = printer_.get();
  // The graph prints on the same printer, so one set-up serves both.
  ImageCommandAsk().Printer = F.Printer;
  // Creation order matters: the first window is the main window.
  F.Main = Create<TMain>(F);
  F.QuelmScrn1 = Create<TQuelmScrn1>(F);
  F.InitDlg = Create<TInitDlg>(State, Eval);
  F.EqnDlg = Create<TEqnDlg>(State);
  F.SolnVals = Create<TSolnVals>(State, *F.Printer, F.QuelmScrn1);
  F.DomainDlg = Create<TDomainDlg>();
  F.Change1Dlg = Create<TChange1Dlg>();
  F.AxesDlg = Create<TAxesDlg>();
  F.ParamDlg = Create<TParamDlg>();
  F.Help1Dlg = Create<THelp1Dlg>();
  F.Setting1 = Create<TSetting1>(*F.QuelmScrn1);
  F.NumDlg = Create<TNumDlg>(State);
  F.ColorForm = Create<TColorForm>(*F.QuelmScrn1);
  F.ZForm = Create<TZForm>(State, Eval, [this] { return F.QuelmScrn1->Drawing(); });
  F.FuncList = Create<TFuncList>(State, *F.Printer, F.QuelmScrn1);
  F.FuncDlg = Create<TFuncDlg>();
  F.View3D = Create<TView3D>(State);
}

void QuelmApp::OpenAtStart(const QString& name) { OpenProblemFile(*F.QuelmScrn1, name); }

QuelmApp::~QuelmApp() {
  while (!windows_.empty()) windows_.pop_back();
  if (ImageCommandAsk().Printer == F.Printer) ImageCommandAsk().Printer = nullptr;
}
