// Save Problem and Open Problem in the real graph window: the round trip in
// every mode with the window's captions, panels, check marks and menus
// following the opened problem; bad files and unwritable names with their
// messages and the problem left as it was, a full disk and special files
// under the chosen name; the opening at start-up. The file dialogs are
// answered through the app's DialogAnswers, as is a saved picture's name.
#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "problem/problemfile.h"
#include "app/ui/problemfilecommands.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/problemstate.h"
#include "output/ui/imagecommands.h"
#include "support/fulldisk.h"
#include "support/guitest.h"

namespace {

// One message box as it was seen: its object name, its main text, and its informative text kept as
// Details.
struct Box {
  QString Name, Text, Details;
};

// Runs act and answers every modal box that comes up meanwhile.
QList<Box> Answering(const std::function<void()>& act) {
  // The boxes in the order they appeared. The timer can only fire inside the event loops that
  // modal boxes start while act runs, because act blocks. A box that is still open when act
  // returns is neither recorded nor closed.
  QList<Box> boxes;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // A box that is modal but not yet shown is left for the next tick. Otherwise it would be
    // answered before it opened and recorded again once it does.
    if (!box || !box->isVisible()) return;
    boxes.push_back({box->objectName(), box->text(), box->informativeText()});
    box->done(QMessageBox::Ok);
  });
  poll.start();
  act();
  return boxes;
}

// An unreadable or missing file gives an empty array, so it compares like an empty file.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// QVERIFY here returns only from this helper. The test is already marked failed, but the caller
// keeps running.
void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

}  // namespace

