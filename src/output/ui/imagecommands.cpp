/*
 * Carries the graph's picture to and from files, the clipboard and the printer. Each dialog first
 * looks for an answer set in GraphServices, so a test can supply the name or printer choice
 * instead. Saves encode into memory and hand the bytes to WriteFileSafely. Opens check the
 * extension, ReadPicture bounds the size before and after decoding, and PutOverGraph replaces the
 * graph with the result. Save Full Graph and printing hide the capture controls for the whole
 * command.
 */
#include "output/ui/imagecommands.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <memory>
#include <unistd.h>

#include "base/problemstate.h"
#include "base/ui/errorbox.h"
#include "graph/graphitems.h"
#include "graph/scene.h"
#include "graph/ui/graphservices.h"
#include "graph/ui/graphsurfaces.h"
#include "graph/ui/imagecanvas.h"
#include "graph/ui/timage.h"
#include "output/imagefiles.h"

namespace {

const char* const kSaveRefusal = "Sorry, can only save to Bitmaps\rJPEGs or PNGs";
const char* const kOpenRefusal = "Sorry, only Bitmaps, JPEGs\ror PNGs can be opened";

// "Images (*.bmp *.gif ...)" for every type the image library reads.
QString AllPicturesFilter() {
  QStringList masks;
  for (const QByteArray& f : QImageReader::supportedImageFormats())
    masks << "*." + QString::fromLatin1(f);
  return "Images (" + masks.join(' ') + ")";
}

QString AskSaveName(QWidget* parent) {
  return QFileDialog::getSaveFileName(parent, "Save Graph as", QString(), SavePictureFilter());
}

QString AskOpenName(QWidget* parent) {
  // The types that open come first; the rest of the list is the usual one.
  return QFileDialog::getOpenFileName(
      parent, "Open", QString(),
      "Bitmaps, JPEGs and PNGs (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG);;" +
          AllPicturesFilter() + ";;All files (*)");
}

bool AskPrint(QWidget* parent, QPrinter& printer) {
  QPrintDialog dlg(&printer, parent);
  dlg.setObjectName("PrintDialog1");
  return dlg.exec() == QDialog::Accepted;
}

void AskPrinterSetup(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dlg(&printer, parent);
  dlg.setObjectName("PrinterSetupDialog1");
  dlg.exec();
}

// The answer a test gave in place of a dialog, else the dialog.
QString SaveName(GraphServices& g) {
  // A set answer replaces the dialog entirely; here and in the next three functions, callers stop
  // without a message on an empty name from either source.
  const auto& answer = g.Answers().SavePictureName;
  return answer ? answer(g.Window()) : AskSaveName(g.Window());
}

QString OpenName(GraphServices& g) {
  const auto& answer = g.Answers().OpenPictureName;
  return answer ? answer(g.Window()) : AskOpenName(g.Window());
}

bool ConfirmPrint(GraphServices& g, QPrinter& printer) {
  const auto& answer = g.Answers().Print;
  return answer ? answer(g.Window(), printer) : AskPrint(g.Window(), printer);
}

void SetUpPrinter(GraphServices& g, QPrinter& printer) {
  const auto& answer = g.Answers().PrinterSetup;
  if (answer)
    answer(g.Window(), printer);
  else
    AskPrinterSetup(g.Window(), printer);
}

// The four controls stay out of a captured window while the command runs.
class CaptureControlsHidden {
 public:
  // Showing the controls again happens in the destructor, so it runs on every return path of the
  // command, the early ones included.
  explicit CaptureControlsHidden(GraphServices& g) : g_(g) { g_.ShowCaptureControls(false); }
  ~CaptureControlsHidden() {
    g_.ShowCaptureControls(true);
    QCoreApplication::processEvents();
  }
  CaptureControlsHidden(const CaptureControlsHidden&) = delete;
  CaptureControlsHidden& operator=(const CaptureControlsHidden&) = delete;

