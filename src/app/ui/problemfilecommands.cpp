#include "app/ui/problemfilecommands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "problem/problemfile.h"
#include "base/problemstate.h"
#include "base/ui/errorbox.h"
#include "dialogs/inputrules.h"
#include "graph/ui/background.h"
#include "graph/ui/graphservices.h"

namespace {

QString AskSaveName(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, "Save Problem as", QString(), ProblemFileFilter());
}

QString AskOpenName(QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, "Open Problem", QString(), ProblemFileFilter());
}

QString Native(const QString& name) { return QFileInfo(name).absoluteFilePath(); }

// A name typed without a type gets ours, as Save Graph gives its own.
QString WithOurSuffix(const QString& name) {
  return QFileInfo(name).suffix().isEmpty() ? name + ".wqp" : name;
}

// The chosen file is replaced only once everything is safely written.
bool WriteProblemFile(QWidget* parent, const QString& name, const std::string& text) {
  const FileFault fault = WriteFileSafely(LocalFileName(name), text);
  if (!fault) return true;
  ShowPlatformError(parent, "Could not save the problem as " + Native(name) + ".",
                    FileFaultReason(fault));
  return false;
}

// The file's bytes, at most one more than a problem file may have, so that
// a larger one is told apart without reading it all. A file that cannot be
// read, and anything that could keep the window waiting (a pipe, a device),
// goes to the error box.
std::optional<std::string> ReadFileBytes(QWidget* parent, const QString& name) {
  std::string bytes;
  const FileFault fault = ReadFileLimited(LocalFileName(name), kProblemFileMaxBytes, bytes);
  if (!fault) return bytes;
  ShowPlatformError(parent, "Could not open the problem file " + Native(name) + ".",
                    FileFaultReason(fault));
  return std::nullopt;
}

void ShowFileFault(QWidget* parent, const QString& name, const ProblemFileError& error) {
  QMessageBox box(QMessageBox::Warning, "Open Problem",
                  "This is no problem file that WQuelm can open.", QMessageBox::Ok, parent);
  box.setObjectName("ProblemFileBox");
  box.setInformativeText(
      QString::fromStdString(ProblemFileMessage(Native(name).toStdString(), error)));
  box.exec();
}

// The parameter strip shows once parameters are set, as their dialog left
// it when it set them on the mode's zeros.
void ShowParameters(GraphServices& g) {
  const ProblemState& s = g.State();
  if (AnyParamSet(s.ParamVals)) g.ShowParameterLabels(ParamLabelsFromZero(s.ParamVals));
}

}  // namespace

QString ProblemFileFilter() { return "WQuelm problems (*.wqp);;All files (*)"; }

void SaveProblem1Click(GraphServices& g) {
  const auto& answer = g.Answers().SaveProblemName;
  const QString chosen = answer ? answer(g.Window()) : AskSaveName(g.Window());
  if (chosen.isEmpty()) return;
  const QString name = WithOurSuffix(chosen);
  if (WriteProblemFile(g.Window(), name, ProblemFileText(g.State())))
    g.ShowStatus("Saved " + QFileInfo(name).fileName().toStdString());
}

void OpenProblem1Click(GraphServices& g) {
  const auto& answer = g.Answers().OpenProblemName;
  const QString name = answer ? answer(g.Window()) : AskOpenName(g.Window());
  if (!name.isEmpty()) OpenProblemFile(g, name);
}

bool OpenProblemFile(GraphServices& g, const QString& name) {
  const std::optional<std::string> bytes = ReadFileBytes(g.Window(), name);
  if (!bytes) return false;
  ProblemFileError error;
  const std::unique_ptr<ProblemState> opened = ReadProblemFile(*bytes, error);
  if (!opened) {
    ShowFileFault(g.Window(), name, error);
    return false;
  }
  g.ChooseProblem(opened->ProblemMode, opened->EquationCount,
                  [&](ProblemState& s) { CopyProblemSettings(*opened, s); });
  const ProblemState& s = g.State();
  g.ShowEquations();
  if (!s.TitleText.empty()) g.ShowTitle();
  if (!s.HorzLabel.empty()) g.ShowHorzLabel();
  if (s.BackColor != kWhite) ShowBackground(g);
  ShowParameters(g);
  g.ShowStatus(QFileInfo(name).fileName().toStdString());
  return true;
}
