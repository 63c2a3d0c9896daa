#pragma once
// Y(t) and Z(t) as items of a scene. Each keeps its formulas, its colour
// and the domain and step it was drawn over; the parameters are those of
// the drawing. Neither draws while t is not across.
#include "graph/scene.h"

// Y(t) as its command draws it, without the draw delay. The drawing lists
// its samples in the function rows, as the command's does.
class YFunctionItem : public SceneItem {
 public:
  // Y(t) as the command draws it now: the state's YText, CurveColor and domain.
  explicit YFunctionItem(const ProblemState& s)
      : text_(s.YText), colour_(s.CurveColor), tStart_(s.TStart), tEnd_(s.TEnd),
        step_(s.StepSize) {}
  SceneKind Kind() const override { return SceneKind::YFunction; }
  bool Draw(SceneDraw& d) const override;
  const FormulaText& Text() const { return text_; }

 private:
  FormulaText text_;
  Colour colour_;
  double tStart_, tEnd_, step_;
};

// Z(t) over whole periods as its command draws it.
class ZFunctionItem : public SceneItem {
 public:
  // Z(t) as the command draws it now: the state's pieces, period, cut,
  // CurveColor and domain.
  explicit ZFunctionItem(const ProblemState& s)
      : z1_(s.ZText1), z2_(s.ZText2), period_(s.ZPeriod), cut_(s.ZSwitch), colour_(s.CurveColor),
        tStart_(s.TStart), tEnd_(s.TEnd), step_(s.StepSize) {}
  SceneKind Kind() const override { return SceneKind::ZFunction; }
  bool Draw(SceneDraw& d) const override;

 private:
  FormulaText z1_, z2_;
  double period_, cut_;
  Colour colour_;
  double tStart_, tEnd_, step_;
};
