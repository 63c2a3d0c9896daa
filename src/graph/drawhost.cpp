/*
 * Waits out the pacing delay by sleeping, measured on the steady clock.
 */
#include "graph/drawhost.h"

#include <chrono>
#include <thread>

void DrawHost::Delay(int ms) { MonotonicDelay(ms); }

void MonotonicDelay(int ms) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  if (ms <= 0) return;
  const auto wanted = std::chrono::milliseconds(ms);
  // Measures again after each sleep and sleeps only the remainder, until the full wait has elapsed
  // on the steady clock.
  for (auto elapsed = Clock::now() - start; elapsed < wanted; elapsed = Clock::now() - start)
    std::this_thread::sleep_for(wanted - elapsed);
}
