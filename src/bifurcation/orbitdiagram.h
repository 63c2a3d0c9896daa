#pragma once
// The orbit diagram: for parameter values across a range, the solution
// from one start integrated past a transient, then the local maxima of one
// variable collected over a while. One value where the solution settles on
// a closed orbit of one loop, two after a period doubling, a band where it
// is chaotic. The values are computed on all cores, each into its own
// slot, so the result does not depend on the number of threads.
#include <functional>
#include <string>
#include <vector>

#include "base/problemstate.h"
#include "base/workpoll.h"
#include "bifurcation/flow.h"

struct OrbitDiagramOptions {
  int Param = 1;  // 1 .. 6 = a .. f
  double From = 0, To = 1;
  // Parameter values: From, To and evenly between (at least 2).
  int Values = 400;
  int Var = 1;  // the variable whose maxima are collected, 1 .. N
  // Where the solution starts at every parameter value (x1 .. xN).
  FlowPoint Start{};
  double Transient = 500;  // time integrated before the maxima count
  double Collect = 300;    // time over which they are collected
  int MaxPerValue = 500;   // maxima kept at one value at most
  int Threads = 0;         // 0: one for each core
};

struct OrbitColumn {
  double P = 0;
  // The maxima in the order met; empty where the solution has none (it
  // settles on a rest point) or the column was not computed.
  std::vector<double> Maxima;
  bool Done = false;
  // Why the solution ended early (a right-hand side without value, the
  // solver gave up); empty otherwise.
  std::string Failure;
};

// The parameter value of column i of n over [from, to].
double OrbitParameter(double from, double to, int i, int n);

// Every column (out has one for each value, in order of the parameter).
// The problem's formulas, parameters and Y and Z are copied for each
// thread; `problem` itself is read only. The poll is asked on the calling
// thread, about every 10 ms, and the progress reported there; false when
// the poll stopped the work (the columns done so far have Done set).
// columnDone, when given, is called on the calling thread with the index of
// each column as it is finished, so that a picture can fill in meanwhile:
// out[index] is then the caller's to read.
bool ComputeOrbitDiagram(ProblemState& problem, const OrbitDiagramOptions& options, WorkPoll* poll,
                         const Progress& progress, std::vector<OrbitColumn>& out,
                         const std::function<void(int index)>& columnDone = {});

// One column on the calling thread, with the flow's problem: the maxima at
// parameter value p. The poll, when given, is asked every 64 evaluations;
// false when it stopped the work.
bool OrbitColumnAt(ProblemFlow& flow, const OrbitDiagramOptions& options, double p,
                   WorkPoll* poll, OrbitColumn& out);
