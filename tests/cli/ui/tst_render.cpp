// quelm render against the real graph window: for each drawing the PNG is
// the picture "Save Full Graph" (or "Save Only Inside Rectangle") saves
// after the same commands, pixel for pixel; the SVG and PDF hold the curves
// as paths and the title as text, laid out as the PNG, and the user's texts
// never as markup. A full disk or a special file under the name leaves what
// was there.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QStatusBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <QtTest>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "problem/datafile.h"
#include "problem/problemfile.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/problemstate.h"
#include "graph/ranges.h"
#include "graph/ui/background.h"
#include "output/ui/imagecommands.h"
#include "support/fulldisk.h"
#include "support/graphwindowtest.h"
#include "support/guitest.h"

using guitest::Press;
using guitest::Trigger;
using guitest::WithModal;

namespace {

struct Finished {
  int Status = -1;
  QString Err;
};

// What a case sets up in the window before its drawings, as the dialogs and
// forms would: it receives the problem after the mode's defaults.
using Setup = std::function<void(ProblemState&)>;

// One drawing, in the window and on the command line.
struct Drawing {
  QString Action;                 // the command's action, or "Draw2Btn"
  QStringList Args;               // the same for quelm render
  std::vector<double> Init = {};  // Draw: the initial values first
  QString Typed = {};             // Vert: the value typed into its dialog
  QString File = {};              // Open Graph: the picture, in the test's directory
};

struct Case {
  const char* Name;
  char Mode;
  QStringList SetupArgs;
  Setup SetUp;
  std::vector<Drawing> Drawings;
  bool Background = false;  // the colour form's BackGround, then Draw Axes
  bool Title = false, Labels = false;
  QStringList Params = {};  // typed into the parameters dialog
};

void Window(ProblemState& s, double h0, double h1, double v0, double v1) {
  s.HorzMin = h0;
  s.HorzMax = h1;
  s.VertMin = v0;
  s.VertMax = v1;
  FinishWindowRanges(s, true);
}

const Drawing kField{"DirectionField1", {"--field"}};
const Drawing kSamples{"Samples1", {"--samples"}};
const Drawing kDrawY{"DrawY", {"--draw-y"}};
const Drawing kDrawZ{"DrawZ", {"--draw-z"}};

Drawing Draw(std::vector<double> init) {
  QStringList values;
  for (double v : init) values << QString::number(v);
  return {"Draw2Btn", {"--init", values.join(','), "--draw"}, init};
}

Drawing Vert(const QString& x) { return {"Vert1", {"--vert", x}, {}, x}; }

const Drawing kNullclines{"Nullclines1", {"--nullclines"}};

const QString kLynxHare = QStringLiteral(WQUELM_TEST_DATA_DIR "/lynx_hare.csv");

DataTable LynxHare() {
  QFile f(kLynxHare);
  if (!f.open(QIODevice::ReadOnly)) return {};
  ProblemFileError error;
  return ReadDataTable(f.readAll().toStdString(), error).value_or(DataTable{});
}
const Drawing kEquilibria{"Equilibria1", {"--equilibria"}};
const Drawing kBasins{"Basins1", {"--basins"}};
// The picture file is made by the test (see MakePicture); its path goes
// after --picture when the arguments are put together.
const Drawing kOpenPicture{"OpenGraph1", {"--picture"}, {}, {}, "opened.png"};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"logistic field and samples", '1',
       {"--eq1", "X1*(1-X1)", "--window", "-1,5,-1,2", "--title", "Logistic growth"},
       [](ProblemState& s) {
         s.EqnText[1] = "X1*(1-X1)";
         Window(s, -1, 5, -1, 2);
         s.TitleText = "Logistic growth";
       },
       {kField, kSamples}, false, true},
      {"pendulum trajectories", '2',
       {"--eq1", "X2", "--eq2", "-SIN(X1)", "--window", "-7,7,-3,3", "--domain", "0,12",
        "--curve-color", "#008000", "--horz-label", "angle", "--vert-label", "speed"},
       [](ProblemState& s) {
         s.EqnText[1] = "X2";
         s.EqnText[2] = "-SIN(X1)";
         Window(s, -7, 7, -3, 3);
         s.TEnd = 12;
         s.CurveColor = 0x008000;
         s.HorzLabel = "angle";
         s.VertLabel = "speed";
       },
       {Draw({-2, 0}), Draw({0, 1.5}), Draw({-6.2, 2.2})}, false, false, true},
      {"Y, Z and a vertical line in new colours", '1',
       {"--y", "2*SIN(T)", "--z1", "T/2", "--z2", "-1", "--zperiod", "3", "--zcut", "2",
        "--axes-color", "#00C000", "--tick-color", "#C00000", "--font-color", "#804000",
        "--curve-color", "#000000"},
       [](ProblemState& s) {
         s.YText = "2*SIN(T)";
         s.ZText1 = "T/2";
         s.ZText2 = "-1";
         s.ZPeriod = 3;
         s.ZSwitch = 2;
         s.AxesColor = 0x00C000;
         s.TickColor = 0x0000C0;
         s.FontColor = 0x004080;
         s.CurveColor = 0x000000;
       },
       {kDrawY, kDrawZ, Vert("1.5")}},
      {"pursuit", '4', {"--eq1", "1", "--eq2", "0", "--speed-ratio", "2"},
       [](ProblemState& s) {
         s.EqnText[1] = "1";
         s.EqnText[2] = "0";
         s.SpeedRatio = 2;
       },
       {Draw({0, 0, 0, 3})}},
      {"parameters", '1',
       {"--eq1", "A*X1*(1-X1/B)", "--window", "0,10,0,5", "--params", "0.8,4"},
       [](ProblemState& s) {
         s.EqnText[1] = "A*X1*(1-X1/B)";
         Window(s, 0, 10, 0, 5);
       },
       {kSamples, Draw({0.5})}, false, false, false, {"0.8", "4"}},
      {"field on a background", '2',
       {"--eq1", "X2", "--eq2", "-X1-X2/3", "--back-color", "#FFF0C0"},
       [](ProblemState& s) {
         s.EqnText[1] = "X2";
         s.EqnText[2] = "-X1-X2/3";
         s.BackColor = 0xC0F0FF;
       },
       {kField, Draw({3, 0})}, true},
      {"nullclines and rest points", '2',
       {"--eq1", "X2", "--eq2", "-SIN(X1)-X2/3", "--window", "-7,7,-3,3"},
       [](ProblemState& s) {
         s.EqnText[1] = "X2";
         s.EqnText[2] = "-SIN(X1)-X2/3";
         Window(s, -7, 7, -3, 3);
       },
       {Draw({-2, 2}), kNullclines, kEquilibria}},
      {"basins under a run and the rest points", '2',
       {"--eq1", "X2", "--eq2", "X1-X1^3-0.25*X2", "--window", "-2,2,-2,2", "--domain", "0,50",
        "--step", "0.05"},
       [](ProblemState& s) {
         s.EqnText[1] = "X2";
         s.EqnText[2] = "X1-X1^3-0.25*X2";
         Window(s, -2, 2, -2, 2);
         s.TStart = 0;
         s.TEnd = 50;
         s.StepSize = 0.05;
       },
       {Draw({1.8, 1.2}), kEquilibria, kBasins}},
      {"an opened picture under a run", '2', {"--eq1", "X2", "--eq2", "-X1"},
       [](ProblemState& s) {
         s.EqnText[1] = "X2";
         s.EqnText[2] = "-X1";
       },
       {kOpenPicture, Draw({3, 0})}},
      // The data's markers stand on the graph before the runs, in each
      // pairing of the axes: the counts against t, and hare against lynx.
      {"lynx and hare counts beside a run", '2',
       {"--eq1", "A*X1-B*X1*X2", "--eq2", "-C*X2+D*X1*X2", "--window", "0,20,0,90", "--axes",
        "t,x1", "--domain", "0,20", "--data", kLynxHare, "--params", "0.55,0.028,0.84,0.026"},
       [](ProblemState& s) {
         s.EqnText[1] = "A*X1-B*X1*X2";
         s.EqnText[2] = "-C*X2+D*X1*X2";
         s.HorzVar = 0;
         s.VertVar = 1;
         Window(s, 0, 20, 0, 90);
         s.TEnd = 20;
         s.Data = LynxHare();
       },
       {Draw({30, 4})}, false, false, false, {"0.55", "0.028", "0.84", "0.026"}},
      {"lynx against hare in a new data colour", '2',
       {"--eq1", "A*X1-B*X1*X2", "--eq2", "-C*X2+D*X1*X2", "--window", "0,90,0,70", "--axes",
        "x1,x2", "--domain", "0,20", "--data", kLynxHare, "--data-color", "#008000", "--params",
        "0.55,0.028,0.84,0.026"},
       [](ProblemState& s) {
         s.EqnText[1] = "A*X1-B*X1*X2";
         s.EqnText[2] = "-C*X2+D*X1*X2";
         s.HorzVar = 1;
         s.VertVar = 2;
         Window(s, 0, 90, 0, 70);
         s.TEnd = 20;
         s.DataColor = 0x008000;
         s.Data = LynxHare();
       },
       {Draw({30, 4})}, false, false, false, {"0.55", "0.028", "0.84", "0.026"}},
  };
  return cases;
}

