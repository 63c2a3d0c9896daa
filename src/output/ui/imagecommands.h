#pragma once
// The graph out of the program and back: saving it as a bitmap, JPEG or PNG
// file (whole or only inside the graph rectangle), opening a picture file
// into it, the clipboard, and printing it on one page.
#include <QString>
#include <functional>

class GraphServices;
class QImage;
class QPrinter;
class QWidget;

// How the commands ask the user for a file or a printer. The defaults show
// the standard dialogs; tests answer in their place.
struct ImageAsk {
  // The name to save under, "" when cancelled.
  std::function<QString(QWidget* parent)> SaveName;
  // The picture file to open, "" when cancelled.
  std::function<QString(QWidget* parent)> OpenName;
  // Confirms printing on printer, whose settings the answer may change.
  std::function<bool(QWidget* parent, QPrinter& printer)> Print;
  // The printer set-up; its choices serve the printing that follows.
  std::function<void(QWidget* parent, QPrinter& printer)> PrinterSetup;
  // The printer the graph prints on, asked for when printing or setting up;
  // empty: one of the commands' own.
  std::function<QPrinter*()> Printer;
};
ImageAsk& ImageCommandAsk();

// The save dialog's filter list: our own first, then every picture type.
QString SavePictureFilter();

void OpenGraph1Click(GraphServices& g);
void IncludeAxisLabels1Click(GraphServices& g);
void Onlyinsiderectangle1(GraphServices& g);
void PrintGraph1Click(GraphServices& g);
void PrinterSetUp1Click(GraphServices& g);
void CopyGraph1Click(GraphServices& g);
void PasteGraph1Click(GraphServices& g);
