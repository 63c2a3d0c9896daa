#pragma once
// A stop asked of the whole process by a signal (the batch tool's SIGINT
// and SIGTERM). The handler only records the signal; the batch tool's work
// poll reads it between pieces of work, which then end as a cancel does.

// Records the signal; safe to call from a signal handler.
void RequestProcessStop(int signal) noexcept;
// The signal that asked for the stop, 0 while none did.
int ProcessStopSignal() noexcept;
