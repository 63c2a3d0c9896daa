#pragma once
// Shared by the formula tests: evaluates a text every way the program can
// (compiled from a string, compiled and kept in a FormulaText, reference)
// and insists that they agree bit for bit before a test looks at the result.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/problemstate.h"
#include "formula/evaluator.h"
#include "support/referenceevaluator.h"

// Keeps the compiler from computing a library function of a constant at
// build time, which may round differently from the run-time library.
inline double Rt(double x) {
  volatile double v = x;
  return v;
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline FormulaResult EvaluateAllWays(ProblemState& s, const std::string& text) {
  const FormulaResult ref = ReferenceEvaluateFormula(text, s);
  Evaluator ev(s);
  const double fromString = ev.EvaluateFormula(text);
  EXPECT_TRUE(SameBits(fromString, ref.Value)) << text << ": " << fromString << " vs " << ref.Value;
  EXPECT_EQ(ev.EvalUndefined, ref.Undefined) << text;
  EXPECT_EQ(ev.EvalError, ref.Error) << text;
  const FormulaText kept(text);
  for (int round = 0; round < 2; ++round) {
    const double fromKept = ev.EvaluateFormula(kept);
    EXPECT_TRUE(SameBits(fromKept, ref.Value)) << text;
    EXPECT_EQ(ev.EvalUndefined, ref.Undefined) << text;
    EXPECT_EQ(ev.EvalError, ref.Error) << text;
  }
  return ref;
}

// One row of an outcome table: the formula, and either its value (exact, or
// within a relative tolerance) or the flags it must raise.
struct OutcomeRow {
  const char* Name;
  std::string Formula;
  double Value;
  bool Undefined;
  bool Error;
  double RelTolerance = 0;  // 0: bit-exact value
};

inline void PrintTo(const OutcomeRow& row, std::ostream* os) { *os << row.Name; }

inline void ExpectOutcome(ProblemState& s, const OutcomeRow& row) {
  SCOPED_TRACE(row.Formula);
  const FormulaResult r = EvaluateAllWays(s, row.Formula);
  EXPECT_EQ(r.Undefined, row.Undefined);
  EXPECT_EQ(r.Error, row.Error);
  if (row.Undefined || row.Error) {
    EXPECT_TRUE(SameBits(r.Value, 0.0)) << "a flagged result must be +0, got " << r.Value;
  } else if (row.RelTolerance > 0) {
    EXPECT_NEAR(r.Value, row.Value, std::fabs(row.Value) * row.RelTolerance);
  } else if (std::isnan(row.Value)) {
    EXPECT_TRUE(std::isnan(r.Value)) << r.Value;
  } else {
    EXPECT_EQ(r.Value, row.Value);
    EXPECT_EQ(std::signbit(r.Value), std::signbit(row.Value)) << r.Value;
  }
}

inline std::string RowName(const char* name) {
  std::string s;
  for (const char* p = name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
}
