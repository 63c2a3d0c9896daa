#pragma once
// What a drawing routine needs from the application besides a canvas: a
// chance for pending events, the pacing delay and a message box. The GUI
// implements it; core tests use a recording one.
#include <string>

class DrawHost {
 public:
  virtual ~DrawHost() = default;
  // Lets the GUI handle pending events (Cancel Draw, the speed bar, repaints).
  virtual void ProcessEvents() = 0;
  // Waits at least ms milliseconds without handling events.
  virtual void Delay(int ms);
  virtual void ShowMessage(const std::string& text) = 0;
};

// Waits at least ms milliseconds, measured on a monotonic clock so that a
// wrapping tick counter or a clock change cannot prolong the wait. The
// thread sleeps instead of spinning; it handles no events either way.
void MonotonicDelay(int ms);
