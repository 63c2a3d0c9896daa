/*
 * Gives the right-hand sides their values at one point, either by the general evaluator path or by
 * the prepared, faster ways of a run. Prepare compiles the eight texts, sorts each of the five
 * equations into a way, decides whether Y and Z must be evaluated at every stage, and then calls
 * PrepareStages. PrepareStages makes stage and step machine code only when no equation needs the
 * general path, and it keeps that code while the formulas, count and store flag stay the same.
 * Current compares revisions and the count so that Resume can prepare again. CatchUp fills in the
 * Y and Z that stages skipped, and NextJump gives the integrator the breaks of Z.
 */
#include "solver/derivatives.h"

#include <algorithm>
#include <cmath>

int EvalDerivatives(Evaluator& ev, double t) {
  ProblemState& s = ev.State();
  s.Point.T = t;
  // A failure left over from an earlier call is cleared here, or the loop would stop at k = 1.
  s.EvalFailed = false;
  s.Point.Y = ev.EvaluateY();
  s.Point.Z = ev.EvaluateZ(t);
  for (int k = 1; k <= 5; ++k) {
    s.DX[k] = ev.EvaluateEquation(k);
    if (s.EvalFailed) return k;
  }
  return 0;
}

void RunDerivatives::Prepare() {
  // Indices 0–4 are the equations, 5 is Y, and 6 and 7 are the two pieces of Z. The uses of held_
  // below rely on this order.
  texts_ = {&s_.EqnText[1], &s_.EqnText[2], &s_.EqnText[3], &s_.EqnText[4],
            &s_.EqnText[5], &s_.YText,      &s_.ZText1,     &s_.ZText2};
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    held_[i] = ev_.Compiled(*texts_[i]);
    revisions_[i] = texts_[i]->revision();
  }
  bool equationsReadY = false, equationsReadZ = false;
  for (int k = 1; k <= 5; ++k) {
    const CompiledFormula& c = *held_[k - 1];
    equationsReadY = equationsReadY || c.ReadsY();
    equationsReadZ = equationsReadZ || c.ReadsZ();
    Rhs& r = rhs_[k];
    // The reset falls back to Other, so a formula that lost its shortcut does not keep the old
    // way.
    r = Rhs{};
    if (c.shortcut() == CompiledFormula::Shortcut::Constant) {
      r.Way = Way::Constant;
      r.Value = c.ConstantValue();
    } else if (c.shortcut() == CompiledFormula::Shortcut::Slot) {
      r.Way = Way::Slot;
      r.Offset = c.SlotOffset();
    } else if (c.shortcut() == CompiledFormula::Shortcut::Native && !c.CanFail()) {
      r.Way = Way::Pure;
      r.Fn = c.Native();
    }
  }
  // A Y or Z formula that reads the stored values depends on the earlier
  // stages, so Y and Z can then be skipped at none.
  bool piecesReadStored = false;
  for (std::size_t i = 5; i < 8; ++i)
    piecesReadStored = piecesReadStored || held_[i]->ReadsY() || held_[i]->ReadsZ();
  needY_ = equationsReadY || piecesReadStored;
  needZ_ = equationsReadZ || piecesReadStored;
  const CompiledFormula& y = *held_[5];
  yFn_ = y.shortcut() == CompiledFormula::Shortcut::Native && !y.CanFail() ? y.Native() : nullptr;
  const CompiledFormula& z1 = *held_[6];
  const CompiledFormula& z2 = *held_[7];
  zConstant_ = z1.shortcut() == CompiledFormula::Shortcut::Constant &&
               z2.shortcut() == CompiledFormula::Shortcut::Constant;
  // These are read whatever the shortcut is, but they are used only when zConstant_ holds.
  z1_ = z1.ConstantValue();
  z2_ = z2.ConstantValue();
  behind_ = false;
  count_ = s_.EquationCount;
  PrepareStages();
}

