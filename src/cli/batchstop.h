#pragma once
// How a batch command is stopped from outside: --max-seconds, SIGINT and
// SIGTERM. Each ends the work as Cancel Draw ends a drawing: what was
// computed so far is printed or written, one line on standard error says
// why, and the status is 1.
#include <chrono>
#include <optional>
#include <string>

#include "base/workpoll.h"
#include "cli/problemoptions.h"

extern const char* const kMaxSecondsHelp;

// Reads --max-seconds N (a positive number of seconds, fractions allowed).
OptionRead ReadMaxSecondsOption(OptionReader& reader, std::optional<double>& maxSeconds);

// The options every command that analyses a problem over its window
// takes: --max-seconds, the problem options and --window.
OptionRead ReadAnalysisOption(OptionReader& reader, ProblemOptions& options,
                              std::optional<double>& maxSeconds);

// SIGINT and SIGTERM only ask for a stop from now on (RequestProcessStop),
// also where the shell that started the program made it ignore SIGINT.
void CatchStopSignals();

// The poll a batch command installs around its work: it stops once the time
// limit has passed or a stop signal came.
class BatchStop : public WorkPoll {
 public:
  using Clock = std::chrono::steady_clock;

  explicit BatchStop(std::optional<double> maxSeconds);

  bool KeepGoing() override;
  bool Stopped() const override { return stopped_; }
  // Why the work stopped, as the one line says it after "quelm CMD: ";
  // empty while it goes on.
  std::string Reason() const;

 private:
  std::optional<double> maxSeconds_;
  Clock::time_point deadline_;
  bool stopped_ = false;
  int signal_ = 0;
};
