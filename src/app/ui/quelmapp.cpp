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
  // Making a printer asks the print system for its printers: only when
  // something is printed or set up.
  F.Printer.SetMaker([this] {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
  });
  const auto printer = [this]() -> QPrinter& { return *F.Printer; };
  F.Main.SetMaker([this] { return Create<TMain>(F); });
  F.QuelmScrn1.SetMaker([this] { return Create<TQuelmScrn1>(F); });
  F.InitDlg.SetMaker([this] { return Create<TInitDlg>(); });
  F.EqnDlg.SetMaker([this] { return Create<TEqnDlg>(); });
  F.SolnVals.SetMaker(
      [this, printer] { return Create<TSolnVals>(State, printer, F.QuelmScrn1.Get()); });
  F.DomainDlg.SetMaker([this] { return Create<TDomainDlg>(); });
  F.Change1Dlg.SetMaker([this] { return Create<TChange1Dlg>(); });
  F.AxesDlg.SetMaker([this] { return Create<TAxesDlg>(); });
  F.ParamDlg.SetMaker([this] { return Create<TParamDlg>(); });
  F.Help1Dlg.SetMaker([this] { return Create<THelp1Dlg>(); });
  F.Setting1.SetMaker([this] { return Create<TSetting1>(*F.QuelmScrn1); });
  F.NumDlg.SetMaker([this] { return Create<TNumDlg>(State); });
  F.ColorForm.SetMaker([this] { return Create<TColorForm>(*F.QuelmScrn1); });
  F.ZForm.SetMaker([this] {
    return Create<TZForm>(State, Eval, [this] { return F.QuelmScrn1->Drawing(); });
  });
  F.FuncList.SetMaker(
      [this, printer] { return Create<TFuncList>(State, printer, F.QuelmScrn1.Get()); });
  F.FuncDlg.SetMaker([this] { return Create<TFuncDlg>(); });
  F.View3D.SetMaker([this] { return Create<TView3D>(State); });
  // The main menu is the program; the other windows wait for their first use.
  F.Main.Get();
}

void QuelmApp::OpenAtStart(const QString& name) { OpenProblemFile(*F.QuelmScrn1, name); }

TMain* QuelmApp::Main() const { return F.Main.Get(); }

TQuelmScrn1* QuelmApp::QuelmScrn1() const { return F.QuelmScrn1.Get(); }

QuelmApp::~QuelmApp() {
  while (!windows_.empty()) windows_.pop_back();
}
