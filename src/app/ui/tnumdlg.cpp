/*
 * Builds a fixed-size dialog that asks how many equations to solve and writes the answer straight
 * into the shared problem state. Each number button stores its count in EquationCount as soon as
 * it is clicked. OK or Cancel only closes the dialog, so a count clicked before Cancel still
 * stands.
 */
#include "app/ui/tnumdlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "base/problemstate.h"
#include "dialogs/ui/dialogstyle.h"

TNumDlg::TNumDlg(ProblemState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName("NumDlg");
  setWindowTitle("  Number of DEs to solve");
  setFixedSize(300, 150);

  auto* label = new QLabel("How many Equations?", this);
  label->setGeometry(20, 15, 260, 24);

  auto makeButton = [this](const char* name, const char* caption, int left) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(left, 48, 50, 30);
    // Without auto-default, a focused number button does not take over Enter as the dialog's
    // default button.
    b->setAutoDefault(false);
    return b;
  };
  // The number buttons only record the choice; OK or Cancel closes the dialog.
  Button1 = makeButton("Button1", "3", 30);
  Button2 = makeButton("Button2", "4", 120);
  Button3 = makeButton("Button3", "5", 210);
  connect(Button1, &QPushButton::clicked, this, &TNumDlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TNumDlg::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TNumDlg::Button3Click);

  AddOkCancel(this, OKBtn, CancelBtn);
  OKBtn->setGeometry(60, 100, 80, 30);
  CancelBtn->setGeometry(160, 100, 80, 30);
}

// There is no check: clicking 4 and then 5 leaves EquationCount at 5, and clicking no button
// leaves the count it had before the dialog opened.
void TNumDlg::Button1Click() { state_.EquationCount = 3; }
void TNumDlg::Button2Click() { state_.EquationCount = 4; }
void TNumDlg::Button3Click() { state_.EquationCount = 5; }
