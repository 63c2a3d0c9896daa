// wquelm's command line: --help and --version answer without opening a
// window, a word starting with '-' is an option and never a problem file,
// and an unknown option or a second file is one message.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Finished {
  int Status = -1;
  QString Out, Err;
};

// The program with the test's words; the off-screen platform, so that a
// window it opened by mistake would not show (the test then times out), and
// a runtime directory of its own, so that Qt has nothing to say about it.
Finished Wquelm(const QStringList& args) {
  QTemporaryDir runtime;
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("XDG_RUNTIME_DIR", runtime.path());
  p.setProcessEnvironment(env);
  p.start(WQUELM_WQUELM_PATH, args);
  Finished f;
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return f;
  }
  f.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  f.Out = QString::fromUtf8(p.readAllStandardOutput());
  f.Err = QString::fromUtf8(p.readAllStandardError());
  return f;
}

}  // namespace

class TestStartOptions : public QObject {
  Q_OBJECT

 private slots:
  void answersAndEnds_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // what standard output starts with
    QTest::addColumn<QString>("err");  // the one line on standard error, or nothing
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: " << "";
    QTest::newRow("-h before a file") << QStringList{"-h", "x.wqp"} << 0 << "Usage: " << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << "WQuelm " WQUELM_VERSION "\n" << "";
    QTest::newRow("unknown option") << QStringList{"--frob"} << 1 << ""
                                    << "WQuelm: Unknown option 'frob'.\n";
    QTest::newRow("two files") << QStringList{"a.wqp", "b.wqp"} << 1 << ""
                               << "WQuelm: one problem file at most\n";
  }

  void answersAndEnds() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Finished f = Wquelm(args);
    QCOMPARE(f.Status, status);
    QVERIFY2(f.Out.left(out.size()) == out, qPrintable(f.Out));
    QCOMPARE(f.Err, err);
  }

  // The help names the problem file it takes and both options.
  void helpTellsTheFileAndTheOptions() {
    const Finished f = Wquelm({"--help"});
    for (const char* word : {"[file]", "--help", "--version", ".wqp"})
      QVERIFY2(f.Out.contains(word), word);
  }
};

QTEST_MAIN(TestStartOptions)
#include "tst_startoptions.moc"
