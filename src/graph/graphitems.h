#pragma once
// The graph's own drawings as items of a scene.
#include <memory>

#include "graph/scene.h"

// A pasted or opened picture, stretched over the whole graph image
// regardless of its proportions.
class PictureItem : public SceneItem {
 public:
  explicit PictureItem(PixelPicture picture)
      : picture_(std::make_shared<const PixelPicture>(std::move(picture))) {}
  SceneKind Kind() const override { return SceneKind::Picture; }
  bool Draw(SceneDraw& d) const override;
  // What Draw draws, for the command that pastes or opens the picture.
  void PutOver(GraphContext& g) const;

 private:
  std::shared_ptr<const PixelPicture> picture_;
};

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
