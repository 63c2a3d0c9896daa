/*
 * Runs the sweep command, which computes the problem once for each point of a grid built from the
 * --vary axes and writes one CSV row per run. ParseSweepOptions hands each argument to
 * ReadSweepOption, then checks the problem options, requires at least one axis, and checks every
 * axis against the mode and equation count. RunSweepCommand applies the options to a single
 * ProblemState and writes the header only for part 1. It then passes ComputeSweep a SweepStop, a
 * progress callback feeding ProgressLine and a row callback built on AppendSweepRow. SweepStop
 * watches the output stream, so a failed write ends the remaining runs as a time limit or signal
 * does.
 */
#include "cli/sweepcommand.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "cli/batchstop.h"
#include "cli/fdstream.h"
#include "cli/messages.h"
#include "sweep/sweep.h"

const std::string kSweepUsage =
    "usage: quelm sweep --mode 1|2|3|4 --vary NAME=FROM:TO:COUNT [--vary ...] [options]\n"
    "       quelm sweep --problem FILE --vary NAME=FROM:TO:COUNT [--vary ...] [options]\n"
    "\n"
    "Computes the solution of the problem, as the Draw button does, at every\n"
    "point of a grid and prints one CSV row per run: the varied values first,\n"
    "then the reports, every number as %.17g (it reads back as the same\n"
    "double), a header row first. The runs go over all cores; the rows come\n"
    "out in the same order and bytes whatever the number of threads.\n"
    "\n"
    "options:\n" +
    std::string(kProblemOptionsHelp) +
    "  --vary NAME=FROM:TO:COUNT\n"
    "                       COUNT values of NAME evenly from FROM to TO (both\n"
    "                       included): a parameter a .. f, an initial value\n"
    "                       x1 .. x5 or the step. Repeat it for a grid: the runs\n"
    "                       go as nested loops in the order given, the first\n"
    "                       --vary slowest, the last fastest\n"
    "  --report LIST        what each row reports, in this order, from:\n"
    "                         final   final_t, final_x1 ..: the last row computed\n"
    "                         min, max, mean   min_x1 .. and so on: over the rows\n"
    "                                 computed (equally spaced in t)\n"
    "                         period  period_x1 ..: the mean time between upward\n"
    "                                 crossings of the variable's mean over the\n"
    "                                 second half of the rows (linear between rows,\n"
    "                                 each after a fall of 1 % of its range below\n"
    "                                 the mean); empty with fewer than two, or when\n"
    "                                 the variable is at rest\n"
    "                         stop    finished, out_of_range, no_value_xK,\n"
    "                                 too_many_steps (the first 9999 steps were\n"
    "                                 computed), solver_failed; backward_ in front\n"
    "                                 when the backward pass stopped so\n"
    "                         attractor  rest (no variable moves by more than 1e-6\n"
    "                                 relative over the last tenth of the rows),\n"
    "                                 periodic (crossings as for period, at least\n"
    "                                 three, times and peaks within 1 %),\n"
    "                                 escaped (out of range), failed (any other\n"
    "                                 early stop) or undecided\n"
    "                       (default: final,stop)\n"
    "  --threads N          runs at once (default: one for each core this process\n"
    "                       may use)\n"
    "  --shard K/N          only the K-th of N equal contiguous parts of the runs;\n"
    "                       the header comes with part 1 only, so the N parts'\n"
    "                       outputs put together in order are the whole sweep's\n" +
    kMaxSecondsHelp +
    "  -h, --help           print this text\n"
    "\n"
    "With the backward option the statistics cover the forward pass.\n"
    "When standard error is a terminal, a line there counts the runs done.\n"
    "\n"
    "Exit status: 0 when every run was computed and printed, also runs that\n"
    "stopped early (their stop column says why); 1 when --max-seconds, SIGINT or\n"
    "SIGTERM stopped the sweep or standard output could not be written, after\n"
    "the rows of the runs done so far and one line on standard error; 2 for a\n"
    "bad option or value.\n";

