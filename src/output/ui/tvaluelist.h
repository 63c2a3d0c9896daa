#pragma once
// The two value listings, solution values and function values, built from
// one window class: the rows in a text box the user may edit, a header
// above them, and commands to print, cut, copy and save them.
//
// The rows live in the problem's ValueRows; the text box follows them while
// the window is visible (rows added by a drawing show within a tenth of a
// second, in one insertion however many arrived), and what the user types
// or cuts there goes back into them.
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "output/listings.h"

class QFileDialog;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class ValueRows;
struct ProblemState;

class TValueList : public QMainWindow {
  Q_OBJECT
 public:
  // printer: the program's printer, shared with the graph's printing, asked
  // for only when printing; graphWindow: shown again by Exit.
  TValueList(ListingKind kind, ProblemState& state, std::function<QPrinter&()> printer,
             QWidget* graphWindow);

  ListingKind Kind() const { return kind_; }
  // The file Save writes to; empty until a SaveAs.
  const QString& FileName() const { return fileName_; }

 protected:
  void SetHeader(const std::string& text);
  void SetWidths(int valuesWidth, int labelWidth);
  int DesignHeight() const;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  ProblemState& s_;

 private:
  void CreateMenus();
  void Print1Click();
  void Cut1Click();
  void Copy1Click();
  void SaveAs1Click();
  void Save1Click();
  void Exit1Click();

  // Brings the text box up to the rows: a replacement reloads it, rows
  // added since are appended in one insertion.
  void Refresh();
  // The text box as the user left it becomes the rows.
  void TakeUserEdit();
  void WriteFile();
  void PrintRows(QPrinter& printer);

  const ListingKind kind_;
  ValueRows& rows_;
  std::function<QPrinter&()> printer_;
  QPointer<QWidget> graphWindow_;
  QString fileName_;

  QLabel* Label1;
  QPlainTextEdit* Values;
  QPointer<QFileDialog> SaveDialog1;  // made on first use

  QTimer follow_;
  std::uint64_t shownGeneration_ = 0;
  int shownCount_ = 0;
  bool updating_ = false;  // the text box changes by the program, not the user
};

class TSolnVals : public TValueList {
  Q_OBJECT
 public:
  TSolnVals(ProblemState& state, std::function<QPrinter&()> printer, QWidget* graphWindow);
  // Places and sizes the window for the problem (w: width of "000000.0000 "
  // on the graph window's canvas), shows it and sets its header.
  void ShowForProblem(int w);
};

class TFuncList : public TValueList {
  Q_OBJECT
 public:
  TFuncList(ProblemState& state, std::function<QPrinter&()> printer, QWidget* graphWindow);
  // Shows the window at its design place and size with its header.
  void ShowAtDesignPlace();
};
