#include "solver/capture.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "solver/integrator.h"

namespace {

double Gap(const CapturePoint& a) { return std::hypot(a.P1 - a.Q1, a.P2 - a.Q2); }

// Whether the direction from pursuer to pursued turned round between a and b.
bool WentThrough(const CapturePoint& a, const CapturePoint& b) {
  const double dot = (a.P1 - a.Q1) * (b.P1 - b.Q1) + (a.P2 - a.Q2) * (b.P2 - b.Q2);
  return dot < 0;
}

}  // namespace

void CaptureWatch::Start(const CapturePoint& at) {
  last_ = at;
  distance_ = Gap(at);
  caughtAt_.reset();
  predicted_.reset();
  if (distance_ < threshold_) caughtAt_ = at.T;
}

bool CaptureWatch::Step(const CapturePoint& at) {
  const double d0 = distance_;
  const double d1 = Gap(at);
  const CapturePoint before = last_;
  last_ = at;
  distance_ = d1;
  // A step out of range ends the run; its positions mean nothing.
  const bool outOfRange = !(std::fabs(at.P1 - before.P1) < kJumpLimit &&
                            std::fabs(at.P2 - before.P2) < kJumpLimit &&
                            std::fabs(at.Q1 - before.Q1) < kJumpLimit &&
                            std::fabs(at.Q2 - before.Q2) < kJumpLimit);
  if (caughtAt_ || !std::isfinite(d1) || outOfRange) return false;
  const double h = at.T - before.T;
  if (WentThrough(before, at)) {
    caughtAt_ = before.T + h * d0 / (d0 + d1);
  } else if (d1 < threshold_) {
    // Closing at the step's average rate, the gap reaches the threshold this far in.
    const double f = d0 > d1 ? (d0 - threshold_) / (d0 - d1) : 1.0;
    caughtAt_ = before.T + h * std::clamp(f, 0.0, 1.0);
  } else if (predicted_ && (h > 0 ? *predicted_ <= at.T : *predicted_ >= at.T)) {
    caughtAt_ = predicted_;
  } else {
    // Near the end the steps cannot follow the chase: once the gap would
    // close within two more steps at the rate of this one, that is when,
    // unless a later step sees the end itself. A step too coarse to close
    // in leaves the last such estimate as it is.
    const double closing = d0 - d1;
    if (closing > 0 && d1 < 2 * closing) predicted_ = at.T + h * d1 / closing;
    return false;
  }
  return true;
}

std::string CaptureText(const CaptureWatch& watch) {
  if (watch.CaughtAt()) return "Caught at t = " + FixedText(*watch.CaughtAt(), 0, 4);
  return "Distance " + FixedText(watch.Distance(), 0, 4);
}
