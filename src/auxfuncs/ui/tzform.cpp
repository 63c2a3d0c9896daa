/*
 * Builds the non-modal Z(t) editor: two sample pictures with fixed captions, a panel of four
 * fields for the two pieces, the period and the cut, and OK and Cancel. ShowZEditor loads the
 * fields from the problem state and paints the samples. OK passes the four texts to AcceptZEdits
 * and hides the window, but does nothing while a drawing runs. The window is reused, so each
 * showing reloads the fields from the state.
 */
#include "auxfuncs/ui/tzform.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "auxfuncs/zfunction.h"
#include "base/numbers.h"
#include "base/problemstate.h"
#include "dialogs/ui/dialogstyle.h"
#include "formula/evaluator.h"
#include "graph/ui/timage.h"

namespace {

constexpr int kFormWidth = 600;
constexpr int kFormHeight = 430;
constexpr int kImage1Left = 60;
constexpr int kImage2Left = 340;
constexpr int kImageTop = 16;

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int x, int y,
                 int width, bool blue) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(x, y, width, 20);
  if (blue) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(pal);
  }
  return l;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int width) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, width, 26);
  return e;
}

QString FieldText(double v) { return QString::fromStdString(FixedText(v, 8, 5)); }

}  // namespace

TZForm::TZForm(ProblemState& state, Evaluator& eval, std::function<bool()> drawing)
    : s_(state), eval_(eval), drawing_(std::move(drawing)) {
  setObjectName("ZForm");
  setWindowTitle("Editor For Z(t)..with  2 Samples");
  // Because the editor is non-modal, OK can be pressed during a drawing, which is why it checks
  // drawing_.
  setModal(false);
  setFixedSize(kFormWidth, kFormHeight);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));  // silver
  setPalette(pal);
  CreateSamples();
  CreateInputPanel();
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  // OK is the default, so Enter in a field confirms; Cancel never becomes the default when it has
  // focus.
  OKBtn->setDefault(true);
  OKBtn->setGeometry(170, 384, 100, 30);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setAutoDefault(false);
  CancelBtn->setGeometry(330, 384, 100, 30);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TZForm::CreateSamples() {
  ZImage1 = new TImage(this);
  ZImage1->setObjectName("ZImage1");
  ZImage1->setGeometry(kImage1Left, kImageTop, kZSampleWidth, kZSampleHeight);
  ZImage2 = new TImage(this);
  ZImage2->setObjectName("ZImage2");
  ZImage2->setGeometry(kImage2Left, kImageTop, kZSampleWidth, kZSampleHeight);
  // The captions begin 8 pixels below the pictures, 18 pixels apart, and the note comes 10 pixels
  // after the fourth caption.
  const int y = kImageTop + kZSampleHeight + 8;
  // These are plain text: nothing ties them to what DrawZSample paints for samples 1 and 2.
  const char* first[4] = {"Z1(t) = t/2", "Z2(t) = 2", "Cut=5", "Period = 8"};
  const char* second[4] = {"Z1(t) = -2", "Z2(t) = (t-2)/3", "Cut = 2", "Period = 8"};
  for (int i = 0; i < 4; ++i) {
    // Labels 5 to 8 caption the left picture and labels 9 to 12 the right one.
    AddLabel(this, QString("Label%1").arg(5 + i), first[i], kImage1Left, y + 18 * i, 178, true);
    AddLabel(this, QString("Label%1").arg(9 + i), second[i], kImage2Left, y + 18 * i, 178, true);
  }
  AddLabel(this, "Label13",
           "NOTE:  Z2(t) must be written as a function of (t-Cut),  like  Z2(t) = (t-2)/3  above",
           20, y + 18 * 4 + 10, kFormWidth - 40, true);
}

void TZForm::CreateInputPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setGeometry(20, 236, kFormWidth - 40, 130);
  AddLabel(Panel1, "Label1", "Z1(t) =", 20, 30, 70, false);
  AddLabel(Panel1, "Label2", "Z2(t) =", 20, 80, 70, false);
  AddLabel(Panel1, "Label3", "Period = ", 320, 30, 70, false);
  AddLabel(Panel1, "Label4", "Cut = ", 320, 80, 70, false);
  Edit1 = AddEdit(Panel1, "Edit1", 90, 27, 161);
  Edit2 = AddEdit(Panel1, "Edit2", 90, 77, 161);
  Edit3 = AddEdit(Panel1, "Edit3", 390, 27, 89);
  Edit4 = AddEdit(Panel1, "Edit4", 390, 77, 89);
}

void TZForm::ShowZEditor() {
  Edit1->setText(QString::fromStdString(s_.ZText1.str()));
  Edit2->setText(QString::fromStdString(s_.ZText2.str()));
  Edit3->setText(FieldText(s_.ZPeriod));
  Edit4->setText(FieldText(s_.ZSwitch));
  show();
  raise();
  activateWindow();
  FocusWithSelectAll(Edit1);
  DrawZSamples();
}

void TZForm::DrawZSamples() {
  ZImage1->DiscardPicture();
  DrawZSample(ZImage1->Canvas(), 1);
  ZImage2->DiscardPicture();
  DrawZSample(ZImage2->Canvas(), 2);
}

void TZForm::OKBtnClick() {
  // A formula of Z may be running right now, inside a drawing's events.
  if (drawing_ && drawing_()) return;
  // The texts go unchecked in field order (Z1, Z2, period, cut), empty ones included.
  AcceptZEdits(s_, eval_, {Edit1->text().toStdString(), Edit2->text().toStdString(),
                           Edit3->text().toStdString(), Edit4->text().toStdString()});
  // The window hides right after AcceptZEdits, whatever that did with the texts.
  hide();
}

// The problem state is left untouched; the next ShowZEditor refills the fields from it.
void TZForm::CancelBtnClick() { hide(); }
