#include "output/ui/tvaluelist.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/problemstate.h"
#include "base/ui/errorbox.h"

namespace {

// Design sizes of the client area below the menu bar.
constexpr int kClientWidth = 279;
constexpr int kClientHeight = 300;
constexpr int kDesignTop = 100;
constexpr int kSolnValsLeft = 344;
// Right of the graph on a full HD screen, so that a curve being drawn and
// its rows can be watched together; kept on smaller screens.
constexpr int kFuncListLeft = 1270;

// One font for the header and the rows (a line of 14 pixels), so that the
// header measures its columns as the rows lay them out.
constexpr int kRowPixels = 12;

// How often a visible listing catches up with rows added meanwhile.
constexpr int kFollowMs = 100;

QString JoinLines(const ValueRows& rows, int from, int to) {
  QString text;
  for (int i = from; i < to; ++i) {
    if (i > from) text += '\n';
    text += QString::fromStdString(rows.Line(i));
  }
  return text;
}

// The rows line up in columns only in a font whose characters are all as wide.
QFont RowFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }
QFont RowFont(int pixelSize) {
  QFont f = RowFont();
  f.setPixelSize(pixelSize);
  return f;
}

// The header above the rows: its text as the listing names its columns,
// each name drawn in the rows' font so that it ends where its column of
// numbers ends, following the rows when they scroll sideways. Spread as
// the text's blanks spread them, the names would drift right of the rows
// (the five-column text is seven characters longer than a row) and the
// last would fall outside the header.
class ColumnHeader : public QLabel {
 public:
  ColumnHeader(QWidget* parent, const QPlainTextEdit& rows) : QLabel(parent), rows_(rows) {}

  void SetColumns(const std::string& text, std::vector<int> ends) {
    ends_ = std::move(ends);
    setText(QString::fromStdString(text));
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QStringList names = text().split(' ', Qt::SkipEmptyParts);
    if (names.size() != static_cast<qsizetype>(ends_.size())) return QLabel::paintEvent(event);
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics m(font());
    const int left = RowsLeft();
    // Only over the rows that show, as a column scrolled away has no name.
    p.setClipRect(QRect(ViewLeft(), 0, rows_.viewport()->width(), height()));
    for (qsizetype i = 0; i < names.size(); ++i) {
      const int end = left + m.horizontalAdvance(QString(ends_[static_cast<std::size_t>(i)], '0'));
      p.drawText(QRect(end - m.horizontalAdvance(names[i]), 0, m.horizontalAdvance(names[i]),
                       height()),
                 Qt::AlignLeft | Qt::AlignVCenter, names[i]);
    }
  }

 private:
  // Where the rows' text box shows its first pixel, in this label's coordinates.
  int ViewLeft() const {
    return rows_.viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
  }
  // Where the rows' first character starts.
  int RowsLeft() const {
    return ViewLeft() + static_cast<int>(rows_.document()->documentMargin()) -
           rows_.horizontalScrollBar()->value();
  }

  const QPlainTextEdit& rows_;
  std::vector<int> ends_;
};

}  // namespace

TValueList::TValueList(ListingKind kind, ProblemState& state,
                       std::function<QPrinter&()> printer, QWidget* graphWindow)
    : s_(state),
      kind_(kind),
      rows_(kind == ListingKind::Solution ? state.SolutionRows : state.FunctionRows),
      printer_(std::move(printer)),
      graphWindow_(graphWindow) {
  setWindowTitle(QString::fromStdString(ListingTitle(kind)));
  auto* client = new QWidget(this);
  client->setObjectName("Client");
  client->setAutoFillBackground(true);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));  // light 3-D grey
  client->setPalette(pal);
  setCentralWidget(client);

  Values = new QPlainTextEdit(client);
  Label1 = new ColumnHeader(client, *Values);
  Label1->setObjectName("Label1");
  Label1->setGeometry(10, 10, 247, 20);
  Label1->setFont(RowFont(kRowPixels));
  QPalette lp = Label1->palette();
  lp.setColor(QPalette::WindowText, Qt::blue);
  Label1->setPalette(lp);

  Values->setObjectName("Values");
  Values->setGeometry(16, 35, 247, 247);
  Values->setLineWrapMode(QPlainTextEdit::NoWrap);
  Values->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Values->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Values->setFont(RowFont(kRowPixels));
  // Rows inserted by the program are no edits to undo.
  Values->setUndoRedoEnabled(false);
  Values->installEventFilter(this);
  Values->viewport()->installEventFilter(this);
  connect(Values->horizontalScrollBar(), &QScrollBar::valueChanged, Label1,
          [this] { Label1->update(); });
  connect(Values, &QPlainTextEdit::textChanged, this, [this] {
    if (!updating_) TakeUserEdit();
  });

  CreateMenus();
  resize(kClientWidth, DesignHeight());
  shownGeneration_ = rows_.Generation() - 1;  // nothing shown yet
  follow_.setInterval(kFollowMs);
  connect(&follow_, &QTimer::timeout, this, &TValueList::Refresh);
  Refresh();
}

