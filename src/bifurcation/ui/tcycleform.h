#pragma once
// The small window CycleForm beside the graph: what Limit Cycle asks for
// (a right-click on the graph, or the end of the last run) and what it
// found: the period, the multipliers, the verdict and a point on the
// orbit, or why there is no orbit.
#include <QWidget>
#include <functional>

#include "bifurcation/cycle.h"

class GraphServices;
class QLabel;
class QPushButton;

class TCycleForm : public QWidget {
  Q_OBJECT
 public:
  // fromLastRun: the search from the end of the last run, for the button.
  TCycleForm(GraphServices& g, std::function<void()> fromLastRun);

  // Shows the window asking for a start; the button starts from the end of
  // the last run when there is one.
  void AskForStart(bool runEnded);
  // The search is under way from start.
  void ShowSearching(const FlowPoint& start, int size);
  void ShowResult(const CycleResult& r, const FlowPoint& start, int size);
  // What the window says, as plain text (for the status bar and tests).
  QString Text() const;

 private:
  void Open();

  GraphServices& g_;
  std::function<void()> fromLastRun_;
  QLabel* Label1;             // the question or the start
  QLabel* Result1;            // period, multipliers, verdict, point
  QPushButton* FromLastRun1;  // from the end of the last run
};

// "2.5", "0.5 + 0.866i": a multiplier as the window lists it.
QString MultiplierText(std::complex<double> m);
// "x1 = 2.00862, x2 = 0": the first size values.
QString PointText(const FlowPoint& x, int size);
