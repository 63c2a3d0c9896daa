/*
 * Lets the host handle events during a long drawing, at most once per interval, and latches a
 * cancel once ContinueDrawing is found cleared.
 */
#include "graph/pacer.h"

Pacer::Pacer(ProblemState& state, DrawHost& host, std::chrono::milliseconds interval)
    : s_(state), host_(host), interval_(interval), last_(Clock::now()) {}

bool Pacer::KeepGoing() {
  if (cancelled_) return false;
  // Between intervals only the clock is read, so frequent polling costs little.
  if (Clock::now() - last_ >= interval_) return ProcessNow();
  return true;
}

bool Pacer::ProcessNow() {
  if (cancelled_) return false;
  host_.ProcessEvents();
  // The interval restarts after the events, so time spent handling them does not shorten the next
  // one.
  last_ = Clock::now();
  // Only events can cancel: Cancel Draw, closing the window, quitting.
  if (!s_.ContinueDrawing) cancelled_ = true;
  return !cancelled_;
}
