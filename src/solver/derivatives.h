#pragma once
// The right-hand sides of the problem at one point. The integrator calls
// them at every stage; the direction field and sample solutions need the
// same slopes without a run.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "formula/evaluator.h"
#include "formula/nativecode.h"
#include "solver/odesystem.h"
#include "solver/rk4code.h"

// Y(t), Z(t), then DX[1] .. DX[5] at (t, Point.X) of the evaluator's problem
// state; Point.T becomes t. Stops at the first right-hand side without a
// value, leaving EvalFailed set and the later DX untouched, and returns its
// number; returns 0 when all five have values. Failures of Y and Z do not
// stop it.
int EvalDerivatives(Evaluator& ev, double t);

// EvalDerivatives for the thousands of stages of a run, prepared once per
// pass: a constant right-hand side is its constant, one that has machine
// code is called directly, and when all five are such, a stage (or a whole
// step) runs as one piece of machine code. Y(t) and Z(t) are each evaluated
// at every stage only when some formula of the run reads it; the other's
// stored value is brought up to date by CatchUp alone, which the run calls
// before anything outside it can look (an observer, a poll, its end).
class RunDerivatives final : public OdeSystem, private Rk4Code {
 public:
  explicit RunDerivatives(Evaluator& ev) : ev_(ev), s_(ev.State()) {}

  // The prepared right-hand sides as a system: as Evaluate at (t, x), the
  // evaluation point moved to x first.
  int Derivatives(double t, const Vec5& x, Vec5& dx) override {
    if (&x != &s_.Point.X) s_.Point.X = x;
    return Evaluate(t, [&dx](int k, double d) { dx[k] = d; });
  }
  // The stage and step code, when the formulas allow it (Fused).
  Rk4Code* Rk4() override { return fused_ ? this : nullptr; }
  // Point.T and Point.X become (t, x), after Y and Z caught up with the
  // point of the last evaluation (see CatchUp).
  void Settle(double t, const Vec5& x) override {
    s_.Point.T = t;
    if (behind_) CatchUp(s_.Point.X);
    s_.Point.X = x;
  }
  // Where Z(t) switches pieces or starts a period, when the run reads Z.
  bool NextJump(double t, double toward, double& at) override;
  // A poll may have let an edit of the formulas in.
  void Resume() override {
    if (!Current()) Prepare();
  }

  // Prepares for the formulas of the problem as they are now.
  void Prepare();
  // Whether the formulas are still those prepared for.
  bool Current() const;

  // As EvalDerivatives(ev, t), except for Point.Y and Point.Z (see CatchUp).
  // use(k, DX[k]) is called for every right-hand side that has a value, in
  // order, with the value still in a register.
  template <class Use>
  int Evaluate(double t, Use&& use) {
    Begin(t);
    const char* base = ev_.NativeBase();
    for (int k = 1; k <= 5; ++k) {
      const Rhs& r = rhs_[k];
      double d = r.Value;
      if (r.Way == Way::Slot) {
        std::memcpy(&d, base + r.Offset, sizeof d);
      } else if (r.Way == Way::Pure) {
        bool unused = false;
        d = r.Fn(base, &unused);
      } else if (r.Way == Way::Other) {
        d = EvaluateOther(k);
        if (s_.EvalFailed) return k;
      }
      s_.DX[k] = d;
      use(k, d);
    }
    // Every right-hand side had a value, the last one too: no flag is set.
    ev_.EvalUndefined = false;
    ev_.EvalError = false;
    return 0;
  }

  // Whether the stages of a run can go through the stage code: every
  // right-hand side is a constant, one value or machine code that cannot
  // set a flag, and machine code for whole stages could be made.
  bool Fused() const { return fused_; }
  // Whether whole steps can go through the step code as well.
  bool WholeSteps() const override { return fused_ && step_ != nullptr && quietStep_ != nullptr; }

  // Point.Y and Point.Z as the skipped evaluations would have left them: Y and
  // Z at Point.T and x, the point of the last evaluation. Flags, Point.T and Point.X
  // keep their values.
  void CatchUp(const Vec5& x);
  // Whether an evaluation skipped Y or Z since the last CatchUp.
  bool Behind() const { return behind_; }

