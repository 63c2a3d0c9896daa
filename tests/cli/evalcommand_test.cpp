// quelm eval: options, bindings, standard input and the output line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/evalcommand.h"

namespace {

struct Outcome {
  int Status;
  std::string Out;
  std::string Err;
};

Outcome Eval(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunEvalCommand(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(EvalCommand, OneLinePerFormulaWithItsStatus) {
  const Outcome r = Eval({"--x1", "3", "--x2", "7", "X1:X2", "1/0", "(1", "1/0+)", "0.1", "X1*-X2"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out,
            "7 ok\n"
            "0 undefined\n"
            "0 error\n"
            "0 undefined+error\n"
            "0.10000000000000001 ok\n"
            "0 error\n");
  EXPECT_EQ(r.Err, "");
}

TEST(EvalCommand, EveryOptionBindsItsName) {
  struct Row {
    const char* Option;
    const char* Formula;
  };
  const Row rows[] = {{"--t", "T"},   {"--x1", "X1"}, {"--x2", "X2"}, {"--x3", "X3"},
                      {"--x4", "X4"}, {"--x5", "X5"}, {"--a", "A"},   {"--b", "B"},
                      {"--c", "C"},   {"--d", "D"},   {"--e", "E"},   {"--f", "F"},
                      {"--y", "Y(0)"}, {"--z", "Z(0)"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Option);
    const Outcome r = Eval({row.Option, "-2.5e1", row.Formula});
    EXPECT_EQ(r.Out, "-25 ok\n");
  }
}

TEST(EvalCommand, Defaults) {
  EXPECT_EQ(Eval({"T+X1+X5+A+F+Y(1)+Z(1)"}).Out, "0 ok\n");
  // TRes 0.1: the unit step lies at 0.01.
  EXPECT_EQ(Eval({"U(0.01)", "U(0.011)"}).Out, "0 ok\n1 ok\n");
  EXPECT_EQ(Eval({"--tres", "1", "U(0.011)"}).Out, "0 ok\n");
}

TEST(EvalCommand, NonFiniteResults) {
  EXPECT_EQ(Eval({"1E999", "-1E999", "1E999-1E999", "-(1E999-1E999)", "FAC(171)"}).Out,
            "inf ok\n-inf ok\nnan ok\nnan ok\ninf ok\n");
}

TEST(EvalCommand, ReadsStandardInputWithoutFormulaArguments) {
  const Outcome r = Eval({"--x1", "2"}, "X1\n\n2E\r\nX1^3");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "2 ok\n0 error\n0 undefined\n8 ok\n");
  EXPECT_EQ(Eval({}, "").Out, "");
}

TEST(EvalCommand, FormulasMayStartWithAMinus) {
  EXPECT_EQ(Eval({"--x1", "3", "-X1^2", "-", "--", "--3", "--x1"}).Out,
            "-9 ok\n0 error\n3 ok\n0 error\n");
}

TEST(EvalCommand, BadOptionsAndValues) {
  struct Row {
    std::vector<std::string> Args;
    std::string Names;  // what the message must mention
  };
  const Row rows[] = {
      {{"--q", "1", "X1"}, "--q"},   {{"X1", "--t"}, "--t"},         {{"--t", "abc"}, "abc"},
      {{"--x1", "1e"}, "1e"},        {{"--a", ""}, "--a"},           {{"--b", "inf"}, "inf"},
      {{"--c", "0x10"}, "0x10"},     {{"--d", "1,5"}, "1,5"},        {{"--t=1", "X1"}, "--t=1"},
      {{"--x6", "1"}, "--x6"},       {{"--e", " 1"}, "--e"},         {{"--f", "nan"}, "nan"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Names);
    const Outcome r = Eval(row.Args, "X1\n");
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.Out, "");
    EXPECT_NE(r.Err.find(row.Names), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << "one line: " << r.Err;
  }
}

TEST(EvalCommand, PlainDecimalValuesAreAccepted) {
  for (const char* v : {"1", "-1", "+1", "1.", ".5", "-.5", "1e2", "1E-2", "007"}) {
    SCOPED_TRACE(v);
    const Outcome r = Eval({"--t", v, "T"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, FormatEvalLine(std::strtod(v, nullptr), false, false) + "\n");
  }
}

TEST(EvalCommand, Help) {
  const Outcome r = Eval({"--help"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, kEvalUsage);
  EXPECT_NE(r.Out.find("usage: quelm eval"), std::string::npos);
}

TEST(EvalCommand, LineTextIsPrintfsPercent17g) {
  for (double v : {0.0, -0.0, 1.0, 0.1, -2.5, 1e300, 5e-324, 123456789012345678.0, 1e-5, 1e16,
                   3.141592653589793}) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    EXPECT_EQ(FormatEvalLine(v, false, false), std::string(buf) + " ok");
  }
  EXPECT_EQ(FormatEvalLine(-std::nan(""), true, false), "nan undefined");
}

}  // namespace