// Where the pictures of a failed comparison go for a look.
void KeepForALook(const QImage& window, const QImage& rendered, const QString& name) {
  const QByteArray dir = qgetenv("WQUELM_SCREENSHOT_DIR");
  if (dir.isEmpty()) return;
  QString base = QString::fromUtf8(dir) + "/render_" + name;
  base.replace(' ', '_');
  window.save(base + "_window.png");
  rendered.save(base + "_rendered.png");
}

// How many pixels differ, and the first of them.
QString Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size())
    return QString("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
  int n = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0) first = QPoint(x, y);
  if (n == 0) return {};
  return QString("%1 pixels differ, the first at (%2, %3): %4 and %5")
      .arg(n).arg(first.x()).arg(first.y())
      .arg(QColor(a.pixel(first)).name(), QColor(b.pixel(first)).name());
}

// A coarse grey picture: the blocks' mean darkness, for comparing drawings
// made by different means.
QVector<double> Coarse(const QImage& image, int block) {
  const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
  QVector<double> out;
  for (int by = 0; by + block <= g.height(); by += block)
    for (int bx = 0; bx + block <= g.width(); bx += block) {
      double sum = 0;
      for (int y = by; y < by + block; ++y)
        for (int x = bx; x < bx + block; ++x) sum += 255 - qGray(g.pixel(x, y));
      out.push_back(sum / (block * block));
    }
  return out;
}

