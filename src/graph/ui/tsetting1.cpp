/*
 * Builds the axis-variable form from two TUpDown controls. Each wraps an UpDown model that its
 * arrow buttons step before emitting Clicked. A click first copies the model's position into the
 * box. UpDown1Click or UpDown2Click then passes the state, the model and the box text to
 * HorzVarClick or VertVarClick, which change HorzVar or VertVar, and writes the text they return
 * back into the box. A mouse release inside a box runs the same handler. Open records the
 * variables so that Close1Click can compare old and new.
 */
#include "graph/ui/tsetting1.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "base/problemstate.h"
#include "graph/ui/background.h"
#include "graph/ui/besidegraph.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/imagecanvas.h"

TUpDown::TUpDown(UpDown model, QWidget* parent) : QWidget(parent), model_(model) {
  Up = new QToolButton(this);
  Up->setObjectName("Up");
  Up->setArrowType(Qt::UpArrow);
  Down = new QToolButton(this);
  Down->setObjectName("Down");
  Down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {Up, Down}) {
    // Held down, the control keeps stepping as an up-down control does.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  setFixedSize(20, 28);
  Up->setGeometry(0, 0, 20, 14);
  Down->setGeometry(0, 14, 20, 14);
  connect(Up, &QToolButton::clicked, this, [this] { Step(true); });
  connect(Down, &QToolButton::clicked, this, [this] { Step(false); });
}

void TUpDown::Step(bool up) {
  model_.Click(up);
  emit Clicked();
}

TSetting1::TSetting1(GraphServices& g) : QWidget(g.Window(), Qt::Tool), g_(g) {
  setObjectName("Setting1");
  setWindowTitle("Choose variables for axes");
  setFixedSize(300, 150);
  Label1 = new QLabel("Horizontal", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(20, 16, 120, 24);
  // The design state: positions 1 and 2 within 0 .. 5, the boxes showing them.
  Edit1 = new QLineEdit("1", this);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(20, 42, 80, 28);
  UpDown1 = new TUpDown(UpDown{0, 5, 1, true}, this);
  UpDown1->setObjectName("UpDown1");
  UpDown1->move(100, 42);
  Label2 = new QLabel("Vertical", this);
  Label2->setObjectName("Label2");
  Label2->setGeometry(170, 16, 120, 24);
  Edit2 = new QLineEdit("2", this);
  Edit2->setObjectName("Edit2");
  Edit2->setGeometry(170, 42, 80, 28);
  UpDown2 = new TUpDown(UpDown{0, 5, 2, false}, this);
  UpDown2->setObjectName("UpDown2");
  UpDown2->move(250, 42);
  Close1 = new QPushButton("Close", this);
  Close1->setObjectName("Close1");
  Close1->setGeometry(105, 100, 90, 30);

  // The up-down control writes its new position into its box before the
  // handler reads it, as a control with an associated box does.
  connect(UpDown1, &TUpDown::Clicked, this, [this] {
    Edit1->setText(QString::number(UpDown1->Model().Position));
    UpDown1Click();
  });
  connect(UpDown2, &TUpDown::Clicked, this, [this] {
    Edit2->setText(QString::number(UpDown2->Model().Position));
    UpDown2Click();
  });
  Edit1->installEventFilter(this);
  Edit2->installEventFilter(this);
  connect(Close1, &QPushButton::clicked, this, &TSetting1::Close1Click);
}

// Only a mouse release counts as a click in a box. The base filter returns false, so the line edit
// still receives the event as usual.
bool TSetting1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Edit1) Edit1Click();
    if (watched == Edit2) Edit2Click();
  }
  return QWidget::eventFilter(watched, event);
}

// Close1Click compares against these values; if the form is closed without an Open first, both old
// values are still 0.
void TSetting1::Open() {
  OldHorzVar = g_.State().HorzVar;
  OldVertVar = g_.State().VertVar;
  ShowBesideGraph(*this, g_);
}

void TSetting1::UpDown1Click() {
  Edit1->setText(QString::fromStdString(
      HorzVarClick(g_.State(), UpDown1->Model(), Edit1->text().toStdString())));
}

void TSetting1::Edit1Click() { UpDown1Click(); }

void TSetting1::UpDown2Click() {
  Edit2->setText(QString::fromStdString(
      VertVarClick(g_.State(), UpDown2->Model(), Edit2->text().toStdString())));
}

void TSetting1::Edit2Click() { UpDown2Click(); }

void TSetting1::Close1Click() {
  ProblemState& s = g_.State();
  QPalette p = palette();
  p.setColor(QPalette::WindowText, ToQColor(s.FontColor));
  setPalette(p);
  // The font size is set on the shared canvas every time the form closes, before the graph is
  // cleared or marked.
  g_.Context().Image.SetFontSize(14);
  hide();
  // A switch between t and a variable takes precedence over the data-mark branch; RewriteAxisNames
  // runs on every close, whichever branch was taken.
  if (SwitchesBetweenTAndVariable(OldHorzVar, s.HorzVar)) {
    s.GraphDrawn = false;
    g_.ClearGraph();
  } else if (OldHorzVar != s.HorzVar || OldVertVar != s.VertVar) {
    // The curves drawn stay; the data shows in the new axes beside them.
    ShowDataMarks(g_);
  }
  RewriteAxisNames(g_.Context(), OldHorzVar, OldVertVar);
}
