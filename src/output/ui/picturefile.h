#pragma once
// A drawing written to a picture file by the name's extension: .png (its
// pixels), .svg or .pdf (the same drawing as lines and text, laid out in
// pixels at 96 per inch). The file is replaced only once every byte is
// safely written.
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

enum class PictureFormat { Png, Svg, Pdf, Unknown };

// By the extension, in any case: ".png", ".svg", ".pdf".
PictureFormat PictureFormatOf(const QString& name);

// Paints size pixels (from (0, 0)) with paint and writes them to the file;
// an empty string, or why not (a sentence, for the error box or a command's
// message). title: the document's title in SVG and PDF.
QString WritePictureFile(const QString& name, QSize size,
                         const std::function<void(QPainter&)>& paint, const QString& title);