// The stage code depends on the five right-hand sides and the number of
// equations; it is made again only when one of them changed.
void RunDerivatives::PrepareStages() {
  fused_ = false;
  std::array<std::shared_ptr<const CompiledFormula>, 5> formulas{};
  for (int k = 1; k <= 5; ++k) {
    // If any equation needs the general path, no code is made and fused_ stays false.
    if (rhs_[k].Way == Way::Other) return;
    formulas[k - 1] = held_[k - 1];
  }
  const int n = std::clamp(s_.EquationCount, 0, 5);
  const bool store = needY_ || needZ_;
  if (formulas != stagesFor_ || n != stagesCount_ || store != stagesStore_) {
    // The cache is cleared first: if a generation fails below, the next call tries again rather
    // than trusting partial code.
    stagesFor_ = {};
    std::array<const AstNodes*, 5> trees{};
    std::array<int, 5> roots{};
    for (int k = 0; k < 5; ++k) {
      trees[k] = &formulas[k]->Tree();
      roots[k] = formulas[k]->TreeRoot();
    }
    for (int kind = 0; kind < 3; ++kind) {
      stageCode_[kind] = GenerateStageCode(trees, roots, n, static_cast<StageKind>(kind));
      if (!stageCode_[kind]) return;
      stages_[kind] = stageCode_[kind]->As<StageFn>();
    }
    // Formulas that need more registers than a whole step leaves them still
    // go stage by stage.
    const StoreFn storeFn = store ? &RunDerivatives::StoreNeededAt : nullptr;
    stepCode_ = GenerateStepCode(trees, roots, n, storeFn);
    step_ = stepCode_ ? stepCode_->As<StepFn>() : nullptr;
    quietStepCode_ = GenerateStepCode(trees, roots, n, storeFn, false);
    quietStep_ = quietStepCode_ ? quietStepCode_->As<StepFn>() : nullptr;
    stagesFor_ = formulas;
    stagesCount_ = n;
    stagesStore_ = store;
  }
  // This is also reached when the cached code already fits.
  fused_ = true;
}

bool RunDerivatives::Current() const {
  if (s_.EquationCount != count_) return false;
  for (std::size_t i = 0; i < texts_.size(); ++i)
    if (texts_[i] == nullptr || texts_[i]->revision() != revisions_[i]) return false;
  return true;
}

double RunDerivatives::EvaluateOther(int k) {
  const double d = ev_.EvaluateEquation(k);
  s_.DX[k] = d;
  return d;
}

void RunDerivatives::CatchUp(const Vec5& x) {
  if (!behind_) return;
  behind_ = false;
  // The last evaluation's flags are saved so that these catch-up evaluations leave them as they
  // were.
  const bool undefined = ev_.EvalUndefined, error = ev_.EvalError;
  const Vec5 saved = s_.Point.X;
  s_.Point.X = x;
  // When needY_ is set, Y was already evaluated at every stage and is current.
  if (!needY_) s_.Point.Y = ev_.EvaluateY();
  if (!needZ_) s_.Point.Z = ev_.EvaluateZ(s_.Point.T);
  s_.Point.X = saved;
  ev_.EvalUndefined = undefined;
  ev_.EvalError = error;
}

bool RunDerivatives::NextJump(double t, double toward, double& at) {
  const double start = s_.TStart, period = s_.ZPeriod, cut = s_.ZSwitch;
  if (!needZ_ || !(period > 0) || !std::isfinite(period) || !std::isfinite(t) ||
      !std::isfinite(start) || !std::isfinite(toward) || toward == t)
    return false;
  const bool forward = toward > t;
  // Example: start 0, period 2, cut 0.5, t 3.1 forward toward 10 gives k = 1. The candidates are
  // 0, 0.5, 2, 2.5, 4 and 4.5; the nearest one ahead is 4.
  const double k = std::floor((t - start) / period);
  // The jumps of the periods around t: each period starts with the first
  // piece and switches to the second at the cut.
  bool found = false;
  for (double j = k - 1; j <= k + 1; ++j) {
    for (double jump : {start + j * period, start + cut + j * period}) {
      const bool ahead = forward ? jump > t && jump <= toward : jump < t && jump >= toward;
      // The caller's value of at is never compared until a first jump has been found.
      if (ahead && (!found || (forward ? jump < at : jump > at))) {
        at = jump;
        found = true;
      }
    }
  }
  return found;
}
