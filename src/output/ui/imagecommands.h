#pragma once
// The graph out of the program and back: saving it as a bitmap, JPEG or PNG
// file (whole or only inside the graph rectangle), opening a picture file
// into it, the clipboard, and printing it on one page.
#include <QImage>
#include <QString>

class GraphServices;

// The save dialog's filter list: our own first, then every picture type.
QString SavePictureFilter();

void OpenGraph1Click(GraphServices& g);
// A picture file as Open Graph reads it (a bitmap, JPEG or PNG by its
// extension, no larger than a graph may be); a null image and the reason
// when it cannot be.
QImage ReadGraphPicture(const QString& name, QString& why);
void IncludeAxisLabels1Click(GraphServices& g);
void Onlyinsiderectangle1(GraphServices& g);
void PrintGraph1Click(GraphServices& g);
void PrinterSetUp1Click(GraphServices& g);
void CopyGraph1Click(GraphServices& g);
void PasteGraph1Click(GraphServices& g);
