/*
 * Lets the user set the problem's drawing colours from a tool window beside the graph. The six
 * radio buttons set the curve colour through ChooseCurveColor, while the five picker buttons and
 * Others share one colour dialog. A picker handler calls PickInto, which runs Pick. Pick shows the
 * dialog modally and then calls ColorDialog1Close, and only after that does TakePickedColor write
 * the choice into the ProblemState field and set ColorChanged. Because the close step redraws
 * while the old colour is still in place, each handler redraws the parts its colour affects once
 * more after PickInto returns.
 */
#include "graph/ui/tcolorform.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "base/problemstate.h"
#include "base/ui/formutil.h"
#include "graph/axes.h"
#include "graph/colours.h"
#include "graph/ui/background.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/graphtext.h"
#include "graph/ui/imagecanvas.h"

namespace {

// The colours the six buttons stand for, as written in their captions.
constexpr Colour kCaptionColours[7] = {0,        0xFF0000, 0x008000, 0x800080,
                                       0x0000FF, 0x00FF00, 0xFFFFFF};

// The parent takes ownership through Qt's object tree, so the returned pointer is only a handle;
// place gives x, y, width and height inside the parent.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setGeometry(place);
  return b;
}

}  // namespace

// As a Qt::Tool window over g.Window(), the form floats above the graph window; g_ keeps a
// reference, so the GraphServices must outlive the form.
TColorForm::TColorForm(GraphServices& g) : QWidget(g.Window(), Qt::Tool), g_(g) {
  setObjectName("ColorForm");
  setWindowTitle("Drawing Colors");
  setFixedSize(320, 346);

  Label1 = new QLabel(" Graph Color", this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(16, 10, 150, 22);
  RadioPanel = new QFrame(this);
  RadioPanel->setObjectName("RadioPanel");
  RadioPanel->setFrameShape(QFrame::StyledPanel);
  RadioPanel->setGeometry(12, 36, 150, 242);
  auto* group = new QButtonGroup(this);
  // k runs from 1 to 6 so that kColorChoiceNames[k], kCaptionColours[k] and RadioButton[k] share
  // one index; slot 0 of each is left unused here.
  for (int k = 1; k <= 6; ++k) {
    QRadioButton* r = new QRadioButton(kColorChoiceNames[k], RadioPanel);
    r->setObjectName(QString("RadioButton%1").arg(k));
    r->setGeometry(10, 8 + (k - 1) * 31, 136, 26);
    QFont f = r->font();
    f.setBold(true);
    r->setFont(f);
    QPalette p = r->palette();
    p.setColor(QPalette::WindowText, ToQColor(kCaptionColours[k]));
    r->setPalette(p);
    // The light colours get a dark edge, so that they read on the light face.
    const Colour c = kCaptionColours[k];
    // Luma with Rec. 709 weights against a threshold of 150. For 0x00FF00, the middle byte alone
    // gives 0.7152 * 255 ≈ 182, so that button gets the edge; 0x008000 gives about 92 and gets
    // none; white gives 255.
    if (0.2126 * RedOf(c) + 0.7152 * GreenOf(c) + 0.0722 * BlueOf(c) > 150) {
      auto* edge = new QGraphicsDropShadowEffect(r);
      edge->setOffset(1, 1);
      // A zero blur radius keeps the shadow a sharp copy one pixel down and to the right, so it
      // reads as an outline.
      edge->setBlurRadius(0);
      edge->setColor(Qt::black);
      r->setGraphicsEffect(edge);
    }
    group->addButton(r);
    // Every click counts, also on the button already chosen.
    connect(r, &QRadioButton::clicked, this, [this, k] { RadioButtonClick(k); });
    RadioButton[k] = r;
  }
  // setChecked does not emit clicked, so this only marks the first button and leaves the curve
  // colour in the state as it is.
  RadioButton[1]->setChecked(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setGeometry(174, 36, 134, 242);
  AxesBtn = MakeButton(Panel1, "AxesBtn", "Axes Color", {10, 10, 114, 36});
  TickBtn = MakeButton(Panel1, "TickBtn", "TickMarks", {10, 56, 114, 36});
  FontBtn = MakeButton(Panel1, "FontBtn", "FontColor", {10, 102, 114, 36});
  BackBtn = MakeButton(Panel1, "BackBtn", "BackGround", {10, 148, 114, 36});
  DataBtn = MakeButton(Panel1, "DataBtn", "Data", {10, 194, 114, 36});
  Others = MakeButton(this, "Others", "Others", {12, 292, 140, 36});
  CloseBtn = MakeButton(this, "CloseBtn", "Close", {184, 292, 114, 36});
  connect(AxesBtn, &QPushButton::clicked, this, &TColorForm::AxesBtnClick);
  connect(TickBtn, &QPushButton::clicked, this, &TColorForm::TickBtnClick);
  connect(FontBtn, &QPushButton::clicked, this, &TColorForm::FontBtnClick);
  connect(BackBtn, &QPushButton::clicked, this, &TColorForm::BackBtnClick);
  connect(DataBtn, &QPushButton::clicked, this, &TColorForm::DataBtnClick);
  connect(Others, &QPushButton::clicked, this, &TColorForm::OthersClick);
  connect(CloseBtn, &QPushButton::clicked, this, &TColorForm::CloseBtnClick);

  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setObjectName("ColorDialog1");
  // Qt's own dialog shows the custom colours; a desktop's may not.
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
  // setCustomColor is static and fills the application-wide custom slots; the min keeps the index
  // below customCount() when kCustomColors holds more entries than there are slots.
  const int kept = std::min<int>(QColorDialog::customCount(), int(kCustomColors.size()));
  for (int i = 0; i < kept; ++i) QColorDialog::setCustomColor(i, ToQColor(kCustomColors[i]));
}

// exec blocks in a nested event loop until OK or Cancel. ColorDialog1Close runs in both cases
// before the result is checked, and selectedColor is read only after an accept.
std::optional<Colour> TColorForm::Pick(Colour current) {
  ColorDialog1->setCurrentColor(ToQColor(current));
  const int result = ColorDialog1->exec();
  ColorDialog1Close();
  if (result == QDialog::Rejected) return std::nullopt;
  return FromQColor(ColorDialog1->selectedColor());
}

void TColorForm::ColorDialog1Close() {
  g_.TakeSnapshots();
  RedrawAxes();
  DrawFrameScale(g_.Context());
  RepaintForm();
}

void TColorForm::PickInto(Colour& setting) {
  TakePickedColor(g_.State(), setting, Pick(setting));
}

void TColorForm::RepaintForm() {
  repaint();
  ProcessMessages();
  repaint();
}

void TColorForm::RedrawAxes() {
  DrawAxisTicks(g_.Context());
  DrawZeroAxes(g_.Context());
}

void TColorForm::RadioButtonClick(int k) {
  ChooseCurveColor(g_.State(), k);
  g_.TakeSnapshots();
}

void TColorForm::OthersClick() {
  PickInto(g_.State().CurveColor);
  RepaintForm();
  g_.TakeSnapshots();
}

void TColorForm::AxesBtnClick() {
  PickInto(g_.State().AxesColor);
  RedrawAxes();
  RepaintForm();
  g_.TakeSnapshots();
}

void TColorForm::TickBtnClick() {
  PickInto(g_.State().TickColor);
  g_.Graph().PrepareWindowCanvas();
  RedrawAxes();
  RepaintForm();
  g_.TakeSnapshots();
}

void TColorForm::FontBtnClick() {
  ProblemState& s = g_.State();
  PickInto(s.FontColor);
  GraphSurfaces& surfaces = g_.Graph();
  // The canvas gets the new font colour before the axes and scale are drawn again, because
  // ColorDialog1Close drew them with the old one.
  surfaces.WindowCanvas().SetFontColor(s.FontColor);
  RedrawAxes();
  DrawFrameScale(g_.Context());
  g_.RecolourTitle();
  RepaintForm();
  RebuildLabelStrip(*surfaces.Image2, s, surfaces.Geometry, 35, s.PaperColor);
  g_.ShowHorzLabel();
  g_.TakeSnapshots();
}

void TColorForm::BackBtnClick() {
  PickInto(g_.State().BackColor);
  // When the dialog was cancelled or returned the same colour, the background, cursor, snapshots
  // and form are all left untouched.
  if (!g_.State().ColorChanged) return;
  RepaintBackground(g_);
  g_.Window()->unsetCursor();
  g_.TakeSnapshots();
  RepaintForm();
}

void TColorForm::DataBtnClick() {
  PickInto(g_.State().DataColor);
  // The markers stand where they stood: drawn again, they take the new colour.
  if (g_.State().ColorChanged) ShowDataMarks(g_);
  RepaintForm();
  g_.TakeSnapshots();
}

void TColorForm::CloseBtnClick() {
  hide();
  ProcessMessages();
  RedrawAxes();
  g_.TakeSnapshots();
}
