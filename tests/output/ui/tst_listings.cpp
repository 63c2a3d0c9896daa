// The value listings in the real program: opened from the graph window,
// following the rows, printing to a PDF file, cut and copy, and saving
// with the general error box when the file cannot be written.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "app/ui/tmain.h"
#include "base/problemstate.h"
#include "graph/ui/graphsurfaces.h"
#include "output/listings.h"
#include "output/ui/tvaluelist.h"
#include "support/fulldisk.h"
#include "support/guitest.h"
#include "support/modalscript.h"

using guitest::Child;
using guitest::WithModal;

namespace {

// The file dialog's answer: this file.
std::function<void(QWidget*)> ChooseFile(const QString& path) {
  // The returned answer is for guitest::AnswerModals; QVERIFY and QCOMPARE return from this lambda
  // on failure, so a dialog that is not the save dialog named SaveDialog1 gets no file name and is
  // not accepted here.
  return [path](QWidget* d) {
    auto* dialog = qobject_cast<QFileDialog*>(d);
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QString("SaveDialog1"));
    // Typed into its name field, as a user would.
    Child<QLineEdit>(dialog, "fileNameEdit")->setText(path);
    // accept is virtual, so the cast to QDialog still runs the file dialog's own accept, which
    // takes the name typed into fileNameEdit.
    static_cast<QDialog*>(dialog)->accept();  // as its Save button does
  };
}

// A file that cannot be opened reads as an empty array, so a comparison with expected rows fails
// instead of stopping the test.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every line gets CR LF, the last one too, so the expected file always ends in "\r\n"; no lines
// give an empty array.
QByteArray Crlf(const std::vector<std::string>& lines) {
  QByteArray text;
  for (const std::string& l : lines) text += QByteArray::fromStdString(l) + "\r\n";
  return text;
}

}  // namespace

