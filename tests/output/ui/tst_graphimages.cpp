// The graph's image commands in the real graph window: saving by extension
// (whole or inside the rectangle), opening and stretching a picture,
// hostile picture files, the clipboard, and printing to a PDF file. The
// file and print dialogs are answered through the app's DialogAnswers.
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

#include "app/ui/forms.h"
#include "app/ui/quelmapp.h"
#include "app/ui/quelmscrn1.h"
#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "graph/scene.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"
#include "output/imagefiles.h"
#include "output/ui/imagecommands.h"
#include "support/guitest.h"

namespace {

// Texts of the refusal boxes for unsupported extensions. The tests compare whole texts, the line
// break included.
const char* const kSaveRefusal = "Sorry, can only save to Bitmaps\nJPEGs or PNGs";
const char* const kOpenRefusal = "Sorry, only Bitmaps, JPEGs\nor PNGs can be opened";

// A message box that came up while a command ran, answered at once.
struct Box {
  // Name is the box's objectName, which tells the error box apart from the plain refusals, and
  // Details holds its informative text.
  QString Name, Title, Text, Details;
};

// Runs act and answers every modal box that comes up meanwhile.
QList<Box> Answering(const std::function<void()>& act) {
  QList<Box> boxes;
  // The timer ticks every 5 ms while act runs the command's own nested event loops. Each tick
  // records the active modal QMessageBox and closes it with Ok, so a command that raises several
  // boxes gets each answered in turn. A box that is not visible yet is left for a later tick, so
  // each box is recorded once.
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    boxes.push_back({box->objectName(), box->windowTitle(), box->text(), box->informativeText()});
    box->done(QMessageBox::Ok);
  });
  poll.start();
  act();
  return boxes;
}