 private:
  GraphServices& g_;
};

QString Native(const QString& name) { return QFileInfo(name).absoluteFilePath(); }

// Encodes first, so that a picture that cannot be encoded writes nothing;
// the chosen file is replaced only once everything is safely written.
void WritePicture(QWidget* parent, const QImage& picture, const QString& name,
                  const char* format, int quality = -1) {
  // The file is not touched until writer.write has succeeded on the in-memory buffer, so a failed
  // encoding leaves an existing file as it was. The default quality of -1 leaves the writer's own
  // setting.
  const QString doing = "Could not save the graph as " + Native(name) + ".";
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(picture)) return ShowPlatformError(parent, doing, writer.errorString());
  const FileFault fault =
      WriteFileSafely(LocalFileName(name), std::string_view(bytes.constData(), bytes.size()));
  if (fault) ShowPlatformError(parent, doing, FileFaultReason(fault));
}

bool HasPictureOrSay(GraphServices& g) {
  if (g.Graph().Image1->HasPicture()) return true;
  QMessageBox box(QMessageBox::Critical, "No image", "Please open an image, before save",
                  QMessageBox::Ok, g.Window());
  box.setObjectName("NoImageBox");
  box.exec();
  return false;
}

// Writes picture by the name's type; false when the type is not one we write.
bool SaveByType(GraphServices& g, const QImage& picture, const QString& name,
                ImageFileType type) {
  // NoExtension returns false here. IncludeAxisLabels1Click handles it before calling and writes
  // "graph" as "graph.bmp", while Onlyinsiderectangle1 does not and refuses "graph".
  switch (type) {
    case ImageFileType::Bitmap: WritePicture(g.Window(), picture, name, "BMP"); return true;
    case ImageFileType::Jpeg: WritePicture(g.Window(), picture, name, "JPEG", 100); return true;
    case ImageFileType::Png: WritePicture(g.Window(), picture, name, "PNG"); return true;
    case ImageFileType::NoExtension:
    case ImageFileType::Other: break;
  }
  return false;
}

// A picture as the graph takes it in: 24-bit, transparent parts on white.
QImage As24Bit(const QImage& picture) {
  // Filling with white before painting makes transparent pixels come out white in a format with no
  // alpha channel.
  QImage out(picture.size(), QImage::Format_RGB888);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, picture);
  return out;
}

const char* ReaderFormat(ImageFileType type) {
  // Callers refuse NoExtension and Other before ReadPicture is reached, so this default stands for
  // Png.
  switch (type) {
    case ImageFileType::Bitmap: return "BMP";
    case ImageFileType::Jpeg: return "JPEG";
    default: return "PNG";
  }
}

// Decodes the file as its extension says, refusing sizes past the limit
// before any pixel is decoded, and anything but a regular file before it is
// read: a pipe would keep the window waiting. Returns a null image and the
// reason on failure.
QImage ReadPicture(const QString& name, ImageFileType type, QString& why) {
  FileFault fault;
  const int fd = OpenRegularFile(LocalFileName(name), fault);
  if (fd < 0) {
    why = FileFaultReason(fault);
    return QImage();
  }
  QFile file;
  // On failure QFile has not taken the descriptor, so it is closed here; on success
  // AutoCloseHandle lets file close it.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    why = file.errorString();
    return QImage();
  }
  QImageReader reader(&file, ReaderFormat(type));
  // The format comes from the extension alone, so a PNG named .jpg is read as JPEG and fails.
  reader.setDecideFormatFromContent(false);
  reader.setAutoTransform(false);
  // In megabytes, for 4 bytes a pixel with room to spare.
  reader.setAllocationLimit(static_cast<int>(kMaxImagePixels * 4 / (1024 * 1024)) + 16);
  const QSize size = reader.size();
  // An invalid size means the header gave none; the check after decoding still applies then.
  if (size.isValid() && !DecodedSizeAllowed(size.width(), size.height())) {
    why = QString::fromStdString(DecodedSizeRefusal(size.width(), size.height()));
    return QImage();
  }
  QImage picture;
  if (!reader.read(&picture) || picture.isNull()) {
    why = "It is not a readable " + QString::fromLatin1(ReaderFormat(type)) + " picture (" +
          reader.errorString() + ").";
    return QImage();
  }
  if (!DecodedSizeAllowed(picture.width(), picture.height())) {
    why = QString::fromStdString(DecodedSizeRefusal(picture.width(), picture.height()));
    return QImage();
  }
  // A bitmap keeps its decoded format; JPEGs and PNGs go through As24Bit.
  return type == ImageFileType::Bitmap ? picture : As24Bit(picture);
}

