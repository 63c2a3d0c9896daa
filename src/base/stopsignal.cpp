#include "base/stopsignal.h"

#include <csignal>

namespace {

// Written by a signal handler: nothing but a volatile sig_atomic_t is safe there.
volatile std::sig_atomic_t stopSignal = 0;

}  // namespace

void RequestProcessStop(int signal) noexcept { stopSignal = static_cast<std::sig_atomic_t>(signal); }

int ProcessStopSignal() noexcept { return stopSignal; }
