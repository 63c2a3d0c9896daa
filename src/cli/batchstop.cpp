/*
 * Lets batch commands be stopped by a time limit or by SIGINT and SIGTERM. CatchStopSignals makes
 * those signals only record a stop request. A BatchStop, installed as the work poll, checks that
 * request and its deadline each time the work asks whether to go on. The option readers pick up
 * --max-seconds alongside the problem and window options, and Reason turns the cause into the line
 * written on standard error.
 */
#include "cli/batchstop.h"

#include <csignal>
#include <cstdio>

#include "base/stopsignal.h"

const char* const kMaxSecondsHelp =
    "  --max-seconds N      stop after N seconds, as when interrupted (SIGINT or\n"
    "                       SIGTERM): what was done so far is kept, status 1\n";

namespace {

// Longer limits than this are no limit (and keep the clock from overflowing).
constexpr double kLongestLimit = 1e9;

void OnStopSignal(int signal) { RequestProcessStop(signal); }

std::string Seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", s);
  return text;
}

}  // namespace

// Returns NotMine for any other word so that the caller can try its own readers; the value is
// asked for as a positive number.
OptionRead ReadMaxSecondsOption(OptionReader& r, std::optional<double>& maxSeconds) {
  if (r.Current() != "--max-seconds") return OptionRead::NotMine;
  return r.Number("--max-seconds", maxSeconds, /*positive=*/true) ? OptionRead::Read
                                                                   : OptionRead::Failed;
}

OptionRead ReadAnalysisOption(OptionReader& r, ProblemOptions& o,
                              std::optional<double>& maxSeconds) {
  // The first reader that claims the word wins, in the order --max-seconds, problem options,
  // window options; NotMine comes back when none claims it.
  OptionRead read = ReadMaxSecondsOption(r, maxSeconds);
  if (read == OptionRead::NotMine) read = ReadProblemOption(r, o);
  if (read == OptionRead::NotMine) read = ReadWindowOption(r, o);
  return read;
}

void CatchStopSignals() {
  struct sigaction action = {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Reads and writes go on after the handler: the stop is the poll's to make.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// A limit of 1e9 s or more becomes no limit. maxSeconds_ is declared before deadline_, so the
// deadline is built from the clamped value; without a limit the deadline is never consulted.
BatchStop::BatchStop(std::optional<double> maxSeconds)
    : maxSeconds_(maxSeconds && *maxSeconds < kLongestLimit ? maxSeconds : std::nullopt),
      deadline_(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(maxSeconds_.value_or(0)))) {}

// Sticky: once a poll sees a signal or the deadline, every later call returns false at once, and
// signal_ keeps what that poll read.
bool BatchStop::KeepGoing() {
  if (stopped_) return false;
  signal_ = ProcessStopSignal();
  stopped_ = signal_ != 0 || (maxSeconds_ && Clock::now() >= deadline_);
  return !stopped_;
}

std::string BatchStop::Reason() const {
  if (!stopped_) return {};
  if (signal_ == SIGINT) return "interrupted by SIGINT";
  if (signal_ == SIGTERM) return "terminated by SIGTERM";
  return "stopped at the time limit of " + Seconds(*maxSeconds_) + " s (--max-seconds)";
}