// Clears the graph and stretches picture over the whole graph image,
// regardless of its proportions.
void PutOverGraph(GraphServices& g, const QImage& picture) {
  // TakeSnapshots runs last, once the scene starts with the picture item.
  g.State().GraphDrawn = false;
  g.ClearGraph();
  const auto item = std::make_shared<PictureItem>(ToPixelPicture(picture));
  item->PutOver(g.Context());
  g.GraphScene().StartWith(item);
  g.TakeSnapshots();
}

}  // namespace

QString SavePictureFilter() {
  return "Special(*.bmp;*.jp;*.jpeg;*.jpg;*.png (*.bmp *.jpeg *.jpg *.png);;" +
         AllPicturesFilter() + ";;All files (*)";
}

void IncludeAxisLabels1Click(GraphServices& g) {
  // hidden is built before TakeSnapshots, so the controls are already hidden when it runs. The
  // name is asked before the picture check, so without a picture the user picks a name and then
  // sees NoImageBox.
  CaptureControlsHidden hidden(g);
  g.TakeSnapshots();
  const QString name = SaveName(g);
  if (name.isEmpty() || !HasPictureOrSay(g)) return;
  const QImage& full = g.Graph().FullBitmap->Image();
  const ImageFileType type = ImageFileTypeOf(name.toStdString());
  if (type == ImageFileType::NoExtension)
    WritePicture(g.Window(), full, name + ".bmp", "BMP");
  else if (!SaveByType(g, full, name, type))
    g.ShowMessage(kSaveRefusal);
}

void Onlyinsiderectangle1(GraphServices& g) {
  g.TakeSnapshots();
  const QString name = SaveName(g);
  if (name.isEmpty() || !HasPictureOrSay(g)) return;
  if (!SaveByType(g, g.Graph().GraphBitmap.Image(), name, ImageFileTypeOf(name.toStdString())))
    g.ShowMessage(kSaveRefusal);
  // An early return skips this.
  QCoreApplication::processEvents();
}

void OpenGraph1Click(GraphServices& g) {
  const QString name = OpenName(g);
  if (name.isEmpty()) return;
  const QString doing = "Could not open the picture " + Native(name) + ".";
  // A missing "x.txt" gets "File does not exist." rather than the type refusal, since existence is
  // checked first.
  if (!QFileInfo::exists(name)) return ShowPlatformError(g.Window(), doing, "File does not exist.");
  const ImageFileType type = ImageFileTypeOf(name.toStdString());
  if (type == ImageFileType::NoExtension || type == ImageFileType::Other)
    return g.ShowMessage(kOpenRefusal);
  QString why;
  const QImage picture = ReadPicture(name, type, why);
  // The graph stays as it was unless a non-null picture was read.
  if (picture.isNull()) return ShowPlatformError(g.Window(), doing, why);
  PutOverGraph(g, picture);
}

void CopyGraph1Click(GraphServices& g) {
  g.TakeSnapshots();
  QGuiApplication::clipboard()->setImage(g.Graph().Image1->Picture());
}

void PasteGraph1Click(GraphServices& g) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QImage picture =
      data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
  if (picture.isNull()) return g.ShowMessage("Sorry..not a bitmap");
  // Pasted pictures are always made 24-bit, whereas opened bitmaps keep their decoded format.
  PutOverGraph(g, As24Bit(picture));
}

void PrintGraph1Click(GraphServices& g) {
  CaptureControlsHidden hidden(g);
  g.TakeSnapshots();
  const QImage full = g.Graph().FullBitmap->Image();
  QPrinter& printer = g.Printer();
  if (!ConfirmPrint(g, printer)) return;
  QPainter painter;
  const QString doing = "Could not print the graph.";
  if (!painter.begin(&printer))
    return ShowPlatformError(g.Window(), doing, "The printer could not be opened.");
  const PrintRect r = GraphPrintRect(painter.device()->width(), full.width(), full.height());
  // The two-point QRect is inclusive, so the exclusive Right and Bottom lose one: {30, 30, 800,
  // 600} becomes (30, 30)-(799, 599).
  painter.drawImage(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), full);
  if (!painter.end()) ShowPlatformError(g.Window(), doing, "The print job did not finish.");
}

void PrinterSetUp1Click(GraphServices& g) {
  g.TakeSnapshots();
  // g.Printer() is the same printer PrintGraph1Click uses, so settings chosen here apply there.
  SetUpPrinter(g, g.Printer());
}
