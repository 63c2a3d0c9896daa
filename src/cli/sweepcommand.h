#pragma once
// The batch command `quelm sweep`: the problem's run at every point of a
// grid of parameters, initial values or steps, one CSV row per run.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/problemoptions.h"
#include "sweep/sweepgrid.h"
#include "sweep/sweepreport.h"

struct SweepOptions : ProblemOptions {
  std::vector<SweepAxis> Axes;
  std::vector<SweepReport> Reports{SweepReport::Final, SweepReport::Stop};
  int Threads = 0;  // 0: one for each core
  ShardChoice Shard;
  std::optional<double> MaxSeconds;
  bool Help = false;
};

extern const std::string kSweepUsage;

// Reads the options after the command name (args[0] is the first option).
// On a bad option or value returns nothing and puts a one-line message in error.
std::optional<SweepOptions> ParseSweepOptions(const std::vector<std::string>& args,
                                              std::string& error);

// The whole command: returns the exit status, 0 when every run of the
// shard was computed and printed (whether or not each run went to the end
// of its domain: the stop column says); 1 when --max-seconds, SIGINT or
// SIGTERM stopped the sweep or out could not be written, after the rows of
// the runs done so far and one line on err; 2 for bad usage, with a
// one-line message on err and nothing on out. With `progress`, a line on
// err counts the runs as they are done (for a terminal: it rewrites itself).
int RunSweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool progress = false);