void TValueList::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");
  auto add = [this](QAction* a, const char* name, void (TValueList::*handler)()) {
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, handler);
  };
  add(bar->addAction("&Print"), "Print1", &TValueList::Print1Click);
  QMenu* edit = bar->addMenu("&Edit");
  edit->setObjectName("Edit1");
  add(edit->addAction("C&ut"), "Cut1", &TValueList::Cut1Click);
  add(edit->addAction("&Copy"), "Copy1", &TValueList::Copy1Click);
  add(bar->addAction("SaveAs"), "SaveAs1", &TValueList::SaveAs1Click);
  add(bar->addAction("Save"), "Save1", &TValueList::Save1Click);
  add(bar->addAction("E&xit"), "Exit1", &TValueList::Exit1Click);
}

int TValueList::DesignHeight() const { return kClientHeight + menuBar()->sizeHint().height(); }

void TValueList::SetHeader(const std::string& text) {
  static_cast<ColumnHeader*>(Label1)->SetColumns(text, ScreenColumnEnds(kind_, s_));
}

void TValueList::SetWidths(int valuesWidth, int labelWidth) {
  Values->resize(valuesWidth, Values->height());
  if (labelWidth > 0) Label1->resize(labelWidth, Label1->height());
}

void TValueList::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  Refresh();
  follow_.start();
}

void TValueList::hideEvent(QHideEvent* event) {
  follow_.stop();
  QMainWindow::hideEvent(event);
}

// Whatever the user is about to do to the text box, it should act on every
// row there is, not on a text box a few rows behind.
bool TValueList::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::Drop:
    case QEvent::ContextMenu:
      Refresh();
      break;
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TValueList::Refresh() {
  const int count = rows_.Count();
  if (rows_.Generation() == shownGeneration_ && count == shownCount_) return;
  updating_ = true;
  QScrollBar* bar = Values->verticalScrollBar();
  if (rows_.Generation() != shownGeneration_ || count < shownCount_) {
    Values->setPlainText(JoinLines(rows_, 0, count));
  } else {
    // Follows the new rows when the user was looking at the last ones.
    const bool atEnd = bar->value() == bar->maximum();
    QTextCursor end(Values->document());
    end.movePosition(QTextCursor::End);
    end.insertText((shownCount_ > 0 ? QStringLiteral("\n") : QString()) +
                   JoinLines(rows_, shownCount_, count));
    if (atEnd) bar->setValue(bar->maximum());
  }
  updating_ = false;
  shownGeneration_ = rows_.Generation();
  shownCount_ = count;
}

void TValueList::TakeUserEdit() {
  const QString text = Values->toPlainText();
  std::vector<std::string> lines;
  if (!text.isEmpty())
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  rows_.SetLines(std::move(lines));
  shownGeneration_ = rows_.Generation();
  shownCount_ = rows_.Count();
}

void TValueList::Cut1Click() {
  if (!Values->textCursor().hasSelection()) return;
  Values->setReadOnly(false);
  Values->cut();
  Values->setReadOnly(true);
}

void TValueList::Copy1Click() {
  if (Values->textCursor().hasSelection()) Values->copy();
}

void TValueList::Exit1Click() {
  hide();
  if (!graphWindow_) return;
  graphWindow_->show();
  graphWindow_->raise();
  graphWindow_->activateWindow();
}

