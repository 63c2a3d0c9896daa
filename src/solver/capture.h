#pragma once
// When a pursuer catches the pursued. Checked step by step: the pursuit is
// caught in the first step that ends within `threshold` of the pursued, or
// that carries the pursuer through it (the direction between the two turns
// round within the step, so the distance passed through a minimum near 0).
// The capture time is interpolated within that step, the distance taken to
// change linearly: where it reaches the threshold, or 0 when the pursuer
// went through (the distance then counted negative past the pursued).
// Near the end the steps are too coarse to follow the chase: once the gap
// would close within two more steps at the rate of the last one, the
// capture is put where that rate takes it, and reported once a step gets
// there without seeing the end itself.
#include <optional>
#include <string>

struct CapturePoint {
  double T, P1, P2, Q1, Q2;  // time, pursued (x1, x2), pursuer (x3, x4)
};

class CaptureWatch {
 public:
  explicit CaptureWatch(double threshold) : threshold_(threshold) {}

  void Start(const CapturePoint& at);
  // The position after the next step; true when this step catches.
  bool Step(const CapturePoint& at);

  double Distance() const { return distance_; }
  const std::optional<double>& CaughtAt() const { return caughtAt_; }

 private:
  double threshold_;
  CapturePoint last_{};
  double distance_ = 0;
  std::optional<double> caughtAt_;
  std::optional<double> predicted_;
};

// The read-out of a pursuit: "Caught at t = 2.0000" once caught, else the
// current distance, "Distance 1.2345".
std::string CaptureText(const CaptureWatch& watch);
