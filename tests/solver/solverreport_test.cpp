// What the window tells after a run of an adaptive method: the status
// line of the solver's work and the message of a solver that gave up.
#include "solver/solverreport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ProblemState Problem(char mode, int method) {
  ProblemState s;
  s.ProblemMode = mode;
  s.Method = method;
  return s;
}

RunResult Worked(long steps, long rejected, long evaluations) {
  RunResult r;
  r.Stats = {steps, rejected, evaluations};
  return r;
}

struct WorkRow {
  const char* Name;
  char Mode;
  int Method;
  const char* Text;  // nullptr: nothing to report
};

class SolverWork : public testing::TestWithParam<WorkRow> {};

TEST_P(SolverWork, NamesTheMethodAndItsCounts) {
  const WorkRow& r = GetParam();
  const auto text = SolverWorkText(Problem(r.Mode, r.Method), Worked(1234, 12, 7456));
  if (r.Text == nullptr) {
    EXPECT_FALSE(text) << *text;
  } else {
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, r.Text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolverWork,
    testing::Values(
        WorkRow{"DormandPrince", '1', 1, "Dormand-Prince 5(4): 1234 steps, 12 rejected, 7456 evaluations"},
        WorkRow{"Bdf", '3', 2, "BDF: 1234 steps, 12 rejected, 7456 evaluations"},
        WorkRow{"ClassicalMethod", '2', 0, nullptr},
        // A pursuit runs the classical method whatever the problem holds.
        WorkRow{"Pursuit", '4', 2, nullptr},
        // A number no method has runs as the classical method.
        WorkRow{"UnknownMethod", '1', kMethodCount, nullptr},
        WorkRow{"NegativeMethod", '1', -1, nullptr}),
    [](const testing::TestParamInfo<WorkRow>& info) { return info.param.Name; });

TEST(SolverFailed, TellsTheMethodAndTheSolversReason) {
  RunResult r;
  r.Stop = PassStop::SolverFailed;
  r.SolverMessage = "the tolerances cannot be met at t = 1.5; increase them";
  EXPECT_EQ(SolverFailedText(Problem('2', 2), r),
            "BDF gave up\rThe tolerances cannot be met at t = 1.5; increase them\rGraphing Terminated..");
}

// The backward pass runs first: its failure is the one told, even when the
// forward pass then failed as well.
TEST(SolverFailed, InTheBackwardPassFirst) {
  RunResult r;
  r.Backward.Stop = PassStop::SolverFailed;
  r.Backward.SolverMessage = "backward reason";
  r.Stop = PassStop::SolverFailed;
  r.SolverMessage = "forward reason";
  EXPECT_EQ(SolverFailedText(Problem('1', 1), r),
            "Dormand-Prince 5(4) gave up in the backward pass\rBackward reason\rGraphing Terminated..");
  r.Stop = PassStop::Finished;
  EXPECT_TRUE(SolverFailedText(Problem('1', 1), r));
}

TEST(SolverFailed, NothingForTheOtherStops) {
  for (PassStop stop : {PassStop::Finished, PassStop::OutOfRange, PassStop::EvalFailed,
                        PassStop::StoreFull, PassStop::Cancelled}) {
    RunResult r;
    r.Stop = stop;
    r.Backward.Stop = stop;
    r.SolverMessage = "left over";
    EXPECT_FALSE(SolverFailedText(Problem('1', 2), r)) << static_cast<int>(stop);
  }
}

}  // namespace
