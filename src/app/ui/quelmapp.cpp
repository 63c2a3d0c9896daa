#include "app/ui/quelmapp.h"

#include <QCoreApplication>
#include <QPrinter>

#include "app/ui/problemfilecommands.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "app/ui/tnumdlg.h"


QuelmApp::QuelmApp() {
  F.State = &State;
  F.Eval = &Eval;
  // Making a printer asks the print system for its printers: only when
  // something is printed or set up.
  F.Printer.SetMaker([this] {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
  });
  F.Modules = Modules.All();
  F.Draw = [this](GraphServices& g) { Modules.Solver.Draw(g); };
  F.Main.SetMaker([this] { return windows_.Make<TMain>(F); });
  F.QuelmScrn1.SetMaker([this] { return windows_.Make<TQuelmScrn1>(F); });
  F.NumDlg.SetMaker([this] { return windows_.Make<TNumDlg>(State); });
  // The main menu is the program; the other windows wait for their first use.
  F.Main.Get();
}

GraphServices& QuelmApp::GraphWindow() { return *F.QuelmScrn1; }

void QuelmApp::OpenAtStart(const QString& name) { OpenProblemFile(*F.QuelmScrn1, name); }

TMain* QuelmApp::Main() const { return F.Main.Get(); }

TQuelmScrn1* QuelmApp::QuelmScrn1() const { return F.QuelmScrn1.Get(); }

QuelmApp::~QuelmApp() { windows_.Clear(); }
