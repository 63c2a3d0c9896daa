#include "formula/evaluator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "formula/mathrules.h"

Evaluator::Evaluator(ProblemState& state)
    : state_(state), base_(reinterpret_cast<const char*>(&state.Point)) {
  const double** slots = context_.Slots;
  slots[SlotT] = &state.Point.T;
  for (int k = 1; k <= 5; ++k) slots[SlotX1 + k - 1] = &state.Point.X[k];
  slots[SlotA] = &state.Point.A;
  slots[SlotB] = &state.Point.B;
  slots[SlotC] = &state.Point.C;
  slots[SlotD] = &state.Point.D;
  slots[SlotE] = &state.Point.E;
  slots[SlotF] = &state.Point.F;
  slots[SlotTRes] = &state.TRes;
  slots[SlotY] = &state.Point.Y;
  slots[SlotZ] = &state.Point.Z;
}

double Evaluator::EvaluateFormula(const std::string& text) {
  return CompileFormula(text)->Run(context_, EvalError, EvalUndefined);
}

// The path for a text not compiled yet, and for one whose outcome has a flag
// or that has no machine code.
double Evaluator::EvaluateKept(const FormulaText& text) {
  const CompiledFormula* compiled = text.compiled_.get();
  if (compiled == nullptr) {
    compiled = Compiled(text).get();
    if (compiled->shortcut() != CompiledFormula::Shortcut::None) return EvaluateFormula(text);
  }
  return compiled->Run(context_, EvalError, EvalUndefined);
}

const std::shared_ptr<const CompiledFormula>& Evaluator::Compiled(const FormulaText& text) {
  if (!text.compiled_) text.compiled_ = CompileFormula(text.str(), &kPointOffsets);
  return text.compiled_;
}

void Evaluator::EvaluateFieldText(const std::string& text, double& value) {
  if (text.empty()) return;
  const double r = EvaluateFormula(text);
  if (!EvalUndefined && !EvalError) value = r;
}

// No such equation: fail rather than read outside the texts.
double Evaluator::NoSuchEquation() {
  EvalError = true;
  state_.EvalFailed = true;
  return 0;
}

double Evaluator::EvaluateZ(double t, bool* pieceFailed) {
  const double s = ZTime(t);
  const double savedT = state_.Point.T;
  state_.Point.T = s;
  const double z1 = EvaluateFormula(state_.ZText1);
  const bool failed1 = EvalUndefined || EvalError;
  const double z2 = EvaluateFormula(state_.ZText2);
  const bool failed2 = EvalUndefined || EvalError;
  state_.Point.T = savedT;
  if (pieceFailed != nullptr) *pieceFailed = failed1 || failed2;
  return ZFromPieces(s, z1, z2);
}

namespace {

// Up to this many whole periods away, t moves by one period at a time;
// further away a single fmod stands in, as a tiny period far from the start
// would otherwise take practically forever.
constexpr int kPeriodSteps = 4096;

// The exponent of the lowest set bit of a finite x other than 0: x is an
// odd integer times 2 to that power.
int LowestBit(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return -1074 + std::countr_zero(fraction);
  return biased - 1075 + std::countr_zero(fraction | (std::uint64_t{1} << 52));
}

// Whether t, t -+ period, ..., t -+ k*period are all doubles, so that every
// step of the loops in StepIntoPeriod up to the k-th is exact. They are all
// multiples of 2^g, g the lower of the lowest bits of t and period, and
// such a multiple is a double while it stays below 2^(53+g); being an
// arithmetic progression, they stay there when both ends do.
// The exponent e of 2^e <= |x| < 2^(e+1) for a normal x, below -1022 for
// 0 and the subnormals.
int Exponent(double x) {
  return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF) - 1023;
}

bool ExactChain(double t, double period, double end) {
  const int g = t == 0 ? LowestBit(period) : std::min(LowestBit(t), LowestBit(period));
  return Exponent(t) < 53 + g && Exponent(end) < 53 + g;
}

// Where the loops of StepIntoPeriod would be after k steps: when those
// steps are exact and still before the loop's end, the k steps are one
// fused multiply-add, exact too, and the loops go on from there exactly as
// they would have. Leaves s and budget alone otherwise.
void SkipExactSteps(double t, double start, double period, double& s, int& budget) {
  const double limit = start + period;
  const bool down = t >= limit;
  const double periods = std::fabs(t - start) / period;
  if (!(periods < budget)) return;
  // Two short of the estimate, so that rounding cannot carry it past the end.
  const double k = static_cast<double>(static_cast<int>(periods) - (down ? 2 : 1));
  if (!(k > 0)) return;
  const double skipped = std::fma(down ? -k : k, period, t);
  const bool before = down ? skipped >= limit : skipped < start;
  if (!before || !ExactChain(t, period, skipped)) return;
  s = skipped;
  budget -= static_cast<int>(k);
}

