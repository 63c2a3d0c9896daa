#include "app/ui/problemfilecommands.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <cmath>

#include "app/problemfile.h"
#include "base/problemstate.h"
#include "base/ui/errorbox.h"
#include "dialogs/inputrules.h"
#include "graph/ui/colourcommands.h"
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

// QSaveFile replaces the chosen file only once everything is written.
bool WriteProblemFile(QWidget* parent, const QString& name, const std::string& text) {
  const QString doing = "Could not save the problem as " + Native(name) + ".";
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) {
    ShowPlatformError(parent, doing, file.errorString());
    return false;
  }
  const auto size = static_cast<qint64>(text.size());
  if (file.write(text.data(), size) != size || !file.commit()) {
    const QString why = file.errorString();
    file.cancelWriting();
    ShowPlatformError(parent, doing, why);
    return false;
  }
  return true;
}

// The file's bytes, at most one more than a problem file may have, so that
// a larger one is told apart without reading it all. A file that cannot be
// read goes to the error box.
std::optional<std::string> ReadFileBytes(QWidget* parent, const QString& name) {
  const QString doing = "Could not open the problem file " + Native(name) + ".";
  const QFileInfo info(name);
  if (!info.exists()) {
    ShowPlatformError(parent, doing, "File does not exist.");
    return std::nullopt;
  }
  // A pipe or a device could keep the window waiting for ever.
  if (!info.isFile()) {
    ShowPlatformError(parent, doing, "It is not a regular file.");
    return std::nullopt;
  }
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowPlatformError(parent, doing, file.errorString());
    return std::nullopt;
  }
  const QByteArray bytes = file.read(static_cast<qint64>(kProblemFileMaxBytes) + 1);
  if (file.error() != QFileDevice::NoError) {
    ShowPlatformError(parent, doing, file.errorString());
    return std::nullopt;
  }
  return bytes.toStdString();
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

ProblemFileAsk& ProblemFileCommandAsk() {
  static ProblemFileAsk ask{AskSaveName, AskOpenName};
  return ask;
}

QString ProblemFileFilter() { return "WQuelm problems (*.wqp);;All files (*)"; }

void SaveProblem1Click(GraphServices& g) {
  const QString chosen = ProblemFileCommandAsk().SaveName(g.Window());
  if (chosen.isEmpty()) return;
  const QString name = WithOurSuffix(chosen);
  if (WriteProblemFile(g.Window(), name, ProblemFileText(g.State())))
    g.ShowStatus("Saved " + QFileInfo(name).fileName().toStdString());
}

void OpenProblem1Click(GraphServices& g) {
  const QString name = ProblemFileCommandAsk().OpenName(g.Window());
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
