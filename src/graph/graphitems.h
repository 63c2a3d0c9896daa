#pragma once
// The graph's own drawings as items of a scene.
#include "graph/scene.h"

// The vertical line at x in its colour, from the bottom of the window to its top.
class VertLineItem : public SceneItem {
 public:
  VertLineItem(double x, Colour colour) : x_(x), colour_(colour) {}
  SceneKind Kind() const override { return SceneKind::VertLine; }
  bool Draw(SceneDraw& d) const override;
  double X() const { return x_; }

 private:
  double x_;
  Colour colour_;
};