void TValueList::SaveAs1Click() {
  if (!s_.HasDrawn) return;
  if (!SaveDialog1) {
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName("SaveDialog1");
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
  }
  SaveDialog1->selectFile(fileName_);
  if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty()) return;
  fileName_ = SaveDialog1->selectedFiles().constFirst();
  setWindowTitle(QString::fromStdString(SavedCaption(kind_, fileName_.toStdString())));
  WriteFile();
}

void TValueList::Save1Click() {
  if (!s_.HasDrawn) return;
  if (fileName_.isEmpty()) SaveAs1Click();
  else WriteFile();
}

// The file is replaced only once everything is safely written: a full disk
// leaves the old one as it was.
void TValueList::WriteFile() {
  const FileFault fault = WriteFileSafely(LocalFileName(fileName_), ListingFileText(rows_.Lines()));
  if (!fault) return;
  ShowPlatformError(this,
                    QString("The values could not be saved to %1.")
                        .arg(QDir::toNativeSeparators(fileName_)),
                    FileFaultReason(fault));
}

void TValueList::Print1Click() {
  if (!s_.HasDrawn) return;
  QPrinter& printer = printer_();
  QPrintDialog dialog(&printer, this);
  dialog.setObjectName("PrintDialog1");
  if (dialog.exec() != QDialog::Accepted) return;
  PrintRows(printer);
}

void TValueList::PrintRows(QPrinter& printer) {
  const QString target = printer.outputFileName().isEmpty()
                             ? QString("the printer %1").arg(printer.printerName())
                             : QDir::toNativeSeparators(printer.outputFileName());
  const QString doing = QString("The values could not be printed to %1.").arg(target);
  QPainter p;
  if (!p.begin(&printer)) {
    ShowPlatformError(this, doing, "The print system did not accept the job.");
    return;
  }
  QFont font = RowFont();
  font.setPointSize(10);
  p.setFont(font);
  p.setPen(Qt::black);
  const QFontMetrics metrics = p.fontMetrics();
  const std::vector<PrintedLine> lines =
      LayOutPrint(PrintHeader(kind_, s_), rows_.Lines(), metrics.height(), p.device()->height());
  int page = 0;
  bool failed = false;
  for (const PrintedLine& line : lines) {
    if (line.Page != page) {
      failed = !printer.newPage();
      if (failed) break;
      page = line.Page;
    }
    p.drawText(line.X, line.Y + metrics.ascent(), QString::fromStdString(line.Text));
  }
  p.end();
  if (failed || printer.printerState() == QPrinter::Error)
    ShowPlatformError(this, doing, "The print system stopped the job part way.");
}

TSolnVals::TSolnVals(ProblemState& state, std::function<QPrinter&()> printer,
                     QWidget* graphWindow)
    : TValueList(ListingKind::Solution, state, std::move(printer), graphWindow) {
  setObjectName("SolnVals");
  findChild<QPlainTextEdit*>("Values")->setFrameShape(QFrame::NoFrame);
  move(kSolnValsLeft, kDesignTop);
}

void TSolnVals::ShowForProblem(int w) {
  const SolutionWindowSize size = SolutionWindowPlacement(s_, w);
  move(size.Left, y());
  resize(size.WindowWidth, height());
  SetWidths(size.ValuesWidth, size.LabelWidth);
  show();
  raise();
  activateWindow();
  SetHeader(ScreenHeader(Kind(), s_));
}

TFuncList::TFuncList(ProblemState& state, std::function<QPrinter&()> printer,
                     QWidget* graphWindow)
    : TValueList(ListingKind::Function, state, std::move(printer), graphWindow) {
  setObjectName("FuncList");
  move(kFuncListLeft, kDesignTop);
}

void TFuncList::ShowAtDesignPlace() {
  resize(kClientWidth, DesignHeight());
  int left = kFuncListLeft;
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    left = std::max(0, std::min(left, screen->availableGeometry().right() - frameGeometry().width()));
  move(left, kDesignTop);
  SetWidths(247, 247);
  show();
  raise();
  activateWindow();
  SetHeader(ScreenHeader(Kind(), s_));
}
