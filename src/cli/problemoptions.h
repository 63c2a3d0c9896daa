#pragma once
// The problem options every batch command that works on a problem takes
// (mode, equations, initial values, domain, step, parameters, Y(t), Z(t),
// speed ratio, backward), the plotting window, and the reader that turns
// command-line words into them with one message style for every command.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/problemstate.h"

struct WindowRanges {
  double HorzMin = 0, HorzMax = 0, VertMin = 0, VertMax = 0;
};

struct ProblemOptions {
  char Mode = 0;   // '1' .. '4'
  int Count = 0;   // mode '3': 3, 4 or 5; 0 = not given
  std::array<std::optional<std::string>, 6> Eqn;  // Eqn[1] .. Eqn[5]
  std::vector<double> Init, Domain, Params;        // leading values only
  std::optional<double> Step, ZPeriod, ZCut, SpeedRatio;
  std::optional<std::string> Y, Z1, Z2;
  bool Backward = false;
  // --problem FILE: the file's mode and settings, as read; the options
  // before it are dropped, those after it apply on top.
  std::shared_ptr<const ProblemState> Problem;
  // Only for commands that read --window (ReadWindowOption).
  std::optional<WindowRanges> Window;
};

// The --help lines of the problem options, and of --window.
extern const char* const kProblemOptionsHelp;
extern const char* const kWindowOptionHelp;

// Walks through a command's words (args[0] is the first option). Every
// failure becomes one line "quelm <command>: ..." in error and makes the
// reading functions return false.
class OptionReader {
 public:
  OptionReader(std::string command, const std::vector<std::string>& args, std::string& error);

  bool AtEnd() const { return pos_ >= args_.size(); }
  const std::string& Current() const { return args_[pos_]; }
  void Next() { ++pos_; }

  bool Fail(const std::string& message);
  bool BadValue(const std::string& name, const std::string& value, const std::string& why);
  // The word after the option `name`.
  bool Value(const std::string& name, std::string& value);
  // A finite number; `positive` refuses 0 and below.
  bool Number(const std::string& name, std::optional<double>& out, bool positive = false);
  // Finite numbers separated by commas, at most maxCount of them.
  bool List(const std::string& name, std::size_t maxCount, std::vector<double>& out);
  bool Text(const std::string& name, std::optional<std::string>& out);
  // The current word is no option of the command: an unknown option, or a
  // stray argument with `hint` telling where such words belong.
  bool Unexpected(const std::string& hint);

 private:
  std::string command_;
  const std::vector<std::string>& args_;
  std::string& error_;
  std::size_t pos_ = 0;
};

// What reading the current word did: it is not this group's option, it
// was read (with its value), or it was this group's option but failed.
enum class OptionRead { NotMine, Read, Failed };

// Reads the current word if it is a problem option.
OptionRead ReadProblemOption(OptionReader& reader, ProblemOptions& options);
// Reads --window HMIN,HMAX,VMIN,VMAX: four finite numbers, each range
// increasing and one the pixel mapping can resolve.
OptionRead ReadWindowOption(OptionReader& reader, ProblemOptions& options);
// What every command that reads problem options requires once all words
// are read: a mode, and --count only in mode 3.
bool CheckProblemOptions(OptionReader& reader, const ProblemOptions& options);

// The number of equations the options ask for.
int EquationCountOf(const ProblemOptions& options);

// The mode's defaults, then a problem file's settings (under another mode
// or count than the file's, the mode's own axis variables), then the window as the axes dialog sets it (TRes and,
// in mode 1, TEnd follow it), then the other options on top, so that
// --domain wins over the window.
void ApplyProblemOptions(const ProblemOptions& options, ProblemState& state);
