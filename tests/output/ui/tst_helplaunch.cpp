// The help window and the two launches in the real graph window: the help
// text's function list against the evaluator's, the window brought forward
// with its scroll position, the calculator found on the search path or the
// error box when none is, and the configured web page.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include "app/problemfile.h"
#include "app/ui/commandtable.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "formula/scanner.h"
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
    for (const GraphCommand& c : GraphCommands()) {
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

  void calculatorFromSearchPath() {
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    // The second name of the list stands in for an installed calculator.
    const QString name = CalculatorPrograms().at(1);
    const QString marker = bin.filePath("started");
    QFile script(bin.filePath(name));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(("#!/bin/sh\necho \"$0\" > '" + marker + "'\n").toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    QTRY_VERIFY(QFile::exists(marker));
    QVERIFY(!boxShown);
    QFile started(marker);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(started.readAll().trimmed(), bin.filePath(name).toUtf8());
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

  void mathSiteOpensConfiguredAddress() {
    UrlCatcher catcher;
    const QUrl url(MathSiteAddress());
    QVERIFY(url.isValid());
    QDesktopServices::setUrlHandler(url.scheme(), &catcher, "Open");
    guitest::Trigger(W(), "MathSite1");
    QDesktopServices::unsetUrlHandler(url.scheme());
    QCOMPARE(catcher.Urls, QList<QUrl>{url});
    QVERIFY(guitest::Child<QAction>(W(), "MathSite1")->isVisible());
  }
};

QTEST_MAIN(TestHelpLaunch)
#include "tst_helplaunch.moc"