// t - k*period by single steps: exact for the small k it is used for, where
// start + fmod(t - start, period) would round twice. False when the steps
// would be too many or could not reach the period. Steps that are exact
// are skipped in one go, with the same outcome.
bool StepIntoPeriod(double t, double start, double period, double& s) {
  if (!(std::fabs(t - start) <= kPeriodSteps * period)) return false;
  int budget = kPeriodSteps + 2;
  s = t;
  SkipExactSteps(t, start, period, s, budget);
  while (s >= start + period) {
    if (--budget < 0) return false;
    s -= period;
  }
  while (s < start) {
    if (--budget < 0) return false;
    s += period;
  }
  return true;
}

double FmodIntoPeriod(double t, double start, double period) {
  double r = std::fmod(t - start, period);
  if (r < 0) r += period;
  return start + r;
}

}  // namespace

double ReduceIntoPeriod(double t, double start, double period) {
  // Already inside the period (or no period to reduce by): t stays as it is.
  if ((t >= start && t < start + period) || !(period > 0) || !std::isfinite(period) ||
      !std::isfinite(t) || !std::isfinite(start))
    return t;
  double s = 0;
  if (!StepIntoPeriod(t, start, period, s)) s = FmodIntoPeriod(t, start, period);
  // Rounding can land a hair outside; the ends of the interval are one
  // period apart, so the start stands for both.
  if (!(s < start + period) || s < start) s = start;
  return s;
}

// s = t - k*period, and whether it is where the loops of StepIntoPeriod end:
// every point of the chain from t to s is a double (each is a multiple of
// 2^g, g the lower of the lowest bits of t and period, and lies between t
// and s, so 2^(53+g) bounds them when it bounds both ends), s is inside the
// loop's bound and the point before it is not.
bool PeriodReducer::TryPeriods(double k, double t, double start, double period, double& s) const {
  if (k == 0) return false;
  s = productExact_ ? t - k * period : std::fma(-k, period, t);
  const int et = Exponent(t);
  const int es = Exponent(s);
  // t is a multiple of 2^(et-52), so g >= min(et - 52, periodLowBit_).
  if (!(es <= et && et < 53 + periodLowBit_)) return false;
  if (k > 0) return s < limit_ && s + period >= limit_ && s >= start;
  return s >= start && s - period < start;
}

double PeriodReducer::Reduce(double t, double start, double period) {
  if (start != start_ || period != period_ || !usable_) {
    start_ = start;
    period_ = period;
    k_ = 0;
    forward_ = false;
    usable_ = period > 0 && std::isfinite(period) && std::isfinite(start) && period >= 0x1p-1000;
    if (!usable_) return ReduceIntoPeriod(t, start, period);
    periodLowBit_ = LowestBit(period);
    // Fewer than 2^13 periods are tried; a period of 40 significant bits
    // or fewer times such a k is still a double.
    productExact_ = Exponent(period) - periodLowBit_ < 40;
    limit_ = start + period;
    forward_ = start >= 0 && productExact_;
    exactBelow_ = std::ldexp(1.0, std::min(53 + periodLowBit_, 1023));
  }
  if (t >= start && t < limit_) return t;
  // Zero, subnormals, infinities and NaN, and t beyond the stepping range,
  // go the general way.
  const int et = Exponent(t);
  if (!(et >= -1022 && et < 1024) || !(std::fabs(t - start) <= kPeriodSteps * period))
    return ReduceIntoPeriod(t, start, period);
  // A count is kept only well inside the stepping range, which the inline
  // case does not check.
  const auto keep = [this](double k) { k_ = std::fabs(k) < kPeriodSteps - 2 ? k : 0; };
  double s = 0;
  if (TryPeriods(k_, t, start, period, s)) return s;
  const double next = k_ + (t >= limit_ ? 1.0 : -1.0);
  if (TryPeriods(next, t, start, period, s)) {
    keep(next);
    return s;
  }
  s = ReduceIntoPeriod(t, start, period);
  keep(std::nearbyint((t - s) / period));
  return s;
}