class TestListings : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  QTemporaryDir dir_;

  // Every test reaches the graph window through this, so each one starts with TrackBar1 at 3
  // before any width or row is checked.
  TQuelmScrn1* Open(char mode, int count = 3) {
    app_->Main()->show();
    guitest::Choose(*app_, mode, count);
    Child<QSlider>(Window(), "TrackBar1")->setValue(3);
    return Window();
  }
  TQuelmScrn1* Window() const { return app_->QuelmScrn1(); }
  ProblemState& S() { return app_->State; }
  TSolnVals* Soln() const { return app_->Modules.Output.SolnVals.Get(); }
  TFuncList* Funcs() const { return app_->Modules.Output.FuncList.Get(); }
  QPlainTextEdit* Values(QWidget* list) const { return Child<QPlainTextEdit>(list, "Values"); }
  void Run() { Child<QPushButton>(Window(), "Draw2Btn")->click(); }
  // dir_ lives as long as the test object, which QTest keeps for all test functions, so a file
  // such as rows.txt left by one test is still there in the next.
  QString Path(const QString& name) const { return dir_.filePath(name); }

  // Used only to build failure messages, e.g. {12, 40} gives "12, 40".
  static QString Joined(const QList<int>& xs) {
    QStringList texts;
    for (int x : xs) texts << QString::number(x);
    return texts.join(", ");
  }

  // The right ends of the runs of blue ink across the picture: one per name
  // written in it (a gap of 4 pixels or more parts two names).
  static QList<int> InkEnds(const QImage& picture) {
    // Each entry is one past the last inked column of a run.
    QList<int> ends;
    // Starting far to the left makes the first inked column always open a new run.
    int last = -100;
    for (int x = 0; x < picture.width(); ++x) {
      bool ink = false;
      for (int y = 0; y < picture.height() && !ink; ++y) {
        const QRgb p = picture.pixel(x, y);
        // A pixel counts as blue ink only when its blue exceeds its red by more than 80, which
        // leaves grey and black text out.
        ink = qBlue(p) > qRed(p) + 80;
      }
      if (!ink) continue;
      // With ink at columns 10, 11, 12 and then 17, the gap 17 - 12 = 5 opens a second run: ends
      // become 13 and then 18.
      if (x - last > 4) ends << x + 1;
      else ends.last() = x + 1;
      last = x;
    }
    return ends;
  }

 private slots:
  // Each test function gets a new program, and cleanup drops it, so no window or state carries
  // over.
  void init() { app_ = std::make_unique<QuelmApp>(); }
  void cleanup() { app_.reset(); }

  // Before anything is drawn Print, Save and SaveAs do nothing, in both windows.
  void nothingBeforeADrawing() {
    Open('1');
    guitest::Trigger(Window(), "ListSolutionvalues1");
    guitest::Trigger(Window(), "ListFunctionValues1");
    // The casts give both braced elements the one type TValueList*, which the range-for over an
    // initializer list needs.
    for (TValueList* list : {static_cast<TValueList*>(Soln()), static_cast<TValueList*>(Funcs())}) {
      // Before any run the rows box holds only the text "Values".
      QCOMPARE(Values(list)->toPlainText(), QString("Values"));
      for (const char* action : {"Print1", "SaveAs1", "Save1"})
        QVERIFY2(!guitest::OpensAModal([&] { guitest::Trigger(list, action); }), action);
      // Since no dialog opened, no file name was ever chosen.
      QVERIFY(list->FileName().isEmpty());
    }
  }

  void solutionWindowByEquations_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("header");
    QTest::newRow("one") << '1' << 1 << "       t            X1";
    QTest::newRow("two") << '2' << 2 << "       t           X1         X2";
    // Mode '3' is run with five equations and mode '4', pursuit, with four.
    QTest::newRow("five")
        << '3' << 5 << "      t           X1         X2         X3          X4         X5";
    QTest::newRow("pursuit") << '4' << 4 << "      t           X1         X2         X3         X4";
  }
  void solutionWindowByEquations() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(QString, header);
    Open(mode, count);
    guitest::Trigger(Window(), "ListSolutionvalues1");
    QVERIFY(Soln()->isVisible());
    QCOMPARE(Child<QLabel>(Soln(), "Label1")->text(), header);
    // w is the width of one listed number with its following space in the graph canvas's font; the
    // sizes below are built from it.
    const int w = Window()->Graph().WindowCanvas().TextWidth("000000.0000 ");
    QVERIFY(w > 0);
    QCOMPARE(Soln()->x(), 344);
    // With w = 80, one or two equations give a window 210 wide and rows 160 wide; four give 310
    // and 290; five give 345 and 300.
    const int width = count <= 2 ? 2 * w + 50 : count == 4 ? 4 * w - 10 : 4 * w + 25;
    const int values = count <= 2 ? 2 * w : count == 4 ? 3 * w + 50 : 4 * w - 20;
    QCOMPARE(Soln()->width(), width);
    QCOMPARE(Values(Soln())->width(), values);
    // Only four and five equations fix the header's width.
    if (count >= 4) QCOMPARE(Child<QLabel>(Soln(), "Label1")->width(), count == 4 ? 380 : 420);
  }

  void headerNamesEndOverTheirColumns_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::newRow("one") << '1' << 1;
    QTest::newRow("two") << '2' << 2;
    QTest::newRow("five") << '3' << 5;
    QTest::newRow("pursuit") << '4' << 4;
  }

  // The header's names, as drawn, end where their columns of numbers end in
  // the rows, scrolled or not; scrolled to the right, the last name of five
  // equations shows whole.
  void headerNamesEndOverTheirColumns() {
    QFETCH(char, mode);
    QFETCH(int, count);
    Open(mode, count);
    S().EqnText[1] = "1";
    Run();
    guitest::Trigger(Window(), "ListSolutionvalues1");
    QPlainTextEdit* rows = Values(Soln());
    QTRY_VERIFY(!rows->toPlainText().isEmpty());
    auto* header = Child<QLabel>(Soln(), "Label1");
    // The character positions in the first row where each column ends; the header must have
    // exactly one name per column.
    const std::vector<int> ends = ScreenColumnEnds(ListingKind::Solution, S());
    QCOMPARE(header->text().split(' ', Qt::SkipEmptyParts).size(), qsizetype(ends.size()));
    QScrollBar* bar = rows->horizontalScrollBar();
    // Checked with the rows at their left end and scrolled fully to the right.
    for (const int scroll : {0, bar->maximum()}) {
      bar->setValue(scroll);
      // Lets the scroll take effect before any position is read.
      QApplication::processEvents();
      // Where each column ends in the first row, in the header's pixels.
      QList<int> columnEnds;
      for (int end : ends) {
        // The positions fall inside the first block, so a document position is a column of the
        // first row.
        QTextCursor at(rows->document());
        at.setPosition(end);
        const QPoint inView(rows->cursorRect(at).left(), 0);
        // The cursor's left edge in the viewport, carried through the window's coordinates into
        // the header's, is where that column ends above it.
        columnEnds << rows->viewport()->mapTo(Soln(), inView).x() - header->mapTo(Soln(), QPoint()).x();
      }
      const QList<int> inked = InkEnds(header->grab().toImage());
      // The header shows names only up to its own width or the rows' right edge, whichever is
      // less.
      const int shown = std::min(header->width(), rows->viewport()->mapTo(Soln(), QPoint(rows->viewport()->width(), 0)).x() -
                                                      header->mapTo(Soln(), QPoint()).x());
      for (int x : columnEnds) {
        // Columns scrolled off to the left or beyond what is shown have no name to match.
        if (x <= 0 || x > shown) continue;
        // A name's ink may end up to 2 pixels to either side of its column's end.
        const bool found = std::any_of(inked.begin(), inked.end(), [x](int e) { return std::abs(e - x) <= 2; });
        QVERIFY2(found, qPrintable(QString("scroll %1: a column ends at %2, names end at %3")
                                       .arg(scroll).arg(x).arg(Joined(inked))));
      }
      if (count == 5 && scroll == bar->maximum()) QVERIFY(columnEnds.last() <= shown);
    }
  }

  // A visible listing follows the rows: a run's, a shorter run's that
  // replaces them, and what the user types goes back into them.
  void aVisibleListingFollowsTheRows() {
    Open('1');
    guitest::Trigger(Window(), "ListSolutionvalues1");
    Run();
    // Rows step by 0.1, so 0 to 5 gives 51 rows, the last at 5.000.
    QTRY_COMPARE(Values(Soln())->blockCount(), 51);
    QCOMPARE(Values(Soln())->document()->findBlockByNumber(50).text(), QString("   5.000     0.0000"));
    S().TEnd = 2;
    Run();
    // With TEnd at 2 the new run has 21 rows, 0.0 to 2.0, and they replace the 51 in the open
    // listing.
    QTRY_COMPARE(Values(Soln())->blockCount(), 21);
    // The box holds the rows joined by newlines, with none after the last.
    QCOMPARE(Values(Soln())->toPlainText().toStdString(), [&] {
      std::string all;
      for (const std::string& l : S().SolutionRows.Lines()) all += (all.empty() ? "" : "\n") + l;
      return all;
    }());
    QTextCursor end(Values(Soln())->document());
    end.movePosition(QTextCursor::End);
    Values(Soln())->setTextCursor(end);
    // Return at the end opens a new row and the typed text fills it, so the rows grow from 21 to
    // 22 with "mine" last.
    QTest::keyClick(Values(Soln()), Qt::Key_Return);
    QTest::keyClicks(Values(Soln()), "mine");
    QCOMPARE(S().SolutionRows.Count(), 22);
    QCOMPARE(S().SolutionRows.Lines().back(), std::string("mine"));

    guitest::Trigger(Window(), "ListFunctionValues1");
    QCOMPARE(Child<QLabel>(Funcs(), "Label1")->text(), QString("           t             Y(t)"));
    QCOMPARE(Funcs()->pos(), QPoint(1270, 100));
    S().YText = "T";
    S().TEnd = 5;
    guitest::Trigger(Window(), "DrawY");
    QTRY_COMPARE(Values(Funcs())->blockCount(), 52);
    QCOMPARE(Values(Funcs())->document()->findBlockByNumber(1).text(), QString("     0.100         0.1000"));
  }

  // Save asks for a file the first time and writes every row with CR LF and
  // no header; the next Save writes the same file without asking.
  void saveThenSaveAgain() {
    Open('2');
    Run();
    const QString path = Path("rows.txt");
    // The first Save opens exactly one modal, the file dialog.
    QCOMPARE(guitest::AnswerModals([&] { guitest::Trigger(Soln(), "Save1"); }, {ChooseFile(path)}), 1);
    QCOMPARE(Soln()->FileName(), path);
    // The title carries just the file name, not its folder.
    QCOMPARE(Soln()->windowTitle(), QString(" Solution Values  rows.txt"));
    QCOMPARE(ReadAll(path), Crlf(S().SolutionRows.Lines()));
    // Two equations give three columns per row, starting at t = 0.
    QVERIFY(ReadAll(path).startsWith("   0.000    0.0000    0.0000\r\n"));

    S().EqnText[1] = "1";
    S().TEnd = 1;
    // X1 changing at rate 1 from 0 to 1 gives 11 rows.
    Run();
    // Once a name is known Save asks nothing.
    QVERIFY(!guitest::OpensAModal([&] { guitest::Trigger(Soln(), "Save1"); }));
    QCOMPARE(ReadAll(path), Crlf(S().SolutionRows.Lines()));
    // The file shrinks from 51 lines to 11, so nothing of the longer content is left behind.
    QCOMPARE(ReadAll(path).count("\r\n"), 11);
  }

  void saveAsNamesTheFileWithoutItsFolder() {
    Open('1');
    S().YText = "T";
    guitest::Trigger(Window(), "DrawY");
    QVERIFY(QDir(dir_.path()).mkpath("deeper/folder"));
    const QString path = Path("deeper/folder/values.txt");
    guitest::AnswerModals([&] { guitest::Trigger(Funcs(), "SaveAs1"); }, {ChooseFile(path)});
    QCOMPARE(Funcs()->windowTitle(), QString(" Function Values  values.txt"));
    QCOMPARE(ReadAll(path), Crlf(S().FunctionRows.Lines()));
  }

  // The old file under the name stays byte for byte: a save on a full disk
  // once left half a file. A pipe under the name stays a pipe.
  void aFailedSaveReachesTheErrorBox_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such folder") << "missing/rows.txt" << "No such file or directory";
    QTest::newRow("a pipe") << "pipe.txt" << "It is not a regular file.";
    // The disk-full reason is the system's own text for ENOSPC, in the local encoding.
    QTest::newRow("disk full") << "rows.txt" << QString::fromLocal8Bit(std::strerror(ENOSPC));
  }
  void aFailedSaveReachesTheErrorBox() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QString path = Path(target);
    std::unique_ptr<FullDisk> disk;
    const std::string old = "rows saved before\r\n";
    if (QTest::currentDataTag() == QLatin1String("disk full")) {
      disk = std::make_unique<FullDisk>();
      // Without what a full disk needs on this machine the row is skipped, not failed.
      if (!disk->Missing().empty()) QSKIP(disk->Missing().c_str());
      path = QString::fromStdString(disk->Path(target.toStdString()));
      // The old content is written before the disk fills, so the failed save can be checked
      // against it.
      QVERIFY(PutFile(path.toStdString(), old));
      QVERIFY(disk->Fill());
    } else if (QTest::currentDataTag() == QLatin1String("a pipe")) {
      // A named pipe sits under the chosen name; mkfifo returns 0 on success.
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    Open('1');
    Run();
    // Kept to show the failed save changes no row.
    const std::vector<std::string> rows = S().SolutionRows.Lines();
    QString caption, text, informative;
    // The answers go to the modals in order: first the file dialog, then the error box; the count
    // returned says how many appeared.
    const int modals = guitest::AnswerModals(
        [&] { guitest::Trigger(Soln(), "SaveAs1"); },
        {ChooseFile(path), [&](QWidget* box) {
           auto* m = qobject_cast<QMessageBox*>(box);
           QVERIFY(m);
           QCOMPARE(m->objectName(), QString("ErrorBox"));
           caption = m->windowTitle();
           text = m->text();
           informative = m->informativeText();
           m->accept();
         }});
    QCOMPARE(modals, 2);
    QCOMPARE(caption, QCoreApplication::applicationName());
    // The file named in the error box uses the platform's separators.
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY2(informative.contains(reason), qPrintable(informative));
    // The program goes on with its rows and the chosen file name.
    QCOMPARE(S().SolutionRows.Lines(), rows);
    QCOMPARE(Soln()->FileName(), path);
    QVERIFY(Soln()->windowTitle().endsWith(QFileInfo(path).fileName()));
    // Once the error box is accepted no modal is left open.
    QVERIFY(!QApplication::activeModalWidget());
    if (disk) {
      QCOMPARE(FileBytes(path.toStdString()), old);
      // The disk holds only the target's name afterwards, so the failed save left no other file
      // beside it.
      QCOMPARE(disk->Names(), target.toStdString());
    }
    if (QTest::currentDataTag() == QLatin1String("a pipe")) {
      // lstat reports the entry itself, so the pipe is seen even if the name were a link.
      struct stat st {};
      QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st), 0);
      QVERIFY(S_ISFIFO(st.st_mode));
    }
  }

  // The file saved before has become a folder: the next Save reports it.
  void aSaveOntoAFolderReachesTheErrorBox() {
    Open('1');
    Run();
    const QString path = Path("rows.txt");
    guitest::AnswerModals([&] { guitest::Trigger(Soln(), "SaveAs1"); }, {ChooseFile(path)});
    // The saved file is swapped for a folder of the same name, which the next Save must then write
    // to.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    QString text, informative;
    const int modals = guitest::AnswerModals([&] { guitest::Trigger(Soln(), "Save1"); },
                                             {[&](QWidget* box) {
                                               auto* m = qobject_cast<QMessageBox*>(box);
                                               QVERIFY(m);
                                               text = m->text();
                                               informative = m->informativeText();
                                             }});
    // Save with a known name shows only the error box, no file dialog.
    QCOMPARE(modals, 1);
    QVERIFY2(text.contains(QDir::toNativeSeparators(path)), qPrintable(text));
    QVERIFY(!informative.isEmpty());
    QCOMPARE(Soln()->FileName(), path);
    // The 51 rows of the run are untouched by the failure.
    QCOMPARE(S().SolutionRows.Count(), 51);
  }

  // A listing longer than a page: every row on paper once, in order, under
  // one header and one rule.
  void printingALongListingToPdf() {
    Open('2');
    S().EqnText[1] = "COS(T)";
    S().EqnText[2] = "-SIN(T)";
    S().TEnd = 20;
    Run();
    // 0 to 20 in steps of 0.1 gives 201 rows.
    QCOMPARE(S().SolutionRows.Count(), 201);
    const QString pdf = Path("listing.pdf");
    // Printing goes to a PDF file, so no printer is used and the output can be read back.
    app_->F.Printer->setOutputFormat(QPrinter::PdfFormat);
    app_->F.Printer->setOutputFileName(pdf);
    QString dialogName;
    guitest::AnswerModals([&] { guitest::Trigger(Soln(), "Print1"); },
                          {[&](QWidget* d) {
                            dialogName = d->objectName();
                            qobject_cast<QDialog*>(d)->accept();
                          }});
    QCOMPARE(dialogName, QString("PrintDialog1"));
    QVERIFY(QFile::exists(pdf));

    QProcess text;
    // pdftotext with -layout keeps the columns on their lines and writes the text to standard
    // output ("-").
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(text.waitForFinished(30000), "pdftotext (poppler-utils) is needed to read the PDF back");
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // Pages are parted by form feeds; 201 rows need at least three.
    const QStringList pages = printed.split('\f', Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QStringList lines;
    for (const QString& l : printed.split(QRegularExpression("[\n\f]"), Qt::SkipEmptyParts))
      if (!l.trimmed().isEmpty()) lines << l.trimmed();
    // One header and one rule in all means neither is repeated on later pages.
    QCOMPARE(lines.size(), 2 + 201);
    QCOMPARE(lines[0].simplified(), QString("t X1 X2"));
    QCOMPARE(lines[1], QString(35, '-'));
    for (int i = 0; i < 201; ++i)
      QCOMPARE(lines[i + 2].simplified(), QString::fromStdString(S().SolutionRows.Line(i)).simplified());
  }

  void aFailingPrinterReachesTheErrorBox() {
    Open('1');
    Run();
    app_->F.Printer->setOutputFormat(QPrinter::PdfFormat);
    // The PDF cannot be written into a folder that does not exist, so printing fails after the
    // dialog.
    app_->F.Printer->setOutputFileName(Path("no/such/folder/listing.pdf"));
    QString text;
    const int modals = guitest::AnswerModals(
        [&] { guitest::Trigger(Soln(), "Print1"); },
        {[](QWidget* d) { qobject_cast<QDialog*>(d)->accept(); },
         [&](QWidget* box) { text = qobject_cast<QMessageBox*>(box)->text(); }});
    // Two modals: the print dialog, then the error box naming the file.
    QCOMPARE(modals, 2);
    QVERIFY2(text.contains("listing.pdf"), qPrintable(text));
  }

  void cutAndCopyThroughTheClipboard() {
    Open('1');
    Run();
    guitest::Trigger(Window(), "ListSolutionvalues1");
    QPlainTextEdit* box = Values(Soln());
    QApplication::clipboard()->setText("before");
    guitest::Trigger(Soln(), "Copy1");
    guitest::Trigger(Soln(), "Cut1");
    // With no selection neither Copy nor Cut touches the clipboard.
    QCOMPARE(QApplication::clipboard()->text(), QString("before"));  // nothing selected
    QVERIFY(!box->isReadOnly());

    // The selection covers the second row up to its end, without the break after it.
    QTextCursor second(box->document()->findBlockByNumber(1));
    second.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    box->setTextCursor(second);
    guitest::Trigger(Soln(), "Copy1");
    QCOMPARE(QApplication::clipboard()->text(), QString("   0.100     0.0000"));
    QCOMPARE(S().SolutionRows.Count(), 51);

    QTextCursor third(box->document()->findBlockByNumber(2));
    // Moving to the next block with the anchor kept takes in the third row and its break, so the
    // cut text ends in "\n" and removes a whole row.
    third.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    box->setTextCursor(third);
    guitest::Trigger(Soln(), "Cut1");
    QCOMPARE(QApplication::clipboard()->text(), QString("   0.200     0.0000\n"));
    // Cutting one row takes the rows from 51 to 50, so the former fourth row, 0.300, is now at
    // index 2.
    QCOMPARE(S().SolutionRows.Count(), 50);
    QCOMPARE(S().SolutionRows.Line(2), std::string("   0.300     0.0000"));
    // After the cut the box is expected to be read-only.
    QVERIFY(box->isReadOnly());
  }

  void exitHidesTheListingAndShowsTheGraph() {
    Open('1');
    guitest::Trigger(Window(), "ListSolutionvalues1");
    QVERIFY(Soln()->isVisible());
    guitest::Trigger(Soln(), "Exit1");
    // Exit only hides the listing; the graph window stays shown.
    QVERIFY(!Soln()->isVisible());
    QVERIFY(Window()->isVisible());
  }
};

// QTEST_MAIN supplies main and the application object; the moc include is needed because the
// Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestListings)
#include "tst_listings.moc"
