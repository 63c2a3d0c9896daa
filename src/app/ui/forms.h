#pragma once
// The program's windows, one instance each, in the order they are created.
// A window that needs another one finds it here; the pointers stay valid
// for the life of the program. Windows not built yet are null.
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

struct Forms {
  ProblemState* State = nullptr;
  Evaluator* Eval = nullptr;
  // The program's one printer: the listings and the graph print on it.
  QPrinter* Printer = nullptr;

  TMain* Main = nullptr;
  TQuelmScrn1* QuelmScrn1 = nullptr;
  TInitDlg* InitDlg = nullptr;
  TEqnDlg* EqnDlg = nullptr;
  TSolnVals* SolnVals = nullptr;
  TDomainDlg* DomainDlg = nullptr;
  TChange1Dlg* Change1Dlg = nullptr;
  TAxesDlg* AxesDlg = nullptr;
  TParamDlg* ParamDlg = nullptr;
  THelp1Dlg* Help1Dlg = nullptr;
  TSetting1* Setting1 = nullptr;
  TNumDlg* NumDlg = nullptr;
  TColorForm* ColorForm = nullptr;
  TZForm* ZForm = nullptr;
  TFuncList* FuncList = nullptr;
  TFuncDlg* FuncDlg = nullptr;
  TView3D* View3D = nullptr;
};
