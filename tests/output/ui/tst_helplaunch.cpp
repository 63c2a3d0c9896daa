// The help window and the two launches in the real graph window: the help
// text's function list against the evaluator's, the window brought forward
// with its scroll position, the calculator found on the search path or the
// error box when none is, and the configured web page; what is launched
// gets none of our standard streams. Fake programs stand in for real ones.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "problem/problemfile.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "formula/scanner.h"
#include "graph/ui/commandmodule.h"
#include "output/helptext.h"
#include "output/ui/helpcommands.h"
#include "support/guitest.h"

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> Urls;
 public slots:
  void Open(const QUrl& url) { Urls.push_back(url); }
};

// A program named name in bin that records in a file, whose name it
// returns, how it was called and where its standard streams led, then
// writes to them: "PATH IN OUT ERR ARGUMENTS". It uses only the shell's
// built-ins and readlink, found before the test narrows the search path.
QString FakeProgram(const QTemporaryDir& bin, const QString& name) {
  const QString readlink = QStandardPaths::findExecutable("readlink");
  const QString marker = bin.filePath(name + ".called");
  QFile script(bin.filePath(name));
  if (readlink.isEmpty() || !script.open(QIODevice::WriteOnly)) return QString();
  // $$ is the shell itself, whatever a command substitution's streams are.
  script.write(("#!/bin/sh\n"
                "in=$(" + readlink + " /proc/$$/fd/0)\n"
                "out=$(" + readlink + " /proc/$$/fd/1)\n"
                "err=$(" + readlink + " /proc/$$/fd/2)\n"
                "echo \"$0 $in $out $err $*\" > '" + marker + "'\n"
                "echo \"chatter on standard output\"\n"
                "echo \"complaints on standard error\" >&2\n")
                   .toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return marker;
}

// The line a fake program recorded, once it is there (without its newline).
QString Recorded(const QString& marker) {
  QByteArray line;
  const bool there = QTest::qWaitFor([&] {
    QFile f(marker);
    line = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return line.endsWith('\n');
  }, 10000);
  return there ? QString::fromUtf8(line.chopped(1)) : "nothing recorded: " + QString::fromUtf8(line);
}

class TestHelpLaunch : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  QByteArray path_;

  TQuelmScrn1* W() const { return app_->QuelmScrn1(); }
  static QWidget* FindHelp() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Help1Dlg") return w;
    return nullptr;
  }

 private slots:
  void initTestCase() { path_ = qgetenv("PATH"); }

  void init() {
    app_ = std::make_unique<QuelmApp>();
    app_->Main()->show();
    guitest::Choose(*app_, '1');
    QVERIFY(QTest::qWaitForWindowExposed(W()));
  }

  void cleanup() {
    qputenv("PATH", path_);
    app_.reset();
  }

  void helpListsTheEvaluatorsFunctions() {
    const QStringList lines = QString::fromUtf8(HelpText()).split('\n');
    const qsizetype start = lines.indexOf(kFunctionListStart);
    QVERIFY(start >= 0);
    QStringList listed;
    for (qsizetype i = start + 1; i < lines.size() && !lines[i].trimmed().isEmpty(); ++i)
      listed << lines[i].section('(', 0, 0).trimmed();
    QStringList table;
    for (int f = 0; f < kFunctionCount; ++f) table << FunctionName(static_cast<FuncId>(f));
    QCOMPARE(listed.size(), table.size());
    QCOMPARE(QSet<QString>(listed.begin(), listed.end()),
             QSet<QString>(table.begin(), table.end()));
  }

  void helpFollowsTheOutline() {
    const QString text = QString::fromUtf8(HelpText());
    qsizetype at = -1;
    for (const char* heading : {"INTRODUCTION:", "1. ENTERING YOUR DIFFERENTIAL EQUATIONS",
                                "2. OPTIONS FROM THE MAIN MENU", "A. ONE EQUATION",
                                "OPENING GRAPHS:", "SAVING GRAPHS", "SCREENSHOTS",
                                "B. TWO EQUATIONS", "C. THREE TO FIVE EQUATIONS",
                                "D. PURSUIT", "3. PROBLEM FILES", "4. PHASE PLANE",
                                "5. THE BATCH TOOL QUELM"}) {
      const qsizetype next = text.indexOf(heading);
      QVERIFY2(next > at, heading);
      at = next;
    }
  }

  // Every command a menu of the graph window shows, by its caption without
  // the shortcut mark, and every choice of the main menu.
  void helpNamesEveryCommand() {
    const QString text = QString::fromUtf8(HelpText());
    QStringList missing;
    for (const GraphCommand& c : app_->QuelmScrn1()->Commands()) {
      if (c.ShownIn == kNoModes) continue;
      QString caption = QString::fromLatin1(c.Caption).remove('&');
      if (caption.endsWith("...")) caption.chop(3);
      if (!text.contains(caption)) missing << caption;
    }
    for (int i = 1; i <= 5; ++i) {
      const QString choice =
          guitest::Child<QLabel>(app_->Main(), qPrintable(QString("Label%1").arg(i)))->text();
      QVERIFY(!choice.isEmpty());
      if (!text.contains(choice)) missing << choice;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
  }

  // The batch tool's commands and the problem file's first line, as the
  // program writes them.
  void helpTellsOfTheBatchToolAndProblemFiles() {
    const QString text = QString::fromUtf8(HelpText());
    for (const char* command : {"quelm eval", "quelm solve", "quelm render", "quelm equilibria",
                                "--problem FILE", "wquelm pendulum.wqp"})
      QVERIFY2(text.contains(command), command);
    QVERIFY(text.contains(QString::fromLatin1(kProblemFileTag.data(), kProblemFileTag.size()) +
                          ' ' + QString::number(kProblemFileVersion) + '\n'));
  }

  void helpComesForwardKeepingItsPlace() {
    guitest::Trigger(W(), "QuelmHelp1");
    QWidget* help = FindHelp();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->windowTitle(), QString("QuelmHelp"));
    QVERIFY(!help->isModal());
    QCOMPARE(help->size(), QSize(468, 405));
    auto* text = guitest::Child<QPlainTextEdit>(help, "FHelp1");
    QCOMPARE(text->toPlainText(), QString::fromUtf8(HelpText()));
    QVERIFY(guitest::Child<QAction>(W(), "QuelmHelp1")->isVisible());
    QScrollBar* bar = text->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    QVERIFY(place > 0);

    // Chosen again while open: the same window, forward, the same place.
    W()->activateWindow();
    guitest::Trigger(W(), "QuelmHelp1");
    QCOMPARE(FindHelp(), help);
    QVERIFY(help->isVisible());
    QCOMPARE(bar->value(), place);

    // Closed and opened again: where it was left.
    QTest::mouseClick(guitest::Child<QPushButton>(help, "CloseBtn"), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    guitest::Trigger(W(), "QuelmHelp1");
    QVERIFY(help->isVisible());
    QCOMPARE(bar->value(), place);
  }

  // The calculator found on the search path starts with its streams on the
  // null device: what it writes must not reach ours, nor may a runner that
  // waits for our streams' end wait for it.
  void calculatorFromSearchPath() {
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // The second name of the list stands in for an installed calculator.
    const QString name = CalculatorPrograms().at(1);
    const QString marker = FakeProgram(bin, name);
    qputenv("PATH", bin.path().toUtf8());
    bool boxShown = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxShown = true;
        box->done(QMessageBox::Ok);
      }
    });
    poll.start(5);
    guitest::Trigger(W(), "Calc1");
    QCOMPARE(Recorded(marker), bin.filePath(name) + " /dev/null /dev/null /dev/null ");
    QVERIFY(!boxShown);
  }

  void noCalculatorGoesToErrorBox() {
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toUtf8());
    guitest::WithModal([&] { guitest::Trigger(W(), "Calc1"); },
                       [&](QWidget* d) {
                         QCOMPARE(d->objectName(), QString("ErrorBox"));
                         auto* box = qobject_cast<QMessageBox*>(d);
                         QVERIFY(box);
                         for (const QString& name : CalculatorPrograms())
                           QVERIFY2(box->informativeText().contains(name), qPrintable(name));
                         box->done(QMessageBox::Ok);
                       });
  }

  // The page goes to the desktop's opener, started as the calculator is;
  // without one on the search path, to the desktop services.
  void mathSiteOpensConfiguredAddress() {
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString marker = FakeProgram(bin, "xdg-open");
    qputenv("PATH", bin.path().toUtf8());
    guitest::Trigger(W(), "MathSite1");
    QCOMPARE(Recorded(marker),
             bin.filePath("xdg-open") + " /dev/null /dev/null /dev/null " + MathSiteAddress());
    QVERIFY(guitest::Child<QAction>(W(), "MathSite1")->isVisible());

    QTemporaryDir empty;
    qputenv("PATH", empty.path().toUtf8());
    UrlCatcher catcher;
    const QUrl url(MathSiteAddress());
    QVERIFY(url.isValid());
    QDesktopServices::setUrlHandler(url.scheme(), &catcher, "Open");
    guitest::Trigger(W(), "MathSite1");
    QDesktopServices::unsetUrlHandler(url.scheme());
    QCOMPARE(catcher.Urls, QList<QUrl>{url});
  }
};

QTEST_MAIN(TestHelpLaunch)
#include "tst_helplaunch.moc"