// Bitwise CRC-32, computed without a table, over a chunk's type and body, as the PNG format
// requires for every chunk.
quint32 Crc32(const QByteArray& data) {
  quint32 c = 0xFFFFFFFFu;
  for (char ch : data) {
    c ^= static_cast<quint8>(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// PNG stores lengths, sizes and CRCs as 4-byte big-endian numbers, most significant byte first.
QByteArray BigEndian(quint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
  return b;
}

// Lays out one chunk: the body's length, then type and body, then the CRC of type and body
// together. The length is left out of the CRC.
QByteArray Chunk(const char* type, const QByteArray& body) {
  const QByteArray typed = QByteArray(type) + body;
  return BigEndian(static_cast<quint32>(body.size())) + typed + BigEndian(Crc32(typed));
}

// A few dozen bytes whose header declares width x height pixels.
QByteArray PngDeclaring(quint32 width, quint32 height) {
  QByteArray ihdr = BigEndian(width) + BigEndian(height);
  ihdr += QByteArray("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
  // Signature, header chunk, a tiny data chunk and the closing chunk, in the order PNG requires.
  // The data stays the same few bytes whatever size the header declares.
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) +
         Chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + Chunk("IEND", {});
}

// Encodes in memory, so hostile rows can be built from a real PNG without touching the temporary
// folder.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Red left half, blue right half. The blue part starts at width / 2, so with an odd width it is
// one column wider.
QImage TwoColours(int width, int height) {
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(Qt::red);
  QPainter(&img).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
  return img;
}

// The bounding box of the pixels darker than almost white.
QRect InkBox(const QImage& img) {
  // QRect's |= turns an empty rect into the first dark pixel and then grows it to the union, so
  // the result stays empty for an image with no ink.
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 240) box |= QRect(x, y, 1, 1);
  return box;
}

}  // namespace

class TestGraphImages : public QObject {
  Q_OBJECT

  std::unique_ptr<QuelmApp> app_;
  // A fresh folder for each test, so Files() sees only what the command under test wrote.
  std::unique_ptr<QTemporaryDir> dir_;
  // What the file dialogs return. The tests clear the save answer to end a save with no file
  // chosen.
  QString saveAnswer_, openAnswer_;
  // What the print dialog returns; false ends the print without output.
  bool printAnswer_ = true;
  // The four controls as the dialogs saw them: Draw2Btn, Panel8, DrawBtn, StatusBar1.
  QList<bool> controlsWhenAsked_;

  TQuelmScrn1* W() const { return app_->QuelmScrn1(); }
  const QImage& Graph() const { return W()->Graph().Image1->Picture(); }
  QString Path(const QString& name) const { return dir_->filePath(name); }

  // The four controls the graph window hides while it is asked for a full save or a print, listed
  // in the same order as the expected lists.
  QList<bool> Controls() const {
    return {guitest::Child<QPushButton>(W(), "Draw2Btn")->isVisible(),
            guitest::Child<QWidget>(W(), "Panel8")->isVisible(),
            guitest::Child<QPushButton>(W(), "DrawBtn")->isVisible(),
            guitest::Child<QStatusBar>(W(), "StatusBar1")->isVisible()};
  }
  // After any command the controls are shown again, except DrawBtn, which stays hidden.
  void ExpectControlsBack() { QCOMPARE(Controls(), (QList<bool>{true, true, false, true})); }

  // Folders are listed too, so a save that created a folder, or wrote into one, would show here.
  QStringList Files() const { return QDir(dir_->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

  // Something on the graph that clearing removes.
  void Scribble() {
    ImageCanvas& c = W()->Graph().Image1->Canvas();
    // Bright green, 5 wide, from (40, 40) to (300, 200). The save test looks for this green at
    // (170, 120), a point on the line: 40 + 130 x 160 / 260 = 120.
    c.SetPenColor(0x00FF00);
    c.SetPenWidth(5);
    c.MoveTo(40, 40);
    c.LineTo(300, 200);
  }

 private slots:
  void init() {
    app_ = std::make_unique<QuelmApp>();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    controlsWhenAsked_.clear();
    // Every dialog is replaced by a lambda that reads the fields above, so a test sets its answer
    // before triggering a command. The save and print answers also record which controls were
    // visible at the moment of asking.
    DialogAnswers& ask = app_->F.Answers;
    ask.SavePictureName = [this](QWidget*) {
      controlsWhenAsked_ = Controls();
      return saveAnswer_;
    };
    ask.OpenPictureName = [this](QWidget*) { return openAnswer_; };
    ask.Print = [this](QWidget*, QPrinter&) {
      controlsWhenAsked_ = Controls();
      return printAnswer_;
    };
    ask.PrinterSetup = [](QWidget*, QPrinter&) {};
    printAnswer_ = true;
    // The graph window must be shown and exposed before the scribble is drawn and the pictures are
    // compared.
    app_->Main()->show();
    guitest::Choose(*app_, '2');
    QVERIFY(QTest::qWaitForWindowExposed(W()));
    Scribble();
  }

  void cleanup() {
    // The app is released before the temporary folder is removed.
    app_.reset();
    dir_.reset();
  }

  // written is the file name expected on disk and format the type QImageReader should find in the
  // content. A name without an extension gets .bmp on a full save but is refused on an inside
  // save. Mixed-case extensions and other types are refused by both.
  void save_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");  // "" when refused
    QTest::addColumn<QByteArray>("format");
    const QString full = "IncludeAxisLabels1", inside = "SaveInsideRectangle";
    QTest::newRow("full, no extension") << full << "plot" << "plot.bmp" << QByteArray("bmp");
    QTest::newRow("inside, no extension") << inside << "plot" << "" << QByteArray();
    QTest::newRow("full .PNG") << full << "plot.PNG" << "plot.PNG" << QByteArray("png");
    QTest::newRow("inside .PNG") << inside << "plot.PNG" << "plot.PNG" << QByteArray("png");
    QTest::newRow("full .BMP") << full << "plot.BMP" << "plot.BMP" << QByteArray("bmp");
    QTest::newRow("inside .BMP") << inside << "plot.BMP" << "plot.BMP" << QByteArray("bmp");
    QTest::newRow("full .Png") << full << "plot.Png" << "" << QByteArray();
    QTest::newRow("inside .Png") << inside << "plot.Png" << "" << QByteArray();
    QTest::newRow("full .jpg") << full << "plot.jpg" << "plot.jpg" << QByteArray("jpeg");
    QTest::newRow("inside .JPEG") << inside << "plot.JPEG" << "plot.JPEG" << QByteArray("jpeg");
    QTest::newRow("full .gif") << full << "plot.gif" << "" << QByteArray();
  }

  void save() {
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    saveAnswer_ = Path(name);
    // action is the object name of the menu item. Answering closes any refusal box, so the trigger
    // returns.
    const QList<Box> boxes = Answering([&] { guitest::Trigger(W(), action.toLatin1()); });
    if (written.isEmpty()) {
      QCOMPARE(boxes.size(), 1);
      QCOMPARE(boxes[0].Text, QString(kSaveRefusal));
      QVERIFY(Files().isEmpty());
    } else {
      QVERIFY(boxes.isEmpty());
      // Exactly one file must appear, so a refused or renamed save cannot pass because of a stray
      // file.
      QCOMPARE(Files(), QStringList{written});
      QImageReader reader(Path(written));
      QCOMPARE(reader.format(), format);
      const QImage saved = reader.read();
      const bool whole = action == "IncludeAxisLabels1";
      // IncludeAxisLabels1 writes the FullBitmap snapshot and SaveInsideRectangle the GraphBitmap
      // one. The file must match the size of the snapshot that was written.
      const QImage& source =
          whole ? W()->Graph().FullBitmap->Image() : W()->Graph().GraphBitmap.Image();
      QCOMPARE(saved.size(), source.size());
      // Lossless types keep every pixel; JPEG at quality 100 nearly so.
      if (format != "jpeg") QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), source);
      // Fresh snapshots: the scribble drawn after the last one is in the file.
      const QPoint at = (whole ? W()->Graph().Image1->pos() : QPoint()) + QPoint(170, 120);
      const QColor ink(saved.pixel(at));
      QVERIFY2(ink.green() > 200 && ink.red() < 60 && ink.blue() < 60, qPrintable(ink.name()));
    }
    // The full graph is captured without the four controls; the inside
    // save leaves them alone.
    if (action == "IncludeAxisLabels1")
      QCOMPARE(controlsWhenAsked_, (QList<bool>{false, false, false, false}));
    ExpectControlsBack();
  }

  // Saving plot.jpg must leave plot.bmp alone, byte for byte, even though both share the name
  // plot.
  void jpegLeavesBitmapOfSameNameUntouched() {
    QFile bmp(Path("plot.bmp"));
    QVERIFY(bmp.open(QIODevice::WriteOnly));
    bmp.write("not touched");
    bmp.close();
    saveAnswer_ = Path("plot.jpg");
    QVERIFY(Answering([&] { guitest::Trigger(W(), "IncludeAxisLabels1"); }).isEmpty());
    QCOMPARE(Files(), (QStringList{"plot.bmp", "plot.jpg"}));
    QVERIFY(bmp.open(QIODevice::ReadOnly));
    QCOMPARE(bmp.readAll(), QByteArray("not touched"));
  }

  // An empty dialog answer ends both saves with no box and no file.
  void cancelledSaveBringsControlsBack() {
    saveAnswer_.clear();
    for (const char* action : {"IncludeAxisLabels1", "SaveInsideRectangle"}) {
      QVERIFY(Answering([&] { guitest::Trigger(W(), action); }).isEmpty());
      ExpectControlsBack();
    }
    QVERIFY(Files().isEmpty());
  }

  // With the picture discarded, both saves show the same box and write no file.
  void noPictureSaysNoImage() {
    W()->Graph().Image1->DiscardPicture();
    saveAnswer_ = Path("plot.png");
    for (const char* action : {"IncludeAxisLabels1", "SaveInsideRectangle"}) {
      const QList<Box> boxes = Answering([&] { guitest::Trigger(W(), action); });
      QCOMPARE(boxes.size(), 1);
      QCOMPARE(boxes[0].Title, QString("No image"));
      QCOMPARE(boxes[0].Text, QString("Please open an image, before save"));
      ExpectControlsBack();
    }
    QVERIFY(Files().isEmpty());
  }

  void unwritableTarget_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder") << "folder.png";
    QTest::newRow("in a missing folder") << "missing/plot.png";
  }

  void unwritableTarget() {
    QFETCH(QString, name);
    // folder.png is created in both rows, so one row tries to overwrite a folder and the other
    // writes through a path that does not exist. In each case the error box names the path and
    // carries details, and the folder and the graph stay untouched.
    QVERIFY(QDir(dir_->path()).mkdir("folder.png"));
    const QStringList before = Files();
    const QImage graph = Graph();
    saveAnswer_ = Path(name);
    const QList<Box> boxes = Answering([&] { guitest::Trigger(W(), "IncludeAxisLabels1"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("ErrorBox"));
    QVERIFY2(boxes[0].Text.contains(name), qPrintable(boxes[0].Text));
    QVERIFY(!boxes[0].Details.isEmpty());
    QCOMPARE(Files(), before);
    QVERIFY(QDir(Path("folder.png")).isEmpty());
    QCOMPARE(Graph(), graph);
    ExpectControlsBack();
  }

  void openStretchesOverWholeGraph() {
    QVERIFY(TwoColours(100, 50).save(Path("pic.png")));
    // The file's bytes are read first, so the test can check that opening leaves the file
    // unchanged.
    const QByteArray bytes = [&] {
      QFile f(Path("pic.png"));
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    const QSize size = Graph().size();
    // GraphDrawn is set beforehand so the test can see that the open clears it.
    app_->State.GraphDrawn = true;
    openAnswer_ = Path("pic.png");
    // The 100 x 50 picture is stretched to the graph's own size; the graph is not resized to fit
    // the picture.
    QVERIFY(Answering([&] { guitest::Trigger(W(), "OpenGraph1"); }).isEmpty());
    const QImage& g = Graph();
    QCOMPARE(g.size(), size);
    QVERIFY(!app_->State.GraphDrawn);
    // Every pixel is the picture's: red on the left half, blue on the right;
    // the scribble and the frame are gone.
    for (int y = 0; y < g.height(); y += 7)
      for (int x = 0; x < g.width(); x += 7)
        QCOMPARE(QColor(g.pixel(x, y)), QColor(x < g.width() / 2 ? Qt::red : Qt::blue));
    // The snapshot is replaced too, so a later inside save would write the opened picture.
    QCOMPARE(W()->Graph().GraphBitmap.Image(), g);
    QCOMPARE(Files(), QStringList{"pic.png"});
    QFile f(Path("pic.png"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
  }

  // The picture becomes the scene's first item, and the scene drawn again
  // gives the window's picture, stretched and with what was drawn after it.
  void thePictureStartsTheScene_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Open Graph") << "open";
    QTest::newRow("Paste Graph") << "paste";
  }
  void thePictureStartsTheScene() {
    QFETCH(QString, how);
    // Odd sizes and a gradient, so that every column and row counts.
    QImage picture(97, 53, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, y, qRgb(2 * x, 4 * y, 255 - x - y));
    // The direction field puts items in the scene, so the test can see the picture replace them as
    // the only item.
    guitest::Trigger(W(), "DirectionField1");
    QVERIFY(!W()->GraphScene().Empty());
    if (how == "open") {
      QVERIFY(picture.save(Path("pic.png")));
      openAnswer_ = Path("pic.png");
      QVERIFY(Answering([&] { guitest::Trigger(W(), "OpenGraph1"); }).isEmpty());
    } else {
      QGuiApplication::clipboard()->setImage(picture);
      QVERIFY(Answering([&] { guitest::Trigger(W(), "PasteGraph1"); }).isEmpty());
    }
    const Scene& scene = W()->GraphScene();
    QCOMPARE(scene.Items().size(), size_t(1));
    QCOMPARE(scene.Items()[0]->Kind(), SceneKind::Picture);
    // The stretch maps corner to corner: the graph's bottom-right pixel takes the picture's last
    // pixel, (96, 52).
    QCOMPARE(QColor(Graph().pixel(Graph().width() - 1, Graph().height() - 1)),
             QColor(picture.pixel(96, 52)));
    // A vertical line at 0.5 is drawn after the picture and must become the scene's second item.
    guitest::WithModal([&] { guitest::Trigger(W(), "Vert1"); },
                       [](QWidget* d) {
                         guitest::Child<QLineEdit>(d, "Edit1")->setText("0.5");
                         guitest::Press(d, "OKBtn");
                       });
    QCOMPARE(scene.Items().size(), size_t(2));

    // The canvas starts black, so replaying the scene must cover every pixel for the two images to
    // match.
    QImage again(Graph().size(), QImage::Format_RGB32);
    again.fill(Qt::black);
    ImageCanvas canvas(&again);
    GraphContext g{app_->State, W()->Graph().Geometry, canvas, W()->Graph().WindowCanvas(),
                   W()->Context().Host};
    QVERIFY(DrawScene(scene, g, W()->Eval()));
    QCOMPARE(again, Graph());
  }

  void openBitmapAndJpeg_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("bitmap") << "pic.BMP" << QByteArray("BMP");
    QTest::newRow("jpeg") << "pic.jpeg" << QByteArray("JPEG");
  }

  void openBitmapAndJpeg() {
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    // Saved at quality 100. JPEG can still shift colours, so each half is checked against a wide
    // colour range, a quarter and three quarters of the way across.
    QVERIFY(TwoColours(60, 60).save(Path(name), format, 100));
    openAnswer_ = Path(name);
    QVERIFY(Answering([&] { guitest::Trigger(W(), "OpenGraph1"); }).isEmpty());
    const QImage& g = Graph();
    const QColor left(g.pixel(g.width() / 4, g.height() / 2));
    const QColor right(g.pixel(3 * g.width() / 4, g.height() / 2));
    QVERIFY(left.red() > 200 && left.blue() < 60);
    QVERIFY(right.blue() > 200 && right.red() < 60);
  }

  // Each row names the file, the bytes written into it and a phrase the error box's details must
  // contain.
  void hostileFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("says");
    const QByteArray png = Encoded(TwoColours(300, 200), "PNG");
    QTest::newRow("missing") << "none.png" << QByteArray() << "File does not exist.";
    // The first 60 bytes of a real PNG give a file cut off partway through.
    QTest::newRow("truncated png") << "cut.png" << png.left(60) << "not a readable PNG";
    QTest::newRow("noise as png") << "noise.png" << QByteArray(5000, '\x5a') << "not a readable PNG";
    QTest::newRow("empty jpeg") << "empty.jpg" << QByteArray("") << "not a readable JPEG";
    QTest::newRow("png named bmp") << "lies.bmp" << png << "not a readable BMP";
    QTest::newRow("png named jpg") << "lies.jpg" << png << "not a readable JPEG";
    // These headers declare sizes past the pixel or the side limit, and the refusal quotes the
    // size or kMaxImageSide.
    QTest::newRow("declares 100000 x 100000")
        << "huge.png" << PngDeclaring(100000, 100000) << "100000 x 100000";
    QTest::newRow("declares 30000 x 2")
        << "strip.png" << PngDeclaring(30000, 2) << QString::number(kMaxImageSide);
    // Opening one for reading would wait for a writer for ever.
    QTest::newRow("a pipe") << "pipe.png" << QByteArray() << "It is not a regular file.";
  }

  void hostileFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    // The pipe row makes a FIFO instead of a file, and the missing row creates nothing at all.
    if (QTest::currentDataTag() == QLatin1String("a pipe")) {
      QCOMPARE(::mkfifo(QFile::encodeName(Path(name)).constData(), 0600), 0);
    } else if (QTest::currentDataTag() != QLatin1String("missing")) {
      QFile f(Path(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    const QImage graph = Graph();
    openAnswer_ = Path(name);
    const QList<Box> boxes = Answering([&] { guitest::Trigger(W(), "OpenGraph1"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Name, QString("ErrorBox"));
    QVERIFY2(boxes[0].Text.contains(name), qPrintable(boxes[0].Text));
    QVERIFY2(boxes[0].Details.contains(says), qPrintable(boxes[0].Details));
    // A failed open must leave the graph exactly as it was.
    QCOMPARE(Graph(), graph);
  }

  void openRefusesOtherTypes_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("gif") << "pic.gif";
    QTest::newRow("mixed case") << "pic.Png";
    QTest::newRow("no extension") << "pic";
  }

  void openRefusesOtherTypes() {
    QFETCH(QString, name);
    // Every row holds a real PNG, so the refusal comes from the name alone.
    QVERIFY(TwoColours(10, 10).save(Path(name), "PNG"));
    const QImage graph = Graph();
    openAnswer_ = Path(name);
    const QList<Box> boxes = Answering([&] { guitest::Trigger(W(), "OpenGraph1"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QString(kOpenRefusal));
    QCOMPARE(Graph(), graph);
  }

  void copyThenPasteRestoresPicture() {
    // CopyGraph1 leaves the picture on the clipboard. Pasting after a clear must bring back both
    // the exact pixels and the snapshot.
    guitest::Trigger(W(), "CopyGraph1");
    const QImage copied = Graph();
    guitest::Trigger(W(), "ClearScreen1");
    QVERIFY(Graph() != copied);
    QVERIFY(Answering([&] { guitest::Trigger(W(), "PasteGraph1"); }).isEmpty());
    QCOMPARE(Graph(), copied);
    QCOMPARE(W()->Graph().GraphBitmap.Image(), copied);
  }

  void pasteWithoutBitmap() {
    // Text on the clipboard is refused with a box and leaves the graph unchanged.
    QGuiApplication::clipboard()->setText("x1*(1-x1)");
    const QImage graph = Graph();
    const QList<Box> boxes = Answering([&] { guitest::Trigger(W(), "PasteGraph1"); });
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Text, QString("Sorry..not a bitmap"));
    QCOMPARE(Graph(), graph);
  }

  void printToPdfFile() {
    // The printed PDF is rendered back to a raster image with pdftoppm so the position of the ink
    // can be measured.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) QSKIP("pdftoppm is not installed");
    // A page 4800 printer pixels wide: 8 inches at 600 dpi, no margins.
    QPrinter& printer = *app_->F.Printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QSizeF(8, 10), QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    // The set-up's choices serve the printing that follows.
    app_->F.Answers.PrinterSetup = [&](QWidget*, QPrinter& p) {
      QCOMPARE(&p, &printer);
      p.setOutputFileName(Path("graph.pdf"));
    };
    // Set-up runs first, so the output file it sets is the one PrintGraph1 writes.
    guitest::Trigger(W(), "PrinterSetUp1");
    QVERIFY(Answering([&] { guitest::Trigger(W(), "PrintGraph1"); }).isEmpty());
    QCOMPARE(controlsWhenAsked_, (QList<bool>{false, false, false, false}));
    ExpectControlsBack();
    // A full page 8 inches wide at 600 dpi gives 8 x 600 = 4800 printer pixels.
    QCOMPARE(printer.width(), 4800);

    // Rendered at 75 dpi, one raster pixel is 8 printer pixels.
    QProcess render;
    render.start("pdftoppm", {"-r", "75", "-png", "-singlefile", Path("graph.pdf"), Path("page")});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    const QImage page(Path("page.png"));
    // 8 x 75 = 600 and 10 x 75 = 750 raster pixels.
    QCOMPARE(page.size(), QSize(600, 750));
    // The full graph's ink, mapped into the rectangle from (30, 30) to
    // (round(0.8 x 4800), height in proportion), is where the page has ink.
    const QImage& full = W()->Graph().FullBitmap->Image();
    const PrintRect r = GraphPrintRect(4800, full.width(), full.height());
    QCOMPARE(r.Right, 3840);
    const QRect ink = InkBox(full);
    // sx and sy turn graph pixels into raster pixels: the print rectangle's printer pixels per
    // graph pixel, divided by 8.
    const double sx = double(r.Right - r.Left) / full.width() / 8;
    const double sy = double(r.Bottom - r.Top) / full.height() / 8;
    // Each edge of the ink box is mapped on its own. Right and bottom map the far side of the last
    // pixel and step back one, and a tolerance of one pixel absorbs rounding in the renderer.
    const QRect expected(QPoint(qRound(r.Left / 8.0 + ink.left() * sx), qRound(r.Top / 8.0 + ink.top() * sy)),
                         QPoint(qRound(r.Left / 8.0 + (ink.right() + 1) * sx) - 1,
                                qRound(r.Top / 8.0 + (ink.bottom() + 1) * sy) - 1));
    const QRect printed = InkBox(page);
    QVERIFY2(std::abs(printed.left() - expected.left()) <= 1 && std::abs(printed.top() - expected.top()) <= 1 &&
                 std::abs(printed.right() - expected.right()) <= 1 &&
                 std::abs(printed.bottom() - expected.bottom()) <= 1,
             qPrintable(QString("printed %1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(printed.x()).arg(printed.y()).arg(printed.width()).arg(printed.height())
                            .arg(expected.x()).arg(expected.y()).arg(expected.width()).arg(expected.height())));
  }

  void setUpIsOfTheProgramsOnePrinter() {
    QPrinter* seen = nullptr;
    app_->F.Answers.PrinterSetup = [&](QWidget*, QPrinter& p) { seen = &p; };
    // The set-up dialog must be handed app_->F.Printer itself, the printer the listings print on
    // too.
    guitest::Trigger(W(), "PrinterSetUp1");
    // The listings print on it too.
    QCOMPARE(seen, app_->F.Printer.Get());
  }

  // Each program object's graph prints on its own printer, also while a
  // second one lives in the process.
  void setUpIsOfItsOwnProgramsPrinter() {
    // A second QuelmApp stays alive while the first app's set-up runs, and the printer seen must
    // still be the first app's.
    QuelmApp other;
    QPrinter* seen = nullptr;
    app_->F.Answers.PrinterSetup = [&](QWidget*, QPrinter& p) { seen = &p; };
    guitest::Trigger(W(), "PrinterSetUp1");
    QCOMPARE(seen, app_->F.Printer.Get());
  }

  // A graph window made without the program's printer, as quelm render
  // makes it, sets up a printer of its own that goes with the window: the
  // next such window's printer holds none of its settings.
  void aWindowWithoutTheProgramsPrinterOwnsOne() {
    // Each pass builds a window from bare Forms with no printer of its own. The set-up callback
    // records the output name it finds, then sets a new one.
    QStringList outputs;
    for (int i = 0; i < 2; ++i) {
      ProblemState state;
      Evaluator eval(state);
      Forms forms;
      forms.State = &state;
      forms.Eval = &eval;
      forms.Answers.PrinterSetup = [&](QWidget*, QPrinter& p) {
        outputs << p.outputFileName();
        p.setOutputFileName(Path("set up.pdf"));
      };
      TQuelmScrn1 w(forms);
      w.setAttribute(Qt::WA_DontShowOnScreen);
      state.ProblemMode = '2';
      state.EquationCount = 2;
      w.ApplyDefaults();
      w.show();
      PrinterSetUp1Click(w);
    }
    // Both passes found an empty output name, so the name set in the first pass did not carry over
    // to the second window's printer.
    QCOMPARE(outputs, (QStringList{QString(), QString()}));
  }

  void cancelledPrintBringsControlsBack() {
    // A cancelled print still hides the controls while asking, brings them back and writes no PDF.
    QPrinter& printer = *app_->F.Printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("graph.pdf"));
    printAnswer_ = false;
    QVERIFY(Answering([&] { guitest::Trigger(W(), "PrintGraph1"); }).isEmpty());
    QCOMPARE(controlsWhenAsked_, (QList<bool>{false, false, false, false}));
    ExpectControlsBack();
    QVERIFY(Files().isEmpty());
  }
};

QTEST_MAIN(TestGraphImages)
#include "tst_graphimages.moc"