class TestProblemFile : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  // A fresh temporary folder for each test function, made in init and removed in cleanup.
  std::unique_ptr<QTemporaryDir> dir_;
  // The names that the file-dialog answers installed in init hand back. Save and Open set them
  // just before each trigger.
  QString saveAnswer_, openAnswer_;

  // The helpers below find the window's children by object name, so a renamed widget or action
  // fails the lookup.
  TQuelmScrn1* W() const { return app_->QuelmScrn1(); }
  ProblemState& S() const { return app_->State; }
  QString Path(const QString& name) const { return dir_->filePath(name); }
  QString Text(const char* label) const { return guitest::Child<QLabel>(W(), label)->text(); }
  bool Checked(const char* action) const { return guitest::Child<QAction>(W(), action)->isChecked(); }
  bool Shown(const char* action) const { return guitest::Child<QAction>(W(), action)->isVisible(); }
  QString Status() const { return guitest::Child<QStatusBar>(W(), "StatusBar1")->currentMessage(); }

  QList<Box> Save(const QString& name) {
    saveAnswer_ = name;
    return Answering([&] { guitest::Trigger(W(), "SaveProblem1"); });
  }
  QList<Box> Open(const QString& name) {
    openAnswer_ = name;
    return Answering([&] { guitest::Trigger(W(), "OpenProblem1"); });
  }

  // Settings away from every default, as the dialogs could leave them.
  void Prepare() {
    // Index 0 of ParamVals and InitX is not shown. Label12 to Label17 show ParamVals[1] to [6] as
    // a to f. So a = 1.5 and c = -2e-5 below come out as "a=   1.500" and "c=-2.000E-05".
    ProblemState& s = S();
    // The first equation ends in a backslash and a quote, so the saved text must escape both to
    // come back unchanged.
    s.EqnText[1] = "-x2 + a*sin(t)\\\"";
    s.EqnText[2] = "x1 - b*x2^2";
    s.EqnText[3] = "c*x3";
    s.ParamVals = {0, 1.5, 0, -2e-5, 0, 0, 7};
    s.InitX = {0, 1, -1, 0.5, 2, 3};
    s.TStart = -1;
    s.TEnd = 8;
    s.StepSize = 0.05;
    s.TRes = 0.03;
    s.HorzMin = -3;
    s.HorzMax = 4;
    s.VertMin = -2.5;
    s.VertMax = 6;
    s.YText = "sin(t)";
    s.ZText1 = "t/2";
    s.ZText2 = "-1";
    s.ZPeriod = 4;
    s.ZSwitch = 1;
    s.SpeedRatio = 1.25;
    s.CurveColor = 0x008000;
    s.AxesColor = 0x123456;
    s.TickColor = 0x0000FF;
    s.FontColor = 0x800080;
    s.BackColor = 0x00FFFF;
    s.TitleText = "A tilted \"title\"";
    s.HorzLabel = "time";
    s.VertLabel = "amount";
    s.YHistory[2] = {"cos(t)", 0x00FF00};
    // Both menu items toggle. After these two triggers Backward is on and BlinkingOn is off, so
    // the saved file records the marks as the menu leaves them.
    guitest::Trigger(W(), "Backward1");
    guitest::Trigger(W(), "BlinkingOn1");
    QVERIFY(S().Backward && !S().BlinkingOn);
  }

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Both file dialogs are answered from the fields, so no real dialog opens.
    DialogAnswers& answers = app_->F.Answers;
    answers.SaveProblemName = [this](QWidget*) { return saveAnswer_; };
    answers.OpenProblemName = [this](QWidget*) { return openAnswer_; };
    app_->Main()->show();
  }

  void cleanup() {
    // The app goes before the temporary folder.
    app_.reset();
    dir_.reset();
  }

  void roundTrip_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one equation") << '1' << 1 << "One Equation";
    // The captions for two or more equations begin with eight spaces, and the comparison is exact.
    QTest::newRow("two equations") << '2' << 2 << "        2  Equations";
    QTest::newRow("three equations") << '3' << 3 << "        3  Equations";
    // Mode '3' with five equations, so the count must be read from the file rather than implied by
    // the mode.
    QTest::newRow("five equations") << '3' << 5 << "        5  Equations";
    QTest::newRow("pursuit") << '4' << 4 << "        Pursuit Curves";
  }

  // Save, a different mode, Open, Save: the same bytes, and the window as
  // the opened problem shows it, with nothing drawn.
  void roundTrip() {
    QFETCH(char, mode);
    QFETCH(int, count);
    QFETCH(QString, caption);
    guitest::Choose(*app_, mode, count);
    QVERIFY(QTest::qWaitForWindowExposed(W()));
    Prepare();
    if (mode == '2' || mode == '3') S().HorzVar = 0;
    QVERIFY(Save(Path("first.wqp")).isEmpty());
    QCOMPARE(Status(), QString("Saved first.wqp"));
    const QByteArray first = Bytes(Path("first.wqp"));
    QVERIFY(first.startsWith("wquelm-problem 1\n"));

    // A different mode with four equations: mode 3 after mode 2, and mode 2 otherwise. The
    // unchecked Backward shows that the switch reset the state, so the later check mark can only
    // come from the file.
    guitest::Choose(*app_, mode == '2' ? '3' : '2', 4);
    QVERIFY(!Checked("Backward1"));
    S().GraphDrawn = false;
    QVERIFY(Open(Path("first.wqp")).isEmpty());
    QCOMPARE(W()->windowTitle(), caption);
    QVERIFY(W()->isVisible());
    QCOMPARE(S().ProblemMode, mode);
    QCOMPARE(S().EquationCount, count);
    QVERIFY(Checked("Backward1"));
    QVERIFY(!Checked("BlinkingOn1"));
    QCOMPARE(Shown("PSpeed"), mode == '4');
    QCOMPARE(Shown("Samples1"), mode == '1');
    QCOMPARE(Shown("View3D1"), mode == '3' && count == 3);
    QCOMPARE(Text("Panel2"), QString("A tilted \"title\""));
    QCOMPARE(Text("Panel9"), QString("time"));
    QCOMPARE(Text("Label1"), QString("X1' = -x2 + a*sin(t)\\\""));
    // In mode 1 there is only one equation, so the second label stays empty.
    QCOMPARE(Text("Label3"), mode == '1' ? QString() : QString("X2' = x1 - b*x2^2"));
    QVERIFY(guitest::Child<QWidget>(W(), "Panel10")->isVisible());
    QCOMPARE(Text("Label12"), QString("a=   1.500"));
    QCOMPARE(Text("Label14"), QString("c=-2.000E-05"));
    // After opening, the status bar shows the bare file name without "Saved".
    QCOMPARE(Status(), QString("first.wqp"));
    QCOMPARE(S().Point.A, 1.5);
    QCOMPARE(S().Point.F, 7.0);
    QVERIFY(!S().GraphDrawn);
    QVERIFY(!S().HasDrawn);

    // Saved without an extension, it lands as second.wqp. Equal bytes show that nothing was lost
    // between opening and saving.
    QVERIFY(Save(Path("second")).isEmpty());
    QCOMPARE(Bytes(Path("second.wqp")), first);
  }

  void saveFullGraphAfterDrawEqualsThePictureBeforeSaving_data() {
    QTest::addColumn<char>("mode");
    QTest::addColumn<int>("count");
    QTest::newRow("one equation") << '1' << 1;
    QTest::newRow("two equations") << '2' << 2;
    QTest::newRow("three equations") << '3' << 3;
    QTest::newRow("five equations") << '3' << 5;
    QTest::newRow("pursuit") << '4' << 4;
  }

  // Parameters b and d set in their dialog (the strip shows a, b and d) and
  // a background chosen in the colour form, then Draw and Save Full Graph;
  // the problem saved, another mode, the problem opened, Draw and Save Full
  // Graph: the same picture, pixel for pixel.
  void saveFullGraphAfterDrawEqualsThePictureBeforeSaving() {
    QFETCH(char, mode);
    QFETCH(int, count);
    guitest::Choose(*app_, mode, count);
    QVERIFY(QTest::qWaitForWindowExposed(W()));
    guitest::Child<QSlider>(W(), "TrackBar1")->setValue(3);
    ProblemState& s = S();
    if (mode == '1') {
      s.EqnText[1] = "B*COS(T) + D*X1";
      s.InitX[1] = -1;
    } else if (mode == '4') {
      s.EqnText[1] = "B*COS(T)";
      s.EqnText[2] = "B*SIN(T)";
      s.InitX = {0, 2, 0, -3, -3, 0};
    } else {
      s.EqnText[1] = "X2";
      s.EqnText[2] = "-B*X1 + D*X2";
      // For five equations this gives eq3 = "X2", eq4 = "X3" and eq5 = "X4". For three equations
      // only eq3 = "X2" is set.
      for (int k = 3; k <= count; ++k) s.EqnText[k] = "X" + std::to_string(k - 1);
      s.InitX = {0, 3, 0, 1, 1, 1};
    }
    guitest::WithModal([&] { guitest::Trigger(W(), "Parameters1"); },
                       [](QWidget* d) {
                         guitest::Child<QLineEdit>(d, "Edit2")->setText("2");
                         guitest::Child<QLineEdit>(d, "Edit4")->setText("-0.25");
                         guitest::Press(d, "OKBtn");
                       });
    guitest::Trigger(W(), "Colors1");
    QWidget* colours = guitest::Child<QWidget>(W(), "ColorForm");
    guitest::WithModal([&] { guitest::Child<QPushButton>(colours, "BackBtn")->click(); },
                       [](QWidget* d) {
                         auto* dialog = qobject_cast<QColorDialog*>(d);
                         QVERIFY(dialog);
                         dialog->setCurrentColor(QColor(255, 240, 192));
                         dialog->accept();
                       });
    guitest::Child<QPushButton>(colours, "CloseBtn")->click();
    QCOMPARE(s.BackColor, Colour(0xC0F0FF));
    const QStringList strip{"a=   0.000", "b=   2.000", "", "d=  -0.250", "", ""};
    QCOMPARE(ParameterStrip(), strip);
    const QImage before = DrawAndSaveFullGraph("before.png");
    QVERIFY(Save(Path("p.wqp")).isEmpty());

    // Mode 1 after mode 2, and mode 2 otherwise, so the open has to change the mode.
    guitest::Choose(*app_, mode == '2' ? '1' : '2');
    QVERIFY(Open(Path("p.wqp")).isEmpty());
    QCOMPARE(S().ProblemMode, mode);
    QCOMPARE(ParameterStrip(), strip);
    const QImage after = DrawAndSaveFullGraph("after.png");
    QVERIFY(!before.isNull());
    QCOMPARE(after.size(), before.size());
    int differ = 0;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x) differ += before.pixel(x, y) != after.pixel(x, y);
    // When pixels differ and the variable is set, both pictures are written there, named by the
    // data tag, for inspection.
    if (differ > 0 && !qEnvironmentVariableIsEmpty("WQUELM_SCREENSHOT_DIR")) {
      const QString dir = qEnvironmentVariable("WQUELM_SCREENSHOT_DIR") + "/problemfile_" +
                          QTest::currentDataTag();
      before.save(dir + "_before.png");
      after.save(dir + "_after.png");
    }
    QCOMPARE(differ, 0);
  }

  // The next Draw runs the opened problem: x1' = x1 from 1 over 0 .. 1.
  void drawRunsTheOpenedProblem() {
    guitest::Choose(*app_, '2');
    // x1' = x1 with x1(0) = 1 over t from 0 to 1, whose exact value at t = 1 is e.
    Write(Path("growth.wqp"), "wquelm-problem 1\nmode = 1\neq1 = \"x1\"\ninit1 = 1\n"
                              "t_end = 1\nstep = 0.01\n");
    QVERIFY(Open(Path("growth.wqp")).isEmpty());
    QCOMPARE(S().ProblemMode, '1');
    // No steps yet, so Open loaded the problem without running it.
    QCOMPARE(S().StepCount, 0);
    QVERIFY(!S().GraphDrawn);
    W()->PressDraw();
    // 1 / 0.01 gives 100 steps. The entry Soln(101, 2) must match e within 1e-9.
    QCOMPARE(S().StepCount, 100);
    QVERIFY(std::fabs(S().Soln(101, 2) - std::exp(1.0)) < 1e-9);
    QVERIFY(S().GraphDrawn);
  }

  void badFileLeavesTheProblem_data() {
    // Contents errors come in ProblemFileBox, whose details start with the path and then ", line
    // N" or ":". File-system errors come in ErrorBox, whose text holds the path.
    QTest::addColumn<QByteArray>("content");  // empty: the name is a folder or missing
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("details");
    QTest::newRow("unknown key") << QByteArray("wquelm-problem 1\nmode = 1\ncolour = 3\n")
                                 << "a.wqp" << "ProblemFileBox"
                                 << ", line 3: unknown key 'colour'";
    QTest::newRow("newer version") << QByteArray("wquelm-problem 7\nmode = 1\n") << "b.wqp"
                                   << "ProblemFileBox"
                                   << ", line 1: written by a newer WQuelm (format 7; this one reads format 1)";
    QTest::newRow("bad count") << QByteArray("wquelm-problem 1\nmode = 3\nequations = 2\neq1 = \"x1\"\n")
                               << "c.wqp" << "ProblemFileBox" << ", line 3: mode 3 takes 3, 4 or 5 equations";
    // The header plus kProblemFileMaxBytes filler bytes puts the file over the limit by the
    // header's length.
    QTest::newRow("over 1 MB") << QByteArray("wquelm-problem 1\nmode = 2\n") +
                                      QByteArray(int(kProblemFileMaxBytes), '#')
                               << "d.wqp" << "ProblemFileBox" << ": the file is larger than 1 MB";
    // The length is given explicitly because the bytes contain NULs that would end a plain string
    // literal.
    QTest::newRow("a picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << "e.wqp"
                               << "ProblemFileBox" << ", line 1: no WQuelm problem file";
    QTest::newRow("a folder") << QByteArray() << "folder.wqp" << "ErrorBox"
                              << "It is not a regular file.";
    QTest::newRow("missing") << QByteArray() << "gone.wqp" << "ErrorBox" << "File does not exist.";
  }

  void badFileLeavesTheProblem() {
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(QString, box);
    QFETCH(QString, details);
    guitest::Choose(*app_, '3', 5);
    Prepare();
    // The title and label panels are shown first, so that a refused file can be seen to leave them
    // as they were.
    ShowPanels();
    // The whole problem as its saved text, so one comparison covers every setting the file holds.
    const std::string before = ProblemFileText(S());
    const QString title = W()->windowTitle();
    // The folder row makes a directory under the name, and the missing row writes nothing.
    if (name == "folder.wqp") QVERIFY(QDir(dir_->path()).mkdir(name));
    else if (!content.isEmpty()) Write(Path(name), content);
    const QList<Box> boxes = Open(Path(name));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, box);
    QVERIFY2(boxes[0].Details.contains(details), qPrintable(boxes[0].Details));
    // The prefix is the path and then either ":" or ", line", depending on how the expected
    // details begin.
    if (box == "ProblemFileBox")
      QVERIFY2(boxes[0].Details.startsWith(Path(name) + (details.startsWith(':') ? "" : ", line")),
               qPrintable(boxes[0].Details));
    else
      QVERIFY2(boxes[0].Text.contains(Path(name)), qPrintable(boxes[0].Text));
    QCOMPARE(ProblemFileText(S()), before);
    QCOMPARE(W()->windowTitle(), title);
    QVERIFY(Checked("Backward1"));
    QCOMPARE(Text("Panel2"), QString("A tilted \"title\""));
  }

  void unwritableNameLeavesNoFile_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder") << "folder.wqp";
    QTest::newRow("in a missing folder") << "missing/p.wqp";
  }

  void unwritableNameLeavesNoFile() {
    QFETCH(QString, name);
    guitest::Choose(*app_, '2');
    // Made in both rows. For the second row the name lies under "missing", which never exists.
    QVERIFY(QDir(dir_->path()).mkdir("folder.wqp"));
    const QList<Box> boxes = Save(Path(name));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("ErrorBox"));
    QVERIFY2(boxes[0].Text.contains(Path(name)), qPrintable(boxes[0].Text));
    QVERIFY(!boxes[0].Details.isEmpty());
    // Only the folder remains: no half-written or temporary file, and no "missing" folder created
    // on the way.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"folder.wqp"});
    QVERIFY(QDir(Path("folder.wqp")).isEmpty());
  }

  // A save that does not fit on the disk says why and leaves the old file
  // byte for byte, with no temporary file beside it.
  void fullDiskKeepsTheOldFile() {
    FullDisk disk;
    // FullDisk reports what it lacks, and the test is then skipped with that reason instead of
    // failing.
    if (!disk.Missing().empty()) QSKIP(disk.Missing().c_str());
    guitest::Choose(*app_, '2');
    const std::string old = "wquelm-problem 1\nmode = 2\n";
    QVERIFY(PutFile(disk.Path("kept.wqp"), old));
    QVERIFY(disk.Fill());
    const QString name = QString::fromStdString(disk.Path("kept.wqp"));
    const QList<Box> boxes = Save(name);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("ErrorBox"));
    QVERIFY2(boxes[0].Text.contains(name), qPrintable(boxes[0].Text));
    // The details are the system's text for ENOSPC and nothing else.
    QCOMPARE(boxes[0].Details, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(FileBytes(disk.Path("kept.wqp")), old);
    // kept.wqp is the only name on the disk, so no temporary file was left beside it.
    QCOMPARE(disk.Names(), std::string("kept.wqp"));
    QVERIFY(!Status().startsWith("Saved"));
  }

  // A name that is a pipe, or a link to one, is refused and stays as it was.
  void saveRefusesSpecialFiles() {
    guitest::Choose(*app_, '1');
    const QByteArray pipe = QFile::encodeName(Path("pipe.wqp"));
    // A named pipe. Opening it for writing could block, so saving must refuse it first.
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(QFile::link(Path("pipe.wqp"), Path("link.wqp")));
    for (const char* name : {"pipe.wqp", "link.wqp"}) {
      const QList<Box> boxes = Save(Path(name));
      QCOMPARE(boxes.size(), 1);
      QCOMPARE(boxes[0].Name, QString("ErrorBox"));
      QCOMPARE(boxes[0].Details, QString("It is not a regular file."));
    }
    struct stat st {};
    // lstat does not follow links, so this checks the pipe itself is still a pipe.
    QCOMPARE(::lstat(pipe.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(QFileInfo(Path("link.wqp")).symLinkTarget(), Path("pipe.wqp"));
    // Exactly these two names, so the refused saves created nothing else.
    QCOMPARE(NamesIn(dir_->path().toStdString()), std::string("link.wqp pipe.wqp"));
  }

  // An old file under the chosen name is replaced whole; cancelled dialogs do nothing.
  void saveReplacesAndCancelKeeps() {
    guitest::Choose(*app_, '1');
    // The old file is longer than the saved problem text. Equal bytes afterwards show it was
    // replaced whole, not overwritten in part.
    Write(Path("old.wqp"), QByteArray(5000, 'x'));
    QVERIFY(Save(Path("old.wqp")).isEmpty());
    QCOMPARE(Bytes(Path("old.wqp")), QByteArray::fromStdString(ProblemFileText(S())));
    const std::string before = ProblemFileText(S());
    // An empty name from either dialog stands for cancel. The problem and the folder stay as they
    // were.
    QVERIFY(Save(QString()).isEmpty());
    QVERIFY(Open(QString()).isEmpty());
    QCOMPARE(ProblemFileText(S()), before);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"old.wqp"});
  }

  // wquelm FILE.wqp: the graph window comes up for the file's mode; a file
  // that does not open leaves the main menu alone.
  void opensAtStart() {
    // A missing file gives one ErrorBox, and the graph window stays hidden.
    const QList<Box> boxes = Answering([&] { app_->OpenAtStart(Path("none.wqp")); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("ErrorBox"));
    QVERIFY(!W()->isVisible());
    Write(Path("lorenz.wqp"), "wquelm-problem 1\nmode = 3\nequations = 3\n"
                              "eq1 = \"a*(x2-x1)\"\ntitle = \"Lorenz\"\n");
    QVERIFY(Answering([&] { app_->OpenAtStart(Path("lorenz.wqp")); }).isEmpty());
    QVERIFY(W()->isVisible());
    QCOMPARE(W()->windowTitle(), QString("        3  Equations"));
    QVERIFY(Shown("View3D1"));
    QCOMPARE(Text("Panel2"), QString("Lorenz"));
    QCOMPARE(S().EqnText[1].str(), std::string("a*(x2-x1)"));
  }

 private:
  // The texts of the parameter strip's labels a .. f.
  QStringList ParameterStrip() const {
    QStringList texts;
    // Label12 to Label17 hold parameters a to f.
    for (int i = 12; i <= 17; ++i) texts << Text(qPrintable(QString("Label%1").arg(i)));
    return texts;
  }

  // Draw, then Save Full Graph under name: the picture saved.
  QImage DrawAndSaveFullGraph(const QString& name) {
    W()->PressDraw();
    // Set on each call so that the picture dialog answers with this call's name.
    app_->F.Answers.SavePictureName = [this, name](QWidget*) { return Path(name); };
    guitest::Trigger(W(), "IncludeAxisLabels1");
    // Converted to RGB32 so that both pictures are compared pixel by pixel in the same format.
    return QImage(Path(name)).convertToFormat(QImage::Format_RGB32);
  }

  // The panels as the commands leave them, so that a refused file can be
  // seen to keep them.
  void ShowPanels() {
    // Both panels are shown so that their texts can be checked later.
    W()->ShowTitle();
    W()->ShowHorzLabel();
  }
};

QTEST_MAIN(TestProblemFile)
#include "tst_problemfile.moc"
