#pragma once
// The solver's drawings as items of a scene: a run and a pursuit from their
// starts, the direction field and the sample solutions.
#include <string>

#include "graph/scene.h"

// What a run starts from: the initial values, the domain, the step and the
// direction; the formulas and parameters are those of the drawing.
struct RunStart {
  Vec5 InitX{};
  double TStart = 0, TEnd = 0, StepSize = 0;
  bool Backward = false;
};

// The run settings of the state, and putting them back.
RunStart RunStartOf(const ProblemState& s);
void ApplyRunStart(const RunStart& start, ProblemState& s);

// What a pursuit item notes besides its run's end (ItemEnds<RunResult>):
// the capture read-out, when the pursuer caught the pursued.
struct PursuitCatch {
  std::string Text;
};

// A run of modes '1'-'3' in its colour: the passes of the Draw button's run
// from its start, each drawn at once in the 2-pixel segments of the
// animation. Nothing in mode '4'.
class RunItem : public SceneItem {
 public:
  RunItem(const RunStart& start, Colour colour) : start_(start), colour_(colour) {}
  // The run the Draw button makes now: the state's start and CurveColor.
  explicit RunItem(const ProblemState& s) : RunItem(RunStartOf(s), s.CurveColor) {}
  SceneKind Kind() const override { return SceneKind::Run; }
  bool Draw(SceneDraw& d) const override;
  const RunStart& Start() const { return start_; }
  Colour Color() const { return colour_; }

 private:
  RunStart start_;
  Colour colour_;
};

// The Draw button's run as it makes it now: a pursuit in mode '4', else a run.
SceneItemPtr DrawButtonItem(const ProblemState& s);

// A pursuit (mode '4') from its start, with the speed ratio, the blinking
// markers and the pursuer's colour it was drawn with: every step as the
// animation draws it, without its waits. Nothing in other modes.
class PursuitItem : public SceneItem {
 public:
  explicit PursuitItem(const ProblemState& s)
      : start_(RunStartOf(s)), colour_(s.CurveColor), speedRatio_(s.SpeedRatio),
        blinking_(s.BlinkingOn) {}
  SceneKind Kind() const override { return SceneKind::Pursuit; }
  bool Draw(SceneDraw& d) const override;

 private:
  RunStart start_;
  Colour colour_;
  double speedRatio_;
  bool blinking_;
};

// The direction field in its colour over the window of the drawing, with
// the axes drawn again over it. Nothing while the axes do not fit.
class FieldItem : public SceneItem {
 public:
  explicit FieldItem(Colour colour) : colour_(colour) {}
  SceneKind Kind() const override { return SceneKind::Field; }
  bool Draw(SceneDraw& d) const override;

 private:
  Colour colour_;
};

// The sample solutions in their colour.
class SamplesItem : public SceneItem {
 public:
  explicit SamplesItem(Colour colour) : colour_(colour) {}
  SceneKind Kind() const override { return SceneKind::Samples; }
  bool Draw(SceneDraw& d) const override;

 private:
  Colour colour_;
};
