/*
 * Picks the format from the file name's extension, paints the caller's drawing into an in-memory
 * buffer, then writes those bytes with WriteFileSafely. PNG is a white RGB32 image of the given
 * pixel size; SVG and PDF get a painter whose size and resolution match those pixels. The title is
 * cleared of non-XML characters before it goes into the SVG or PDF metadata. The result is an
 * empty string on success, or a sentence giving the reason for the error box.
 */
#include "output/ui/picturefile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <memory>
#include <string>

#include "base/safefile.h"
#include "base/ui/errorbox.h"
#include "output/imagefiles.h"

namespace {

// The resolution the canvases' fonts are sized for.
constexpr int kVectorDpi = 96;

}  // namespace

PictureFormat PictureFormatOf(const QString& name) {
  const QString lower = name.toLower();
  if (lower.endsWith(".png")) return PictureFormat::Png;
  if (lower.endsWith(".svg")) return PictureFormat::Svg;
  if (lower.endsWith(".pdf")) return PictureFormat::Pdf;
  return PictureFormat::Unknown;
}

QString WritePictureFile(const QString& name, QSize size,
                         const std::function<void(QPainter&)>& paint, const QString& title) {
  const PictureFormat format = PictureFormatOf(name);
  if (format == PictureFormat::Unknown)
    return "A picture is written as PNG, SVG or PDF: the name ends in .png, .svg or .pdf.";
  // Drawn and encoded in memory first: nothing is written when that fails.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  std::string plain = title.toStdString();
  DropNonXmlCharacters(plain);
  const QString cleanTitle = QString::fromStdString(plain);
  if (format == PictureFormat::Png) {
    QImage picture(size, QImage::Format_RGB32);
    // A new QImage's pixels are uninitialised and RGB32 has no transparency, so unpainted areas
    // would show as noise without this fill.
    picture.fill(Qt::white);
    {
      // The painter must end before the image is encoded, so it lives only inside this block.
      QPainter p(&picture);
      paint(p);
    }
    if (!picture.save(&buffer, "PNG")) return "The PNG picture could not be encoded.";
  } else {
    QSvgGenerator svg;
    std::unique_ptr<QPdfWriter> pdf;
    QPainter p;
    bool begun = false;
    if (format == PictureFormat::Svg) {
      svg.setOutputDevice(&buffer);
      svg.setSize(size);
      svg.setViewBox(QRect(QPoint(0, 0), size));
      svg.setResolution(kVectorDpi);
      // The SVG title goes into XML, hence the escaping.
      svg.setTitle(cleanTitle.toHtmlEscaped());
      begun = p.begin(&svg);
    } else {
      pdf = std::make_unique<QPdfWriter>(&buffer);
      pdf->setResolution(kVectorDpi);
      pdf->setCreator(QStringLiteral("WQuelm"));
      pdf->setTitle(cleanTitle);
      // Page size in points at 72 per inch from pixels at 96 per inch: for example, 800 by 600
      // pixels give a 600 by 450 point page, so the drawing fills the page.
      const QSizeF points(size.width() * 72.0 / kVectorDpi, size.height() * 72.0 / kVectorDpi);
      pdf->setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
      begun = p.begin(pdf.get());
    }
    if (begun) paint(p);
    if (!begun || !p.end()) return "The drawing could not be finished.";
    pdf.reset();
  }
  std::string out = bytes.toStdString();
  // Text drawn by paint can carry characters XML forbids into the SVG, so the encoded output is
  // cleaned again.
  if (format == PictureFormat::Svg) DropNonXmlCharacters(out);
  const FileFault fault = WriteFileSafely(LocalFileName(name), out);
  if (fault) return FileFaultReason(fault);
  return {};
}