namespace {

// The largest value --threads accepts; four digits hold it, which is why ReadThreads refuses
// longer text.
constexpr int kMaxThreads = 1024;

// The grid size is checked after each axis is added, so the product of the counts so far never
// passes kMaxSweepRuns. A name given twice is refused rather than overwritten.
bool ReadVary(OptionReader& r, SweepOptions& o) {
  std::string text, why;
  if (!r.Value("--vary", text)) return false;
  std::optional<SweepAxis> axis = ParseSweepAxis(text, why);
  if (!axis) return r.BadValue("--vary", text, why);
  for (const SweepAxis& a : o.Axes)
    if (a.Name == axis->Name) return r.BadValue("--vary", text, axis->Name + " is varied twice");
  o.Axes.push_back(*axis);
  if (!SweepRunsFit(o.Axes))
    return r.BadValue("--vary", text,
                      "the grid would hold more than " + std::to_string(kMaxSweepRuns) + " runs");
  return true;
}

bool ReadReport(OptionReader& r, SweepOptions& o) {
  std::string text, why;
  if (!r.Value("--report", text)) return false;
  std::optional<std::vector<SweepReport>> reports = ParseSweepReports(text, why);
  if (!reports) return r.BadValue("--report", text, why);
  // A later --report replaces the whole list from an earlier one.
  o.Reports = *reports;
  return true;
}

bool ReadThreads(OptionReader& r, SweepOptions& o) {
  std::string text;
  if (!r.Value("--threads", text)) return false;
  int v = 0;
  // At most four digits keep v at or below 9999, so the loop cannot overflow an int.
  bool ok = !text.empty() && text.size() <= 4;
  for (const char c : text) {
    ok = ok && c >= '0' && c <= '9';
    // ok stays false after the first non-digit, so "+4", "-1" and "4x" are all refused; "0012"
    // reads as 12.
    if (ok) v = v * 10 + (c - '0');
  }
  // After the digit check, the range check refuses 0 and anything from 1025 up, such as "2000".
  if (!ok || v < 1 || v > kMaxThreads)
    return r.BadValue("--threads", text,
                      "expected a whole number from 1 to " + std::to_string(kMaxThreads));
  o.Threads = v;
  return true;
}

bool ReadShard(OptionReader& r, SweepOptions& o) {
  std::string text, why;
  if (!r.Value("--shard", text)) return false;
  std::optional<ShardChoice> shard = ParseShard(text, why);
  if (!shard) return r.BadValue("--shard", text, why);
  o.Shard = *shard;
  return true;
}

// The sweep's own options come first, then the time limit, then the shared problem options.
bool ReadSweepOption(OptionReader& r, SweepOptions& o) {
  const std::string& a = r.Current();
  if (a == "--help" || a == "-h") return o.Help = true;
  if (a == "--vary") return ReadVary(r, o);
  if (a == "--report") return ReadReport(r, o);
  if (a == "--threads") return ReadThreads(r, o);
  if (a == "--shard") return ReadShard(r, o);
  OptionRead read = ReadMaxSecondsOption(r, o.MaxSeconds);
  if (read == OptionRead::NotMine) read = ReadProblemOption(r, o);
  switch (read) {
    case OptionRead::Read: return true;
    case OptionRead::Failed: return false;
    case OptionRead::NotMine: break;
  }
  return r.Unexpected("formulas go after --eq1 .. --eq5");
}

// Stops the sweep at the time limit, on a signal, or once the rows can no
// longer be written.
class SweepStop : public WorkPoll {
 public:
  SweepStop(std::optional<double> maxSeconds, const std::ostream& out)
      : batch_(maxSeconds), out_(out) {}
  // The stream state is checked first, so a failed write stops further runs without waiting for
  // the time limit.
  bool KeepGoing() override {
    if (!out_) return false;
    return batch_.KeepGoing();
  }
  // A failed stream counts as stopped, but Reason only describes the time limit or a signal.
  bool Stopped() const override { return !out_ || batch_.Stopped(); }
  std::string Reason() const { return batch_.Reason(); }

