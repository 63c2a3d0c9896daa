#pragma once
// A problem of a few equations on the 1920 x 1080 screen, with the
// formulas, parameters and window a test sets, seen as a flow.
#include <gtest/gtest.h>

#include <memory>

#include "base/problemstate.h"
#include "bifurcation/flow.h"
#include "formula/evaluator.h"

class FlowFixture : public ::testing::Test {
 protected:
  // Mode '1', '2' or '3' (with count equations).
  void Problem(char mode, std::initializer_list<const char*> equations, int count = 3) {
    s.ScreenWidth = 1920;
    s.ScreenHeight = 1080;
    s.ProblemMode = mode;
    s.EquationCount = mode == '3' ? count : mode - '0';
    ApplyDefaults(s);
    int k = 1;
    for (const char* e : equations) s.EqnText[k++] = e;
  }
  void Window(double h0, double h1, double v0, double v1) {
    s.HorzMin = h0;
    s.HorzMax = h1;
    s.VertMin = v0;
    s.VertMax = v1;
  }
  void Param(int p, double v) {
    s.ParamVals[p] = v;
    CopyParameters(s);
  }
  ProblemFlow& Flow() {
    flow = std::make_unique<ProblemFlow>(ev);
    return *flow;
  }

  ProblemState s;
  Evaluator ev{s};
  std::unique_ptr<ProblemFlow> flow;
};

// A poll that stops the work at once.
class StopAtOnce : public WorkPoll {
 public:
  bool KeepGoing() override { return false; }
  bool Stopped() const override { return true; }
};