 private:
  enum class Way : std::uint8_t {
    Constant,  // a constant without flags
    Slot,      // one value of the state, at Offset
    Pure,      // machine code that cannot set a flag
    Other,     // through EvaluateEquation
  };
  struct Rhs {
    enum Way Way = Way::Other;
    double Value = 0;
    NativeFn Fn = nullptr;
    std::int32_t Offset = 0;
  };

  // What every evaluation at t starts with: Point.T, the failure cleared, and
  // Y and Z each evaluated or left for CatchUp.
  void Begin(double t) {
    s_.Point.T = t;
    s_.EvalFailed = false;
    StoreNeeded();
    if (!(needY_ && needZ_)) behind_ = true;
  }
  // Y by its machine code and Z from constant pieces where they allow it:
  // the values and flags of the general way, without its look-ups.
  void StoreNeeded() {
    if (needY_) {
      bool unused = false;
      s_.Point.Y = yFn_ ? yFn_(ev_.NativeBase(), &unused) : ev_.EvaluateY();
    }
    if (needZ_) {
      if (zConstant_) {
        s_.Point.Z = ev_.ZFromPieces(ev_.ZTime(s_.Point.T), z1_, z2_);
        ev_.EvalUndefined = false;
        ev_.EvalError = false;
      } else {
        s_.Point.Z = ev_.EvaluateZ(s_.Point.T);
      }
    }
  }
  // The stage code at Point.X (xs first when `first`), as GenerateStageCode says.
  void Stage(StageKind kind, double t, const Vec5& xs, bool first, double* inc,
             double h) override {
    if (first) s_.Point.X = xs;
    Begin(t);
    stages_[static_cast<int>(kind)](&ev_.Point(), xs.data(), inc, s_.DX.data(), h);
    ev_.EvalUndefined = false;
    ev_.EvalError = false;
  }
  void BackTo(const Vec5& x) override { s_.Point.X = x; }
  // The step code from row, as GenerateStepCode says.
  void Step(const double* row, double* newRow, double h) override {
    s_.EvalFailed = false;
    behind_ = !(needY_ && needZ_);
    step_(&ev_.Point(), row, newRow, s_.DX.data(), this, h);
    ev_.EvalUndefined = false;
    ev_.EvalError = false;
  }

  // The step code that leaves the point and dx alone; the flags stay as
  // the run's last Step leaves them.
  void QuietStep(const double* row, double* newRow, double h) override {
    quietStep_(&ev_.Point(), row, newRow, s_.DX.data(), this, h);
  }

  // StoreNeeded for the step code, at each of its stages.
  static void StoreNeededAt(void* self) { static_cast<RunDerivatives*>(self)->StoreNeeded(); }

  // The general path, for a right-hand side that may fail or has no
  // machine code: DX[k], or 0 with EvalFailed set.
  double EvaluateOther(int k);
  void PrepareStages();

  Evaluator& ev_;
  ProblemState& s_;
  std::array<Rhs, 6> rhs_{};
  // The compiled formulas are held so the code stays valid whatever happens
  // to the texts; the revisions tell whether the texts changed.
  std::array<std::shared_ptr<const CompiledFormula>, 8> held_{};
  std::array<std::uint64_t, 8> revisions_{};
  std::array<const FormulaText*, 8> texts_{};
  int count_ = 0;        // EquationCount prepared for
  bool needY_ = true;    // Y is evaluated at every stage
  bool needZ_ = true;    // Z is evaluated at every stage
  NativeFn yFn_ = nullptr;  // Y's machine code, when Y cannot fail
  bool zConstant_ = false;  // both pieces of Z are constants without flags
  double z1_ = 0, z2_ = 0;
  bool behind_ = false;  // Point.Y and Point.Z wait for CatchUp
  bool fused_ = false;
  // The stage code, by StageKind, and what it was made for (held, so that
  // no other formula can take the place of one in memory).
  std::array<std::unique_ptr<NativeCode>, 3> stageCode_{};
  std::array<StageFn, 3> stages_{};
  std::unique_ptr<NativeCode> stepCode_;
  StepFn step_ = nullptr;
  std::unique_ptr<NativeCode> quietStepCode_;
  StepFn quietStep_ = nullptr;
  std::array<std::shared_ptr<const CompiledFormula>, 5> stagesFor_{};
  int stagesCount_ = -1;
  bool stagesStore_ = false;  // the step code stores Y or Z
};