 private:
  BatchStop batch_;
  const std::ostream& out_;
};

// "runs D of N" on a terminal line of its own, at most four times a second.
class ProgressLine {
 public:
  explicit ProgressLine(std::ostream* err) : err_(err) {}
  void Show(std::int64_t done, std::int64_t total) {
    if (!err_) return;
    const auto now = std::chrono::steady_clock::now();
    // Skips an update when a line is already shown, the runs are not all done and less than 250 ms
    // have passed. The final call with done equal to total is always drawn.
    if (shown_ && done < total && now - last_ < std::chrono::milliseconds(250)) return;
    last_ = now;
    shown_ = true;
    char line[96];
    // The percentage uses integer division: 37 of 200 runs shows 18 %; a total of 0 shows 100 %.
    // snprintf truncates rather than overruns the 96-byte buffer.
    std::snprintf(line, sizeof line, "\rquelm sweep: %lld of %lld runs (%d %%)",
                  static_cast<long long>(done), static_cast<long long>(total),
                  static_cast<int>(total > 0 ? done * 100 / total : 100));
    *err_ << line << std::flush;
  }
  // The line rubbed out again, before any message.
  void Clear() {
    // The carriage return goes back to the start of the line, and the terminal escape erases to
    // the end of it.
    if (err_ && shown_) *err_ << "\r\x1b[K" << std::flush;
    shown_ = false;
  }

 private:
  std::ostream* err_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

std::optional<SweepOptions> ParseSweepOptions(const std::vector<std::string>& args,
                                              std::string& error) {
  OptionReader r("sweep", args, error);
  SweepOptions o;
  for (; !r.AtEnd(); r.Next()) {
    if (!ReadSweepOption(r, o)) return std::nullopt;
    if (o.Help) return o;
  }
  if (!CheckProblemOptions(r, o)) return std::nullopt;
  // Reached only after the problem options passed their checks; a sweep with nothing varied is
  // refused.
  if (o.Axes.empty()) {
    r.Fail("--vary is required: what the sweep varies, as NAME=FROM:TO:COUNT");
    return std::nullopt;
  }
  const int equations = EquationCountOf(o);
  for (const SweepAxis& a : o.Axes) {
    // Which names an axis may use depends on the mode and the equation count, so each axis is
    // checked only after every option is known. The first axis that fails is reported.
    const std::string why = SweepAxisProblem(a, o.Mode, equations);
    if (!why.empty()) {
      r.Fail("--vary " + a.Name + ": " + why);
      return std::nullopt;
    }
  }
  return o;
}

int RunSweepCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    bool progress) {
  std::string error;
  const std::optional<SweepOptions> options = ParseSweepOptions(args, error);
  if (!options) {
    err << error << '\n';
    return 2;
  }
  std::string why;
  if (options->Help) {
    out << kSweepUsage;
  } else {
    ProblemState state;
    ApplyProblemOptions(*options, state);
    const SweepGrid grid(options->Axes);
    // A pursuit reports four values per run; other modes report one per equation.
    const int n = state.ProblemMode == '4' ? 4 : state.EquationCount;
    // Only part 1 writes the header, so the parts' outputs joined in order hold it once.
    if (options->Shard.K == 1) {
      std::vector<std::string> names;
      for (const SweepAxis& a : grid.Axes()) names.push_back(a.Name);
      out << SweepHeader(names, options->Reports, n);
    }
    // The stop also watches out, so runs end once rows can no longer be written.
    SweepStop stop(options->MaxSeconds, out);
    ProgressLine line(progress ? &err : nullptr);
    std::string row;
    // ShardOf picks the contiguous range of runs for part K of N. The callbacks report progress
    // and write each finished run's row.
    const bool whole = ComputeSweep(
        state, grid, ShardOf(grid.Runs(), options->Shard.K, options->Shard.N), options->Threads,
        &stop, [&line](std::int64_t done, std::int64_t total) { line.Show(done, total); },
        [&](std::int64_t run, const RunSummary& summary) {
          // The row buffer is shared across calls and cleared before each run's row is built.
          row.clear();
          AppendSweepRow(row, grid.Values(run), options->Reports, summary);
          out.write(row.data(), static_cast<std::streamsize>(row.size()));
        });
    // The progress line is erased before any message is written to standard error.
    line.Clear();
    // When the stream failed, the flush check below gives the message instead, since SweepStop's
    // reason covers only the time limit and signals.
    if (!whole && out) why = stop.Reason() + "; the rows of the runs done so far are printed";
  }
  // A failed write returns 1 even when every run was computed.
  if (!out.flush()) {
    err << "quelm sweep: standard output: " << StreamErrorText(out) << '\n';
    return 1;
  }
  if (!why.empty()) {
    err << "quelm sweep: " << why << '\n';
    return 1;
  }
  return 0;
}
