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
#include "formula/mathrules.h"
#include "base/formulatext.h"

// t moved by a whole number of periods into [start, start + period). A
// period that is not a positive finite number, or a t or start that is not
// finite, leaves t as it is. Up to a few thousand periods away the result
// is that of moving t one period at a time, so it is t - k*period exactly
// where the steps are exact (and then found without taking them); further
// away one fmod gives it.
double ReduceIntoPeriod(double t, double start, double period);

// ReduceIntoPeriod for the many close t of a run (four a step): the number
// of periods found last, or the next, is tried first, and where the steps
// it stands for are all exact the outcome is t - k*period with no search.
// Any other case goes to ReduceIntoPeriod, so the results are the same.
class PeriodReducer {
 public:
  double operator()(double t, double start, double period) {
    // The usual case inline: a forward run past the first period, in the
    // same period as last time. With start >= 0, s lies between 0 and t,
    // so the chain is exact when t is below exactBelow_.
    if (start == start_ && period == period_ && forward_ && k_ > 0 && t < exactBelow_) {
      const double s = t - k_ * period;
      if (s < limit_ && s + period >= limit_ && s >= start) return s;
    }
    return Reduce(t, start, period);
  }

 private:
  double Reduce(double t, double start, double period);
  bool TryPeriods(double k, double t, double start, double period, double& s) const;

  double start_ = 0, period_ = 0;  // what the fields below were found for
  bool usable_ = false;
  int periodLowBit_ = 0;           // period is an odd integer times 2^periodLowBit_
  bool productExact_ = false;      // k*period is exact for every k of the search range
  double limit_ = 0;               // start + period
  bool forward_ = false;           // the inline case applies: start >= 0, products exact
  double exactBelow_ = 0;          // 2^(53 + periodLowBit_)
  double k_ = 0;                   // the periods of the last reduction, negative upward
};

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
          const double v = compiled->Native()(NativeBase(), &EvalUndefined);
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
  // The evaluation point, with its copy of TRes brought up to date: what
  // the machine code of formulas compiled by Compiled reads (at
  // kPointOffsets). NativeBase is its address as a NativeFn takes it.
  EvalPoint& Point() {
    state_.Point.TRes = state_.TRes;
    return state_.Point;
  }
  const char* NativeBase() {
    Point();
    return base_;
  }

  // A numeric field: value is replaced only when text evaluates cleanly.
  void EvaluateFieldText(const std::string& text, double& value);
  // Right-hand side k = 1..5 at (Point.T, Point.X); sets EvalFailed when it has no value.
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
  // Y(t) at Point.T.
  double EvaluateY() { return EvaluateFormula(state_.YText); }
  // Z(t); pieceFailed (if given) tells whether either piece had an error.
  double EvaluateZ(double t, bool* pieceFailed = nullptr);
  // t reduced into Z's period, where its pieces are evaluated.
  double ZTime(double t) { return zReducer_(t, state_.TStart, state_.ZPeriod); }
  // Z from the values z1 and z2 of its pieces at s, t reduced into the period.
  double ZFromPieces(double s, double z1, double z2) const {
    const bool first = s < state_.TStart + state_.ZSwitch;
    const double w1 = first ? 1.0 : 0.0;
    const double w2 = first ? 0.0 : 1.0;
    return AddLeft(MulLeft(z1, w1), MulLeft(z2, w2));
  }

  ProblemState& State() { return state_; }

 private:
  double EvaluateKept(const FormulaText& text);
  // The double at a slot offset of the evaluation point.
  double StateValue(std::int32_t offset) const {
    double v;
    std::memcpy(&v, base_ + offset, sizeof v);
    return v;
  }
  double NoSuchEquation();

  ProblemState& state_;
  const char* base_;      // state_.Point as the machine code addresses it
  EvalContext context_;   // points at the same fields for the node tree
  PeriodReducer zReducer_;
};

