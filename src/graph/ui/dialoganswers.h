#pragma once
// Answers that stand in for the file and printer dialogs of the graph
// window's commands. An empty entry shows the command's own dialog; a test
// fills in what the user would answer.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

struct DialogAnswers {
  // File names, "" when cancelled: a picture to save the graph as or to
  // open into it, a problem file to save or open, a data table to open.
  std::function<QString(QWidget* parent)> SavePictureName;
  std::function<QString(QWidget* parent)> OpenPictureName;
  std::function<QString(QWidget* parent)> SaveProblemName;
  std::function<QString(QWidget* parent)> OpenProblemName;
  // A table of measured data to open.
  std::function<QString(QWidget* parent)> OpenDataName;
  // Confirms printing on printer, whose settings the answer may change.
  std::function<bool(QWidget* parent, QPrinter& printer)> Print;
  // The printer set-up; its choices serve the printing that follows.
  std::function<void(QWidget* parent, QPrinter& printer)> PrinterSetup;
};
