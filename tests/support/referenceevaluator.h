#pragma once
// A formula evaluator that works the slow, plain way: it prepares the text by
// inserting into it, scans it token by token and computes the value while the
// shift-reduce parser reduces, at every call. It is the yardstick the
// compiled evaluator is checked against in the tests and the fuzzer; the
// program itself uses Evaluator.
#include <string>
#include <string_view>

struct ProblemState;

struct FormulaResult {
  double Value = 0;
  bool Undefined = false;  // EvalUndefined
  bool Error = false;      // EvalError
};

// PrepareFormulaText done by rewriting the text in place, position by
// position, as the rule is stated.
std::string ReferencePrepareFormulaText(std::string_view text);

// Evaluates text with the names bound to the values in s.
FormulaResult ReferenceEvaluateFormula(std::string_view text, const ProblemState& s);