// Mean difference of the coarse pictures, in grey levels.
double CoarseDistance(const QImage& a, const QImage& b, int block = 16) {
  const QVector<double> ca = Coarse(a, block), cb = Coarse(b, block);
  if (ca.size() != cb.size() || ca.isEmpty()) return 255;
  double sum = 0;
  for (int i = 0; i < ca.size(); ++i) sum += qAbs(ca[i] - cb[i]);
  return sum / ca.size();
}

// How many <path> elements the SVG's groups stroked in colour hold.
int PathsStroked(const QString& svg, const QString& colour) {
  int n = 0;
  const QStringList groups = svg.split("<g ");
  for (const QString& g : groups) {
    const int tagEnd = g.indexOf('>');
    if (tagEnd < 0 || !g.left(tagEnd).contains("stroke=\"" + colour + "\"")) continue;
    n += g.count("<path");
  }
  return n;
}

// An SVG file read with an XML parser: its elements' names in order and
// the text inside each kind of element; Error says why it is no XML.
struct SvgRead {
  QString Error;
  QStringList Elements;
  QMap<QString, QStringList> Texts;
};

SvgRead ReadSvg(const QString& file) {
  SvgRead r;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    r.Error = "cannot open " + file;
    return r;
  }
  QXmlStreamReader xml(&f);
  QString inside;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      inside = xml.name().toString();
      r.Elements << inside;
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      r.Texts[inside] << xml.text().toString();
    }
  }
  if (xml.hasError())
    r.Error = QString("%1 at line %2, column %3").arg(xml.errorString()).arg(xml.lineNumber()).arg(xml.columnNumber());
  return r;
}

QImage FromSvg(const QString& file, QSize size) {
  QSvgRenderer r(file);
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  r.render(&p);
  return img;
}

// The PDF's page as poppler draws it at 96 dots per inch.
QImage FromPdf(const QString& file, const QString& dir) {
  QProcess p;
  p.start("pdftoppm", {"-png", "-r", "96", "-singlefile", file, dir + "/page"});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QImage(dir + "/page.png").convertToFormat(QImage::Format_RGB32);
}

// The title in a PDF's information dictionary, as Qt writes it: UTF-16
// after a byte order mark, with (, ) and \\ escaped.
QString PdfTitle(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return "<cannot open>";
  const QByteArray pdf = f.readAll();
  const qsizetype at = pdf.indexOf("/Title (");
  if (at < 0) return "<no title>";
  QByteArray raw;
  for (qsizetype i = at + 8; i < pdf.size() && pdf[i] != ')'; ++i)
    raw += pdf[i] == '\\' && i + 1 < pdf.size() ? pdf[++i] : pdf[i];
  if (!raw.startsWith("\xfe\xff")) return "<no byte order mark>";
  QString title;
  for (qsizetype i = 2; i + 1 < raw.size(); i += 2)
    title += QChar(static_cast<char16_t>((static_cast<uchar>(raw[i]) << 8) | static_cast<uchar>(raw[i + 1])));
  return title;
}

// One evaluation of this power takes seconds (an exact product of two
// billion factors): a run of it would go on for ages unless stopped.
const char kSlowPower[] = "(1.0000001+0*T)^2147483647";

