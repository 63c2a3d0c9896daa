#pragma once
// A problem in a chosen mode with its evaluator and its run.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "solver/problemrun.h"

class SolverFixture : public ::testing::Test {
 protected:
  void Mode(char mode, int count) {
    s.ProblemMode = mode;
    s.EquationCount = count;
    ApplyDefaults(s);
    s.SolutionRows.Clear();  // as the run does before its passes
  }
  void Equations(std::initializer_list<const char*> texts) {
    int k = 1;
    for (const char* t : texts) s.EqnText[k++] = t;
  }
  void Init(std::initializer_list<double> values) {
    int k = 1;
    for (double v : values) s.InitX[k++] = v;
  }
  // One pass as the run makes it: InitX into the evaluation point, then compute.
  PassResult Compute() {
    for (int k = 1; k <= 5; ++k) s.Point.X[k] = s.InitX[k];
    return integrator.ComputeSolution(s.TStart, s.TEnd);
  }
  // Column c of rows 1 .. rows.
  std::vector<double> Column(int c, int rows) const {
    std::vector<double> v;
    for (int i = 1; i <= rows; ++i) v.push_back(s.Soln(i, c));
    return v;
  }

  ProblemState s;
  Evaluator ev{s};
  ProblemRun integrator{s, ev};
};

// Records what a run shows to its observer.
class RecordingObserver : public RunObserver {
 public:
  struct Row {
    double t;
    Vec5 x;
    int n;
  };
  void RowAppended(double t, const Vec5& x, int n) override { rows.push_back({t, x, n}); }
  bool AnimatePass(int r) override {
    passes.push_back(r);
    return static_cast<int>(passes.size()) != cancelInPass;
  }
  void PursuitStart(double p1, double p2, double q1, double q2) override {
    start = {p1, p2, q1, q2};
  }
  void DrawPursuitStep(double p1, double p2, double q1, double q2) override {
    steps.push_back({p1, p2, q1, q2});
    if (static_cast<int>(steps.size()) == cancelAfterStep && state) state->ContinueDrawing = false;
  }

  std::vector<Row> rows;
  std::vector<int> passes;
  std::vector<std::array<double, 4>> steps;
  std::array<double, 4> start{};
  int cancelInPass = 0;     // AnimatePass number n reports a cancel
  int cancelAfterStep = 0;  // the Cancel button is pressed while step n is drawn
  ProblemState* state = nullptr;
};
