/*
 * Builds a modeless help window: a read-only, unwrapped, fixed-pitch text box holding HelpText()
 * in navy on cream, over a sky-blue background, with a Close button centred below it. ShowHelp
 * shows the window or brings it forward and puts focus on the text. Close only closes the dialog,
 * so the object and its scroll position remain for the next ShowHelp.
 */
#include "output/ui/thelp1dlg.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "output/helptext.h"

namespace {

const QColor kSkyBlue(0x87, 0xCE, 0xEB);
const QColor kCream(0xFF, 0xFB, 0xF0);
const QColor kNavy(0x00, 0x00, 0x80);

}  // namespace

THelp1Dlg::THelp1Dlg(QWidget* parent) : QDialog(parent) {
  setObjectName("Help1Dlg");
  setWindowTitle("QuelmHelp");
  setModal(false);
  resize(468, 405);
  QPalette back = palette();
  back.setColor(QPalette::Window, kSkyBlue);
  setPalette(back);
  setAutoFillBackground(true);

  FHelp1 = new QPlainTextEdit(this);
  FHelp1->setObjectName("FHelp1");
  FHelp1->setReadOnly(true);
  FHelp1->setLineWrapMode(QPlainTextEdit::NoWrap);
  FHelp1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FHelp1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette text = FHelp1->palette();
  text.setColor(QPalette::Base, kCream);
  text.setColor(QPalette::Text, kNavy);
  FHelp1->setPalette(text);
  // Fixed pitch keeps the columns of the function table and the examples.
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(14);
  FHelp1->setFont(font);
  FHelp1->setPlainText(QString::fromUtf8(HelpText()));

  CloseBtn = new QPushButton("Close", this);
  CloseBtn->setObjectName("CloseBtn");
  // With autoDefault off, pressing Enter in the text box does not trigger Close.
  CloseBtn->setAutoDefault(false);
  connect(CloseBtn, &QPushButton::clicked, this, &THelp1Dlg::CloseBtnClick);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FHelp1, 1);
  layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);
  // Focus given to the dialog goes to the text, so the keyboard scrolls it at once.
  setFocusProxy(FHelp1);
}

void THelp1Dlg::ShowHelp() {
  show();
  raise();
  activateWindow();
  FHelp1->setFocus();
}

void THelp1Dlg::CloseBtnClick() { close(); }
