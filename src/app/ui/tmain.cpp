/*
 * Builds the fixed-size main menu: a cream panel with five numbered choices, a read-only credits
 * box, the program picture and a banner. Each of the first four choices stores its mode letter in
 * the shared ProblemState and calls Chosen, which resets the graph ranges, applies the mode's
 * defaults to the graph window and shows it. Choice 5 closes this window instead. Closing the menu
 * ends the whole application, cancelling any run in the graph window first.
 */
#include "app/ui/tmain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "base/problemstate.h"
#include "app/ui/forms.h"
#include "base/ui/formutil.h"
#include "app/ui/pictures.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tnumdlg.h"

namespace {

const char* const kCredits =
    " Version No. 1.5\n"
    "Solves and draws systems of up to five first order "
    "differential equations with the fourth order Runge-Kutta method.\n"
    "Written by the WQuelm developers for students and teachers.";

const QColor kNavy(0, 0, 128);
const QColor kCream(255, 251, 240);

}  // namespace

TMain::TMain(const Forms& forms) : forms_(forms), state_(*forms.State) {
  setObjectName("Main");
  setWindowTitle("Quelm Main Menu");
  setFixedSize(766, 509);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kNavy);
  setPalette(pal);
  setWindowIcon(QIcon(MakeQuelmPicture(64)));

  auto* choices = new QWidget(this);
  choices->setObjectName("Panel1");
  choices->setGeometry(40, 30, 470, 330);
  choices->setAutoFillBackground(true);
  QPalette cream = choices->palette();
  cream.setColor(QPalette::Window, kCream);
  cream.setColor(QPalette::WindowText, Qt::black);
  choices->setPalette(cream);

  const char* labels[5] = {"Solve One First Order D. E.", "Solve Two First Order D. E.'s",
                           "Solve three to Five First Order D. E.'s", "Pursuit", "Quit"};
  // Pointers to the button members let the loop fill btnChoice1 to btnChoice5 in order.
  QPushButton** buttons[5] = {&btnChoice1, &btnChoice2, &btnChoice3, &btnChoice4, &btnChoice5};
  for (int i = 0; i < 5; ++i) {
    auto* b = new QPushButton(QString::number(i + 1), choices);
    b->setObjectName(QString("btnChoice%1").arg(i + 1));
    // Rows are 60 pixels apart: choice i+1 sits at y = 25 + 60i, so Quit (i = 4) is at 265.
    b->setGeometry(30, 25 + i * 60, 50, 36);
    *buttons[i] = b;
    auto* l = new QLabel(labels[i], choices);
    l->setObjectName(QString("Label%1").arg(i + 1));
    l->setGeometry(100, 25 + i * 60, 350, 36);
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
  }
  connect(btnChoice1, &QPushButton::clicked, this, &TMain::btnChoice1Click);
  connect(btnChoice2, &QPushButton::clicked, this, &TMain::btnChoice2Click);
  connect(btnChoice3, &QPushButton::clicked, this, &TMain::btnChoice3Click);
  connect(btnChoice4, &QPushButton::clicked, this, &TMain::btnChoice4Click);
  connect(btnChoice5, &QPushButton::clicked, this, &TMain::btnChoice5Click);

  Memo1 = new QPlainTextEdit(kCredits, this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setGeometry(540, 130, 196, 230);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(600, 36, 72, 72);
  Image1->setPixmap(MakeQuelmPicture(72));

  Panel2 = new QLabel("WQuelm is a program for solving Differential Equations", this);
  Panel2->setObjectName("Panel2");
  Panel2->setGeometry(40, 395, 696, 60);
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setAutoFillBackground(true);
  Panel2->setPalette(cream);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Raised);
  QFont bf = Panel2->font();
  bf.setPointSize(14);
  bf.setBold(true);
  Panel2->setFont(bf);

  CentreOnScreen(this);
}

void TMain::SetChoicesEnabled(bool enabled) {
  // Quit is left out, so the program can still be ended while a drawing runs.
  for (QPushButton* b : {btnChoice1, btnChoice2, btnChoice3, btnChoice4}) b->setEnabled(enabled);
}

void TMain::btnChoice1Click() {
  state_.ProblemMode = '1';
  Chosen();
}

void TMain::btnChoice2Click() {
  state_.ProblemMode = '2';
  Chosen();
}

void TMain::btnChoice3Click() {
  state_.ProblemMode = '3';
  CentreOnScreen(forms_.NumDlg.Get());
  // Any result but Rejected proceeds; mode '3' has already been stored even when the dialog is
  // cancelled.
  if (forms_.NumDlg->exec() != QDialog::Rejected) Chosen();
}

void TMain::btnChoice4Click() {
  state_.ProblemMode = '4';
  Chosen();
}

void TMain::btnChoice5Click() {
  // Mode '5' has no case in Chosen; closing this window ends the program through closeEvent.
  state_.ProblemMode = '5';
  close();
}

void TMain::ReadScreenSize() {
  // The primary screen's full geometry, not its available area, is stored in the problem state.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  state_.ScreenWidth = screen.width();
  state_.ScreenHeight = screen.height();
}

void TMain::ResetWindowRanges() {
  state_.HorzMin = -5;
  state_.HorzMax = 5;
  state_.VertMin = -5;
  state_.VertMax = 5;
}

void TMain::Chosen() {
  // No new problem is chosen while the graph window is drawing; the choices are also disabled then
  // through SetChoicesEnabled.
  if (forms_.QuelmScrn1->Running()) return;
  ReadScreenSize();
  switch (state_.ProblemMode) {
    case '1':
    case '2':
      state_.EquationCount = state_.ProblemMode == '1' ? 1 : 2;
      ResetWindowRanges();
      state_.HasDrawn = false;
      break;
    case '3':
      // Mode '3' keeps the EquationCount and HasDrawn it already has.
      ResetWindowRanges();
      break;
    case '4':
      state_.EquationCount = 4;
      ResetWindowRanges();
      break;
    // Any other mode letter leaves the graph window untouched.
    default:
      return;
  }
  forms_.QuelmScrn1->ApplyDefaults();
  forms_.QuelmScrn1->ShowForMode();
  // Only the one- and two-equation modes let pending events run after the window is shown.
  if (state_.ProblemMode == '1' || state_.ProblemMode == '2') ProcessMessages();
}

void TMain::closeEvent(QCloseEvent* event) {
  event->accept();
  // The main menu is the application: closing it ends the program even
  // while the graph window is open; a run in progress stops first.
  quitting_ = true;
  // IfMade is checked for null here, unlike the plain access in Chosen, so closing does not
  // require a graph window to exist.
  if (TQuelmScrn1* graph = forms_.QuelmScrn1.IfMade()) graph->CancelRun();
  QApplication::quit();
}