// Waits until process pid catches the signal (its handler is in place).
bool WaitUntilCatching(qint64 pid, int signal) {
  QFile status(QString("/proc/%1/status").arg(pid));
  for (int tries = 0; tries < 600; ++tries) {
    if (!status.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromLatin1(status.readAll());
    status.close();
    const qsizetype at = text.indexOf("SigCgt:");
    if (at < 0) return false;
    const quint64 mask = text.mid(at + 7).section('\n', 0, 0).trimmed().toULongLong(nullptr, 16);
    if (mask & (quint64{1} << (signal - 1))) return true;
    QThread::msleep(50);
  }
  return false;
}

QString PdfText(const QString& file) {
  QProcess p;
  p.start("pdftotext", {file, "-"});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TestRender : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString saveAnswer_;

  TQuelmScrn1* W() const { return app_->QuelmScrn1(); }
  QString Path(const QString& name) const { return dir_->filePath(name); }

  static Finished Quelm(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The renderer picks its own platform: the test's display is not its.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(WQUELM_QUELM_PATH, QStringList{"render"} + args);
    Finished f;
    if (!p.waitForFinished(120000)) return f;
    f.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    f.Err = QString::fromUtf8(p.readAllStandardError());
    return f;
  }

  QStringList RenderArgs(const Case& c) const {
    QStringList args{"--mode", QString(c.Mode)};
    args += c.SetupArgs;
    for (const Drawing& d : c.Drawings) {
      args += d.Args;
      if (!d.File.isEmpty()) args += Path(d.File);
    }
    return args;
  }

  // A picture of stripes and a diagonal, not the graph's size, so that
  // stretching it shows.
  void MakePicture(const QString& name) const {
    QImage picture(200, 90, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, y, (x / 10) % 2 ? qRgb(255, 230, 200) : qRgb(200, 230, 255));
    for (int x = 0; x < 90; ++x) picture.setPixel(x, x, qRgb(0, 0, 0));
    QVERIFY(picture.save(Path(name)));
  }

  // The case through the window's own commands; returns the saved picture.
  QImage DriveWindow(const Case& c, bool inside) {
    guitest::Choose(*app_, c.Mode);
    [&] { QVERIFY(QTest::qWaitForWindowExposed(W())); }();
    guitest::Child<QSlider>(W(), "TrackBar1")->setValue(3);
    c.SetUp(app_->State);
    Trigger(W(), "ClearScreen1");
    if (c.Background) {
      RepaintBackground(*W());
      Trigger(W(), "DrawAxes1");
    }
    if (!c.Params.isEmpty())
      WithModal([&] { Trigger(W(), "Parameters1"); },
                [&](QWidget* d) {
                  for (int i = 0; i < c.Params.size(); ++i)
                    guitest::Child<QLineEdit>(d, qPrintable(QString("Edit%1").arg(i + 1)))
                        ->setText(c.Params[i]);
                  Press(d, "OKBtn");
                });
    if (c.Title) WithModal([&] { Trigger(W(), "GraphTitle"); }, [](QWidget* d) { Press(d, "OKBtn"); });
    if (c.Labels) WithModal([&] { Trigger(W(), "LabelAxes1"); }, [](QWidget* d) { Press(d, "OKBtn"); });
    for (const Drawing& d : c.Drawings) {
      if (!d.File.isEmpty()) {
        MakePicture(d.File);
        app_->F.Answers.OpenPictureName = [this, d](QWidget*) { return Path(d.File); };
        Trigger(W(), d.Action.toLatin1().constData());
      } else if (d.Action == "Draw2Btn") {
        for (std::size_t k = 0; k < d.Init.size(); ++k) app_->State.InitX[k + 1] = d.Init[k];
        guitest::Child<QPushButton>(W(), "Draw2Btn")->click();
      } else if (!d.Typed.isEmpty()) {
        WithModal([&] { Trigger(W(), d.Action.toLatin1().constData()); },
                  [&](QWidget* dlg) {
                    guitest::Child<QLineEdit>(dlg, "Edit1")->setText(d.Typed);
                    Press(dlg, "OKBtn");
                  });
      } else {
        Trigger(W(), d.Action.toLatin1().constData());
      }
    }
    saveAnswer_ = Path(inside ? "window_inside.png" : "window.png");
    Trigger(W(), inside ? "SaveInsideRectangle" : "IncludeAxisLabels1");
    return QImage(saveAnswer_).convertToFormat(QImage::Format_RGB32);
  }

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    app_->F.Answers.SavePictureName = [this](QWidget*) { return saveAnswer_; };
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    app_->Main()->show();
  }

  void cleanup() {
    app_.reset();
    dir_.reset();
  }

  void pngIsTheWindowsPicture_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("inside");
    for (int i = 0; i < static_cast<int>(Cases().size()); ++i) {
      QTest::newRow(Cases()[i].Name) << i << false;
      QTest::newRow((std::string(Cases()[i].Name) + ", inside").c_str()) << i << true;
    }
  }

  void pngIsTheWindowsPicture() {
    QFETCH(int, index);
    QFETCH(bool, inside);
    const Case& c = Cases()[index];
    const QImage window = DriveWindow(c, inside);
    QVERIFY(!window.isNull());
    QStringList args = RenderArgs(c) << "--out" << Path("rendered.png");
    if (inside) args << "--inside";
    const Finished f = Quelm(args);
    // A catch the window shows in its status bar is told on standard error.
    const QString status = guitest::Child<QStatusBar>(W(), "StatusBar1")->currentMessage();
    QCOMPARE(f.Err, status.startsWith("Caught") ? "quelm render: " + status + "\n" : QString());
    QCOMPARE(f.Status, 0);
    const QImage rendered = QImage(Path("rendered.png")).convertToFormat(QImage::Format_RGB32);
    const QString difference = Difference(window, rendered);
    if (!difference.isEmpty()) KeepForALook(window, rendered, QTest::currentDataTag());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // quelm basins is the render's --basins in mode 2, with its block size:
  // the two attractors of the Duffing oscillator in their tints, mirrored.
  void basinsCommandDrawsTheBasins() {
    const QStringList problem{"--eq1", "X2", "--eq2", "X1-X1^3-0.25*X2", "--window",
                              "-2,2,-2,2", "--domain", "0,50", "--step", "0.05", "--inside"};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    p.setProcessEnvironment(env);
    p.start(WQUELM_QUELM_PATH,
            QStringList{"basins"} + problem + QStringList{"--block", "8", "--out", Path("basins.png")});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    const Finished f = Quelm(QStringList{"--mode", "2", "--basins"} + problem +
                             QStringList{"--block", "8", "--out", Path("render.png")});
    QCOMPARE(f.Status, 0);
    const QImage basins = QImage(Path("basins.png")).convertToFormat(QImage::Format_RGB32);
    const QImage render = QImage(Path("render.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!basins.isNull());
    QCOMPARE(Difference(basins, render), QString());
    // Starts right of the saddle's stable manifold end at (1, 0), their
    // mirror images at (-1, 0): two tints, each on a fifth of the picture
    // or more.
    const auto at = [&](double h, double v) {
      return basins.pixel(qRound((h + 2) / 4 * basins.width()), qRound((2 - v) / 4 * basins.height()));
    };
    const QRgb right = at(1.2, -0.6), left = at(-1.2, 0.6);
    QVERIFY(right != left);
    for (const QRgb tint : {right, left}) {
      QVERIFY(tint != qRgb(255, 255, 255));
      QVERIFY(qRed(tint) > 150 && qGreen(tint) > 150 && qBlue(tint) > 150);  // pale
      QVERIFY(guitest::CountColour(basins, FromQColor(QColor(tint))) >
              basins.width() * basins.height() / 5);
    }
    KeepForALook(basins, render, "basins_command");
  }

  // --size lays the picture out for a window of that size: the graph image
  // is round(0.6 W) - 2 by round(0.65 H) - 2 (square in a pursuit), and the
  // full graph adds the margins with the numbers, down to the window's foot.
  void sizeLaysThePictureOut() {
    const auto size = [this](const QStringList& args) {
      const Finished f = Quelm(QStringList(args) << "--out" << Path("s.png"));
      return f.Status == 0 ? QImage(Path("s.png")).size() : QSize();
    };
    QCOMPARE(size({"--mode", "1", "--size", "1200x800", "--inside"}), QSize(718, 518));
    QCOMPARE(size({"--mode", "4", "--size", "1200x800", "--inside"}), QSize(518, 518));
    QCOMPARE(size({"--mode", "2", "--inside"}), QSize(1035, 616));
    const QSize full = size({"--mode", "1", "--size", "1200x800"});
    QVERIFY2(full.width() > 718 + 2 * 144 && full.width() < 1200 && full.height() > 700 &&
                 full.height() < 800,
             qPrintable(QString("%1x%2").arg(full.width()).arg(full.height())));
  }

  // A drawing that stops early still leaves its picture; a file that cannot
  // be written leaves nothing, whatever the format.
  void stopsAndFailures_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");  // relative to the test's directory
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("written");
    const QStringList formats{"png", "svg", "pdf"};
    for (const QString& f : formats) {
      QTest::newRow(qPrintable("run out of range, " + f))
          << QStringList{"--mode", "1", "--eq1", "1000", "--draw"} << "out." + f
          << "quelm render: values out of range; decrease the step size or the domain\n" << true;
      QTest::newRow(qPrintable("under a plain file, " + f))
          << QStringList{"--mode", "1", "--field"} << "plain.txt/out." + f
          << "quelm render: cannot write '" << false;
    }
    QTest::newRow("field with the axes turned")
        << QStringList{"--mode", "2", "--axes", "x2,x1", "--field", "--draw"} << "out.png"
        << "quelm render: the direction field needs x1 across and x2 up (--axes x1,x2)\n" << true;
    QTest::newRow("rest points with the axes turned")
        << QStringList{"--mode", "2", "--axes", "x2,x1", "--equilibria", "--draw"} << "out.svg"
        << "quelm render: rest points need x1 across and x2 up (--axes x1,x2)\n" << true;
    QTest::newRow("a picture that is no picture file")
        << QStringList{"--mode", "2", "--picture", "plain.txt", "--draw"} << "out.png"
        << "quelm render: cannot open 'plain.txt': Sorry, only Bitmaps, JPEGs or PNGs can be "
           "opened\n" << true;
    QTest::newRow("Y(t) against x1")
        << QStringList{"--mode", "2", "--draw-y", "--axes", "x1,x2"} << "out.svg"
        << "quelm render: Y(t) needs t across (--axes t,x1)\n" << true;
    QTest::newRow("equation without a value, then more drawings")
        << QStringList{"--mode", "2", "--eq2", "LN(X1)", "--draw", "--draw-z", "--draw"}
        << "out.pdf"
        << "quelm render: X2' = 'LN(X1)' could not be evaluated; check the equations\n" << true;
    // x1 stays 0 until t = 1, then no tolerance so fine can be met: the
    // rows so far are drawn, the solver's reason told after its method.
    QTest::newRow("adaptive solver that gave up")
        << QStringList{"--mode", "1", "--eq1", "U(T-1)", "--domain", "0,2", "--method", "bdf",
                       "--rtol", "1e-300", "--atol", "1e-300", "--draw"}
        << "out.png" << "quelm render: BDF (stiff): " << true;
    QTest::newRow("a directory under the name")
        << QStringList{"--mode", "1"} << "taken.png" << "quelm render: cannot write '" << false;
    // Sampling that would grow without end stops as a run stops at the store's end.
    QTest::newRow("Y(t) over more steps than a run takes")
        << QStringList{"--mode", "1", "--step", "1e-9", "--draw-y"} << "out.png"
        << "quelm render: Y(t): too many steps: stopped after 9999 steps; increase the step "
           "size or decrease the domain\n" << true;
    QTest::newRow("Z(t) with a period far below a pixel")
        << QStringList{"--mode", "1", "--zperiod", "1e-300", "--zcut", "0", "--draw-z"}
        << "out.svg" << "quelm render: Z(t): too many points: stopped after 100000 points; "
                        "increase the period or decrease the domain\n" << true;
    QTest::newRow("time limit")
        << QStringList{"--mode", "1", "--eq1", kSlowPower, "--draw", "--max-seconds", "0.3"}
        << "out.pdf" << "quelm render: stopped at the time limit of 0.3 s (--max-seconds); "
                        "the picture holds what was drawn so far\n" << true;
  }

  void stopsAndFailures() {
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(QString, message);
    QFETCH(bool, written);
    QFile plain(Path("plain.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(dir_->path()).mkdir("taken.png"));
    const QStringList before = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const Finished f = Quelm(args << "--out" << Path(out));
    QCOMPARE(f.Status, 1);
    QVERIFY2(f.Err.startsWith(message), qPrintable(f.Err));
    QCOMPARE(f.Err.count('\n'), 1);
    const QStringList after = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    if (written) {
      QCOMPARE(after.size(), before.size() + 1);
      QVERIFY(QFileInfo(Path(out)).size() > 1000);
      if (out.endsWith(".svg")) QCOMPARE(ReadSvg(Path(out)).Error, QString());
    } else {
      QCOMPARE(after, before);  // no file, no temporary one
    }
  }

  // A picture that does not fit on the disk leaves the old file byte for
  // byte and no temporary file: status 1 and one line.
  void fullDiskKeepsTheOldPicture_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"graph.png", "graph.svg", "graph.pdf"}) QTest::newRow(name) << name;
  }

  void fullDiskKeepsTheOldPicture() {
    QFETCH(QString, name);
    FullDisk disk;
    if (!disk.Missing().empty()) QSKIP(disk.Missing().c_str());
    const std::string path = disk.Path(name.toStdString());
    const std::string old = "an older picture";
    QVERIFY(PutFile(path, old));
    QVERIFY(disk.Fill());
    const QString out = QString::fromStdString(path);
    // Small pictures: written whole at the end, their failure once came only
    // at the flush, and went unnoticed.
    const Finished f = Quelm({"--mode", "1", "--out", out});
    QCOMPARE(f.Status, 1);
    QCOMPARE(f.Err, "quelm render: cannot write '" + out + "': " +
                        QString::fromLocal8Bit(std::strerror(ENOSPC)) + "\n");
    QCOMPARE(FileBytes(path), old);
    QCOMPARE(disk.Names(), name.toStdString());
  }

  // An output that exists and is no regular file (a pipe, a link to one, a
  // device) is refused and stays what it was: status 1, one line, nothing
  // written beside it. The device is a null device of our own, so that a
  // fault cannot replace the system's.
  void specialOutputsStayAsTheyWere() {
    const QByteArray pipe = QFile::encodeName(Path("pipe.png"));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    QVERIFY(QFile::link(Path("pipe.png"), Path("link.svg")));
    QStringList names{"link.svg", "pipe.png"};
    const QByteArray device = QFile::encodeName(Path("device.pdf"));
    if (::mknod(device.constData(), S_IFCHR | 0600, ::makedev(1, 3)) == 0) names.prepend("device.pdf");
    for (const QString& name : names) {
      const Finished f = Quelm({"--mode", "1", "--out", Path(name)});
      QCOMPARE(f.Status, 1);
      QCOMPARE(f.Err, "quelm render: cannot write '" + Path(name) + "': not a regular file\n");
    }
    struct stat st {};
    QCOMPARE(::lstat(pipe.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(QFileInfo(Path("link.svg")).symLinkTarget(), Path("pipe.png"));
    if (names.contains("device.pdf")) {
      QCOMPARE(::lstat(device.constData(), &st), 0);
      QVERIFY(S_ISCHR(st.st_mode));
    }
    QCOMPARE(NamesIn(dir_->path().toStdString()), names.join(' ').toStdString());
  }

  // A pursuit that catches its quarry is told as quelm solve tells it, and
  // is no failure.
  void caughtPursuitIsTold() {
    const QStringList problem{"--mode", "4", "--eq1", "-3*SIN(T)", "--eq2", "3*COS(T)",
                              "--init", "3,0,-4.5,-4.5", "--domain", "0,16"};
    QProcess solve;
    solve.start(WQUELM_QUELM_PATH, QStringList{"solve", "--speed-ratio", "1.2"} + problem);
    QVERIFY(solve.waitForFinished(60000));
    QCOMPARE(solve.exitCode(), 0);
    const QString told = QString::fromUtf8(solve.readAllStandardError());
    QVERIFY2(told.startsWith("quelm solve: Caught at t = "), qPrintable(told));

    const Finished caught =
        Quelm(QStringList{"--speed-ratio", "1.2"} + problem + QStringList{"--draw", "--out", Path("c.png")});
    QCOMPARE(caught.Status, 0);
    QCOMPARE(caught.Err, QString(told).replace("quelm solve:", "quelm render:"));

    // Slower than its quarry, the pursuer never catches it: nothing to tell.
    const Finished chased =
        Quelm(QStringList{"--speed-ratio", "0.8"} + problem + QStringList{"--draw", "--out", Path("d.png")});
    QCOMPARE(chased.Status, 0);
    QCOMPARE(chased.Err, QString());
  }

  // A drawing that would go on for ages, ended by SIGTERM or SIGINT: the
  // picture so far, one line, status 1, and no temporary file beside it.
  void stoppedBySignalKeepsThePictureSoFar_data() {
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("message");
    const QString kept = "; the picture holds what was drawn so far\n";
    QTest::newRow("png, SIGTERM") << "z.png" << SIGTERM << "terminated by SIGTERM" + kept;
    QTest::newRow("png, SIGINT") << "z.png" << SIGINT << "interrupted by SIGINT" + kept;
    QTest::newRow("svg, SIGINT") << "z.svg" << SIGINT << "interrupted by SIGINT" + kept;
    QTest::newRow("pdf, SIGTERM") << "z.pdf" << SIGTERM << "terminated by SIGTERM" + kept;
  }

  void stoppedBySignalKeepsThePictureSoFar() {
    QFETCH(QString, out);
    QFETCH(int, signal);
    QFETCH(QString, message);
    const QStringList before{"--mode", "1", "--eq1", kSlowPower, "--inside"};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    // The time limit only keeps a failing test from hanging.
    p.start(WQUELM_QUELM_PATH, QStringList{"render"} + before +
                                   QStringList{"--draw", "--max-seconds", "100", "--out", Path(out)});
    QVERIFY(p.waitForStarted());
    QVERIFY(WaitUntilCatching(p.processId(), signal));
    QCOMPARE(::kill(static_cast<pid_t>(p.processId()), signal), 0);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), "quelm render: " + message);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{out});
    if (!out.endsWith(".png")) return;
    // The graph as it was before the run, whenever the signal came: nothing
    // of the run it cut short.
    QCOMPARE(Quelm(QStringList(before) << "--out" << Path("before.png")).Status, 0);
    const QImage kept = QImage(Path(out)).convertToFormat(QImage::Format_RGB32);
    const QString difference =
        Difference(QImage(Path("before.png")).convertToFormat(QImage::Format_RGB32), kept);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // An unusable platform (xcb without a display) is one line and status 1,
  // not an abort, and nothing is written.
  void unusablePlatformIsOneLine() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(WQUELM_QUELM_PATH, {"render", "--mode", "1", "--out", Path("x.png")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 1);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(err.startsWith("quelm render: cannot use the Qt platform 'xcb'"), qPrintable(err));
    QCOMPARE(err.count('\n'), 1);
    QVERIFY(err.endsWith("(leave QT_QPA_PLATFORM unset to draw off screen)\n"));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  }

  // Texts from the user stay text in a picture: markup and ampersands are
  // escaped, control characters (which XML cannot hold in any form) are
  // dropped, in the document's title and in every text drawn; the PDF's
  // title has none either. From options and from a problem file alike.
  void userTextsStayText_data() {
    QTest::addColumn<QString>("text");   // as the user gave it
    QTest::addColumn<QString>("shown");  // as the SVG holds it
    QTest::newRow("markup") << "</title><script>alert(1)</script><title>"
                            << "</title><script>alert(1)</script><title>";
    QTest::newRow("ampersand and quotes") << "Growth & \"decay\"" << "Growth & \"decay\"";
    QTest::newRow("control characters") << QString("a\x01" "b\x1b[1m c\x1f") << "ab[1m c";
  }

  void userTextsStayText() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The problem file writes the text as its own files write it.
    QByteArray quoted = "\"";
    for (const char c : text.toUtf8()) {
      if (c == '"' || c == '\\') quoted += QByteArray("\\") + c;
      else if (static_cast<unsigned char>(c) < 0x20) quoted += QString("\\x%1").arg(int(c), 2, 16, QChar('0')).toLatin1();
      else quoted += c;
    }
    quoted += '"';
    QFile problem(Path("p.wqp"));
    QVERIFY(problem.open(QIODevice::WriteOnly));
    problem.write("wquelm-problem 1\nmode = 1\ntitle = " + quoted + "\n");
    problem.close();
    const QList<QStringList> ways{
        {"--mode", "1", "--title", text, "--horz-label", text, "--vert-label", text},
        {"--problem", Path("p.wqp")}};
    for (const QStringList& way : ways) {
      for (const char* name : {"t.svg", "t.pdf"}) {
        const Finished f = Quelm(QStringList(way) << "--out" << Path(name));
        QCOMPARE(f.Err, QString());
        QCOMPARE(f.Status, 0);
      }
      const SvgRead svg = ReadSvg(Path("t.svg"));
      QCOMPARE(svg.Error, QString());
      QVERIFY(!svg.Elements.contains("script"));
      QCOMPARE(svg.Texts.value("title"), QStringList{shown});
      QVERIFY2(svg.Texts.value("text").contains(shown), qPrintable(svg.Texts.value("text").join('|')));
      QCOMPARE(PdfTitle(Path("t.pdf")), shown);
    }
  }

  void problemFileIsTheWindowsPicture_data() {
    QTest::addColumn<char>("mode");
    QTest::newRow("one equation") << '1';
    QTest::newRow("two equations") << '2';
  }

  // A problem whose parameters b and d were set in their dialog and whose
  // background was chosen, saved after Draw: quelm render --problem --draw
  // gives the window's picture, with the same parameter strip and background.
  void problemFileIsTheWindowsPicture() {
    QFETCH(char, mode);
    guitest::Choose(*app_, mode);
    QVERIFY(QTest::qWaitForWindowExposed(W()));
    guitest::Child<QSlider>(W(), "TrackBar1")->setValue(3);
    ProblemState& s = app_->State;
    s.EqnText[1] = mode == '1' ? "B*COS(T) + D*X1" : "X2";
    s.EqnText[2] = "-B*X1 + D*X2";
    s.InitX = {0, mode == '1' ? -1.0 : 3.0, 0, 0, 0, 0};
    WithModal([&] { Trigger(W(), "Parameters1"); },
              [](QWidget* d) {
                guitest::Child<QLineEdit>(d, "Edit2")->setText("2");
                guitest::Child<QLineEdit>(d, "Edit4")->setText("-0.25");
                Press(d, "OKBtn");
              });
    s.BackColor = 0xC0F0FF;
    RepaintBackground(*W());
    Trigger(W(), "DrawAxes1");
    guitest::Child<QPushButton>(W(), "Draw2Btn")->click();
    saveAnswer_ = Path("window.png");
    Trigger(W(), "IncludeAxisLabels1");
    const QImage window = QImage(saveAnswer_).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!window.isNull());
    QFile file(Path("p.wqp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(ProblemFileText(s)));
    file.close();

    const Finished f = Quelm({"--problem", Path("p.wqp"), "--draw", "--out", Path("rendered.png")});
    QCOMPARE(f.Err, QString());
    QCOMPARE(f.Status, 0);
    const QImage rendered = QImage(Path("rendered.png")).convertToFormat(QImage::Format_RGB32);
    const QString difference = Difference(window, rendered);
    if (!difference.isEmpty()) KeepForALook(window, rendered, QTest::currentDataTag());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
  }

  // Three trajectories of the pendulum: three curve paths, the title as
  // text, and a drawing that looks like the PNG's.
  void vectorFilesFollowThePng_data() {
    QTest::addColumn<bool>("inside");
    QTest::newRow("full") << false;
    QTest::newRow("inside") << true;
  }

  void vectorFilesFollowThePng() {
    QFETCH(bool, inside);
    QStringList args{"--mode", "2", "--eq1", "X2", "--eq2", "-SIN(X1)", "--window", "-7,7,-3,3",
                     "--domain", "0,12", "--curve-color", "#008000", "--title", "Pendulum",
                     "--field"};
    for (const char* init : {"-2,0", "0,1.5", "-6.2,2.2"}) args << "--init" << init << "--draw";
    if (inside) args << "--inside";
    for (const char* name : {"p.png", "p.svg", "p.pdf"}) {
      const Finished f = Quelm(QStringList(args) << "--out" << Path(name));
      QCOMPARE(f.Err, QString());
      QCOMPARE(f.Status, 0);
    }
    const QImage png = QImage(Path("p.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!png.isNull());
    QCOMPARE(ReadSvg(Path("p.svg")).Error, QString());
    QFile svgFile(Path("p.svg"));
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    // The field's marks are curve-coloured too, but one pixel wide.
    int curves = 0;
    for (const QString& g : svg.split("<g ")) {
      const int tagEnd = g.indexOf('>');
      if (tagEnd >= 0 && g.left(tagEnd).contains("stroke=\"#008000\"") &&
          g.left(tagEnd).contains("stroke-width=\"2\""))
        curves += g.count("<path");
    }
    QCOMPARE(curves, 3);
    QVERIFY(PathsStroked(svg, "#008000") > 841);  // and every mark of the field
    QCOMPARE(svg.contains(">Pendulum</text>"), !inside);
    QCOMPARE(PdfText(Path("p.pdf")).contains("Pendulum"), !inside);

    const QImage white = [&] {
      QImage w(png.size(), QImage::Format_RGB32);
      w.fill(Qt::white);
      return w;
    }();
    const double blank = CoarseDistance(png, white);
    const double fromSvg = CoarseDistance(png, FromSvg(Path("p.svg"), png.size()));
    const QImage page = FromPdf(Path("p.pdf"), dir_->path());
    QVERIFY(!page.isNull());
    QVERIFY2(qAbs(page.width() - png.width()) <= 1 && qAbs(page.height() - png.height()) <= 1,
             qPrintable(QString("%1x%2").arg(page.width()).arg(page.height())));
    const double fromPdf = CoarseDistance(png, page.copy(QRect(QPoint(0, 0), png.size())));
    const QString figures = QString("blank %1, svg %2, pdf %3").arg(blank).arg(fromSvg).arg(fromPdf);
    // Poppler smooths the thin lines, so the PDF's page lies a little further.
    QVERIFY2(fromSvg < blank / 5 && fromPdf < blank / 3, qPrintable(figures));
  }
};

QTEST_MAIN(TestRender)
#include "tst_render.moc"
