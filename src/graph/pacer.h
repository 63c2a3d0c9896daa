#pragma once
// Keeps the window responsive during a long computation: lets the host
// process pending events at most every interval, and reports a cancel
// (ContinueDrawing cleared while events ran) to the work, which then stops
// cleanly. An ordinary drawing finishes its computation before the first
// interval ends and so behaves exactly as without a pacer.
#include <chrono>

#include "base/problemstate.h"
#include "base/workpoll.h"
#include "graph/drawhost.h"

inline constexpr std::chrono::milliseconds kPaceInterval{50};

class Pacer : public WorkPoll {
 public:
  using Clock = std::chrono::steady_clock;

  Pacer(ProblemState& state, DrawHost& host, std::chrono::milliseconds interval = kPaceInterval);

  // Events when the interval has passed since the last ones; false once cancelled.
  bool KeepGoing() override;
  bool Stopped() const override { return cancelled_; }
  // Events now, whatever the interval (a drawing does this before every
  // segment); false once cancelled.
  bool ProcessNow();

 private:
  ProblemState& s_;
  DrawHost& host_;
  std::chrono::milliseconds interval_;
  Clock::time_point last_;
  bool cancelled_ = false;
};
