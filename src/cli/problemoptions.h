#pragma once
// The problem options every batch command that works on a problem takes
// (mode, equation count, a problem file and the settings of
// kProblemSettings that have an option), the plotting window, the picture
// settings, and the reader that turns command-line words into them with
// one message style for every command.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/problemstate.h"
#include "problem/settings.h"

struct ProblemOptions {
  char Mode = 0;   // '1' .. '4'
  int Count = 0;   // mode '3': 3, 4 or 5; 0 = not given
  // The settings the options gave, by row of kProblemSettings; a list
  // option gives its leading rows.
  std::array<std::optional<SettingValue>, kSettingCount> Given;
  // --problem FILE: the file's mode and settings, as read; the options
  // before it are dropped, those after it apply on top.
  std::shared_ptr<const ProblemState> Problem;

  // What the options gave for the setting of a key (one of the table's).
  std::optional<SettingValue>& At(std::string_view key);
  const std::optional<SettingValue>& At(std::string_view key) const;
  bool Has(std::string_view key) const { return At(key).has_value(); }
  template <typename T>
  std::optional<T> Get(std::string_view key) const {
    const std::optional<SettingValue>& v = At(key);
    return v ? std::optional<T>(std::get<T>(*v)) : std::nullopt;
  }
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
  bool Colour(const std::string& name, std::optional<::Colour>& out);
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

// Reads the current word if it is a problem option: --mode, --count,
// --problem, or the option of a setting that is neither the window nor the
// picture's.
OptionRead ReadProblemOption(OptionReader& reader, ProblemOptions& options);
// Reads --window HMIN,HMAX,VMIN,VMAX: four finite numbers, each range
// increasing and one the pixel mapping can resolve.
OptionRead ReadWindowOption(OptionReader& reader, ProblemOptions& options);
// Reads the option of a picture setting: --axes, the colours, the title
// and the labels.
OptionRead ReadPictureOption(OptionReader& reader, ProblemOptions& options);
// What every command that reads problem options requires once all words
// are read: a mode, and --count only in mode 3.
bool CheckProblemOptions(OptionReader& reader, const ProblemOptions& options);

// The number of equations the options ask for.
int EquationCountOf(const ProblemOptions& options);

// The mode's defaults, then a problem file's settings (under another mode
// or count than the file's, the mode's own axis variables), then the window
// as the axes dialog sets it (TRes and, in mode 1, TEnd follow it), then
// every other setting an option gave, so that --domain wins over the window.
void ApplyProblemOptions(const ProblemOptions& options, ProblemState& state);
