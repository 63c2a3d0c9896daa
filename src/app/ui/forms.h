#pragma once
// The program's windows, one instance each. A window that needs another one
// finds it here. Each is made on first use, so the main menu shows without
// waiting for windows the user may never open; once made, it stays for the
// life of the program. Without a maker (quelm render's off-screen graph
// window) a window stays null.
#include <functional>
#include <utility>

#include "graph/ui/dialoganswers.h"

class TMain;
class TQuelmScrn1;
class TInitDlg;
class TEqnDlg;
class TSolnVals;
class TDomainDlg;
class TChange1Dlg;
class TAxesDlg;
class TParamDlg;
class THelp1Dlg;
class TSetting1;
class TNumDlg;
class TColorForm;
class TZForm;
class TFuncList;
class TFuncDlg;
class TView3D;
class Evaluator;
class QPrinter;
struct ProblemState;

template <typename T>
class MadeOnUse {
 public:
  void SetMaker(std::function<T*()> make) { make_ = std::move(make); }
  // The object, made now if it was not yet.
  T* Get() const {
    if (!made_ && make_) made_ = make_();
    return made_;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  // The object if it has been made, else null.
  T* IfMade() const { return made_; }

 private:
  std::function<T*()> make_;
  mutable T* made_ = nullptr;
};

struct Forms {
  ProblemState* State = nullptr;
  Evaluator* Eval = nullptr;
  // The program's one printer: the listings and the graph print on it.
  MadeOnUse<QPrinter> Printer;
  // Tests answer the file and printer dialogs here; empty entries show them.
  DialogAnswers Answers;

  MadeOnUse<TMain> Main;
  MadeOnUse<TQuelmScrn1> QuelmScrn1;
  MadeOnUse<TInitDlg> InitDlg;
  MadeOnUse<TEqnDlg> EqnDlg;
  MadeOnUse<TSolnVals> SolnVals;
  MadeOnUse<TDomainDlg> DomainDlg;
  MadeOnUse<TChange1Dlg> Change1Dlg;
  MadeOnUse<TAxesDlg> AxesDlg;
  MadeOnUse<TParamDlg> ParamDlg;
  MadeOnUse<THelp1Dlg> Help1Dlg;
  MadeOnUse<TSetting1> Setting1;
  MadeOnUse<TNumDlg> NumDlg;
  MadeOnUse<TColorForm> ColorForm;
  MadeOnUse<TZForm> ZForm;
  MadeOnUse<TFuncList> FuncList;
  MadeOnUse<TFuncDlg> FuncDlg;
  MadeOnUse<TView3D> View3D;
};
