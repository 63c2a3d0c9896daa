#pragma once
// The formula evaluator and the evaluation services, bound to one problem.
// Errors are reported through the two flags and a result of 0, never thrown.
//
// A FormulaText is compiled on its first evaluation after each change and
// the compiled form is kept with the text; a plain string is compiled at
// every call, which suits the numeric fields of dialogs.
#include <cstring>
#include <memory>
#include <string>

#include "base/problemstate.h"
#include "formula/compiledformula.h"
#include "base/formulatext.h"

class Evaluator {
 public:
  explicit Evaluator(ProblemState& state);

  // Flags of the last evaluation.
  bool EvalUndefined = false;  // numeric or domain error
  bool EvalError = false;      // syntax error or full parse stack

  // Evaluates a formula at the point held in the problem state.
  double EvaluateFormula(const std::string& text);
  double EvaluateFormula(const FormulaText& text) {
    const CompiledFormula* compiled = text.compiled_.get();
    if (compiled != nullptr) [[likely]] {
      switch (compiled->shortcut()) {
        case CompiledFormula::Shortcut::Slot:
          EvalError = false;
          EvalUndefined = false;
          return StateValue(compiled->SlotOffset());
        case CompiledFormula::Shortcut::Native: {
          EvalError = false;
          EvalUndefined = false;
          const double v = compiled->Native()(base_, &EvalUndefined);
          return EvalUndefined ? 0.0 : v;
        }
        case CompiledFormula::Shortcut::Constant:
          EvalError = false;
          EvalUndefined = false;
          return compiled->ConstantValue();
        case CompiledFormula::Shortcut::None:
          break;
      }
    }
    return EvaluateKept(text);
  }

  // The compiled form of text, compiled now if it has none. A caller that
  // evaluates the same formulas very often (a run's right-hand sides) may
  // keep it while the text's revision stays the same.
  const std::shared_ptr<const CompiledFormula>& Compiled(const FormulaText& text);
  // The problem state as machine code addresses it: what to pass to a
  // NativeFn of a formula compiled by Compiled, and where its fields lie.
  const char* NativeBase() const { return base_; }
  const SlotOffsets& Offsets() const { return offsets_; }

  // A numeric field: value is replaced only when text evaluates cleanly.
  void EvaluateFieldText(const std::string& text, double& value);
  // Right-hand side k = 1..5 at (CurT, CurX); sets EvalFailed when it has no value.
  // Inline: a run calls it twenty times a step.
  double EvaluateEquation(int k) {
    EvalUndefined = false;
    EvalError = false;
    state_.EvalFailed = false;
    if (k < 1 || k > 5) [[unlikely]]
      return NoSuchEquation();
    const double r = EvaluateFormula(state_.EqnText[k]);
    if (EvalUndefined || EvalError) state_.EvalFailed = true;
    return r;
  }
  // Y(t) at CurT.
  double EvaluateY() { return EvaluateFormula(state_.YText); }
  // Z(t); pieceFailed (if given) tells whether either piece had an error.
  double EvaluateZ(double t, bool* pieceFailed = nullptr);

  ProblemState& State() { return state_; }

 private:
  double EvaluateKept(const FormulaText& text);
  // The double at a slot offset of the problem state.
  double StateValue(std::int32_t offset) const {
    double v;
    std::memcpy(&v, base_ + offset, sizeof v);
    return v;
  }
  double NoSuchEquation();

  ProblemState& state_;
  const char* base_;      // state_ as the machine code addresses it
  SlotOffsets offsets_;   // where the fields formulas read lie in a ProblemState
  EvalContext context_;   // points at the same fields for the node tree
};

// t moved by a whole number of periods into [start, start + period). A
// period that is not a positive finite number, or a t or start that is not
// finite, leaves t as it is. Up to a few thousand periods away the result
// is that of moving t one period at a time, so it is t - k*period exactly
// where the steps are exact (and then found without taking them); further
// away one fmod gives it.
double ReduceIntoPeriod(double t, double start, double period);
