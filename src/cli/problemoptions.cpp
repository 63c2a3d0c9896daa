/*
 * Turns a batch command's words into ProblemOptions and then into a ProblemState. OptionReader
 * walks the words one at a time; each reading method consumes the option's value and, on failure,
 * leaves one "quelm <command>: ..." line in the caller's error string. ReadProblemOption,
 * ReadWindowOption and ReadPictureOption share ReadSettingOption, which finds the current word
 * among the rows of kProblemSettings and stores its value in Given at that row's index. A command
 * tries these groups in turn until one answers other than NotMine. After the last word,
 * CheckProblemOptions validates the result, and ApplyProblemOptions lays the defaults, the problem
 * file, the window and then the remaining given settings onto the state, in that order.
 */
#include "cli/problemoptions.h"

#include <cmath>
#include <utility>

#include "base/hextext.h"
#include "base/numbers.h"
#include "base/safefile.h"
#include "cli/messages.h"
#include "graph/ranges.h"
#include "problem/datafile.h"
#include "problem/problemfile.h"

// Commands append this to their own usage text, so every problem option is described once. The
// lines listed here are the words ReadProblemOption answers to.
const char* const kProblemOptionsHelp =
    "  --mode M             1 one equation, 2 two, 3 three to five, 4 pursuit\n"
    "  --count N            number of equations in mode 3: 3, 4 or 5 (default 3)\n"
    "  --eq1 F .. --eq5 F   right-hand sides X1' .. X5'\n"
    "  --init V1,...,V5     initial values x1 .. x5\n"
    "  --domain T0,T1       t domain\n"
    "  --step H             step size, positive\n"
    "  --params A,...,F     parameters a .. f\n"
    "  --y F                Y(t)\n"
    "  --z1 F, --z2 F       the two pieces of Z(t)\n"
    "  --zperiod V          period of Z(t), positive\n"
    "  --zcut V             where Z(t) switches to its second piece\n"
    "  --speed-ratio V      pursuit: pursuer's speed / pursued's speed\n"
    "  --backward           integrate backwards from the start first\n"
    "  --method M           rk4 (classical Runge-Kutta at the fixed step, the\n"
    "                       default), dopri5 (adaptive Dormand-Prince 5(4)) or\n"
    "                       bdf (for stiff equations); modes 1-3\n"
    "  --rtol V, --atol V   relative and absolute tolerance of dopri5 and bdf,\n"
    "                       positive (default 1e-6 and 1e-9)\n"
    "  --problem FILE       every setting from a problem file (.wqp), as the\n"
    "                       window's Open Problem reads it; options after it\n"
    "                       override it, options before it are dropped\n"
    "  --data FILE          measured data, as the window's Open Data reads it\n"
    "                       (kept instead of a problem file's): t first, then a\n"
    "                       column per variable (x1 .. x5, or as a header row\n"
    "                       t,x1,x3 names them), separated by commas, semicolons,\n"
    "                       tabs or blanks; # comments; an empty cell or NA is\n"
    "                       missing\n";

// Kept apart from the problem options' text because --window is read by ReadWindowOption.
// IsProblemSetting excludes the window row, so ReadProblemOption never takes it.
const char* const kWindowOptionHelp =
    "  --window H0,H1,V0,V1 plotting window: horizontal range H0 .. H1, vertical\n"
    "                       range V0 .. V1 (default -5,5,-5,5); in mode 1 the\n"
    "                       domain then ends at H1 unless --domain says otherwise\n";

OptionReader::OptionReader(std::string command, const std::vector<std::string>& args,
                           std::string& error)
    : command_(std::move(command)), args_(args), error_(error) {}

// Always returns false so callers can write "return Fail(...)". The message replaces any earlier
// one, so the error string holds only the last failure.
bool OptionReader::Fail(const std::string& message) {
  error_ = "quelm " + command_ + ": " + message;
  return false;
}

bool OptionReader::BadValue(const std::string& name, const std::string& value,
                            const std::string& why) {
  // The value is quoted and the reason follows in parentheses. For example, --step abc yields: bad
  // value for --step: 'abc' (expected a decimal number ...).
  return Fail("bad value for " + name + ": " + Quoted(value) + " (" + why + ")");
}

bool OptionReader::Value(const std::string& name, std::string& value) {
  // pos_ points at the option itself, and its value must be the next word. Reading the value moves
  // pos_ onto it, so the caller's Next() then steps past both words. An option as the last word
  // fails without moving.
  if (pos_ + 1 >= args_.size()) return Fail("option " + name + " needs a value");
  value = args_[++pos_];
  return true;
}

bool OptionReader::Number(const std::string& name, std::optional<double>& out, bool positive) {
  std::string text;
  double v = 0;
  if (!Value(name, text)) return false;
  // With nonFinite false, inf and nan come back as a non-Ok status. They are reported through
  // NumberProblem like any malformed number.
  const NumberText status = ReadNumberText(text, v, /*nonFinite=*/false);
  if (status != NumberText::Ok) return BadValue(name, text, NumberProblem(status, false));
  // Zero is refused along with the negatives whenever positive is asked for.
  if (positive && !(v > 0)) return BadValue(name, text, "expected a positive number");
  out = v;
  return true;
}

// Splits at every comma, so empty items (a trailing comma, or "1,,2") reach ReadNumberText and are
// reported as bad numbers. The count limit is checked only once all items have parsed, so a bad
// item is reported before a list that is too long.
bool OptionReader::List(const std::string& name, std::size_t maxCount, std::vector<double>& out) {
  std::string text;
  if (!Value(name, text)) return false;
  out.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For the last item, comma is npos and substr takes the rest of the text; otherwise the length
    // is the distance to the comma. For "1,2.5" the items are "1" and then "2.5".
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    double v = 0;
    const NumberText status = ReadNumberText(item, v, /*nonFinite=*/false);
    if (status != NumberText::Ok) {
      const std::string why = NumberProblem(status, false);
      // A lone item equal to the whole text is quoted once. Inside a list, both the item and the
      // list are quoted, e.g. 'x' in '1,x,3'.
      if (item.size() == text.size()) return BadValue(name, text, why);
      return Fail("bad value for " + name + ": " + Quoted(item) + " in " + Quoted(text) + " (" +
                  why + ")");
    }
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (out.size() > maxCount)
    return BadValue(name, text,
                    "expected at most " + std::to_string(maxCount) +
                        " numbers separated by commas");
  return true;
}

bool OptionReader::Text(const std::string& name, std::optional<std::string>& out) {
  std::string text;
  if (!Value(name, text)) return false;
  out = text;
  return true;
}

// ::Colour names the global type, because this member function's name hides it inside the class.
bool OptionReader::Colour(const std::string& name, std::optional<::Colour>& out) {
  std::string text;
  if (!Value(name, text)) return false;
  out = ParseHexColour(text);
  if (!out) return BadValue(name, text, "expected a colour #RRGGBB such as #0000FF");
  return true;
}

bool OptionReader::Unexpected(const std::string& hint) {
  const std::string& a = Current();
  // Any word starting with a dash is called an option. A negative number standing where no option
  // expects a value is therefore reported as an unknown option, not as a stray argument.
  if (a.rfind("-", 0) == 0) return Fail("unknown option " + Quoted(a));
  return Fail("unexpected argument " + Quoted(a) + " (" + hint + ")");
}

// SettingIndex turns a key of the settings table into its row index; Given has one slot per row.
std::optional<SettingValue>& ProblemOptions::At(std::string_view key) {
  return Given[SettingIndex(key)];
}

const std::optional<SettingValue>& ProblemOptions::At(std::string_view key) const {
  return Given[SettingIndex(key)];
}

namespace {

// Called only once the word is known to belong to the group, so it never yields NotMine.
OptionRead Result(bool ok) { return ok ? OptionRead::Read : OptionRead::Failed; }

std::size_t RowIndex(const Setting& row) {
  // The row's position by pointer distance. This holds only for references into kProblemSettings
  // itself, which is how every loop here iterates.
  return static_cast<std::size_t>(&row - kProblemSettings.data());
}

// Gives the rows of a list option their values, the leading ones only:
// a list given again replaces the one before.
void GiveItems(ProblemOptions& o, std::string_view option, const std::vector<SettingValue>& items) {
  // Every row of the option is visited. A row whose Item lies beyond the given items is reset, so
  // "--init 1,2" after "--init 1,2,3" leaves x3 unset rather than 3.
  for (const Setting& row : kProblemSettings) {
    if (row.Option != option) continue;
    const auto item = static_cast<std::size_t>(row.Item);
    if (item < items.size()) o.Given[RowIndex(row)] = items[item];
    else o.Given[RowIndex(row)].reset();
  }
}

std::vector<SettingValue> AsItems(const std::vector<double>& values) {
  return {values.begin(), values.end()};
}

// "t" -> 0, "x1" .. "x5" -> 1 .. 5, either case.
std::optional<int> AxisVariable(const std::string& text) {
  if (text == "t" || text == "T") return 0;
  if (text.size() == 2 && (text[0] == 'x' || text[0] == 'X') && text[1] >= '1' && text[1] <= '5')
    return text[1] - '0';
  return std::nullopt;
}

bool ReadMode(OptionReader& r, ProblemOptions& o) {
  std::string text;
  if (!r.Value("--mode", text)) return false;
  // Only a single character '1' to '4' passes; "01" and "1.0" are refused. The mode is stored as
  // that character, as ProblemState's ProblemMode holds it.
  if (text.size() != 1 || text[0] < '1' || text[0] > '4')
    return r.BadValue("--mode", text, "expected 1, 2, 3 or 4");
  o.Mode = text[0];
  return true;
}

bool ReadCount(OptionReader& r, ProblemOptions& o) {
  std::optional<double> count;
  if (!r.Number("--count", count)) return false;
  // Read as a number, so "3.0" or "4e0" are accepted and converted. Any other value is refused,
  // and the message quotes the text exactly as given.
  if (*count != 3 && *count != 4 && *count != 5)
    return r.BadValue("--count", r.Current(), "expected 3, 4 or 5");
  o.Count = static_cast<int>(*count);
  return true;
}

bool ReadWindow(OptionReader& r, ProblemOptions& o) {
  const std::string name = "--window";
  std::vector<double> v;
  if (!r.List(name, 4, v)) return false;
  const std::string& text = r.Current();
  // List already refused more than four numbers; this refuses fewer.
  if (v.size() != 4) return r.BadValue(name, text, "expected four numbers HMIN,HMAX,VMIN,VMAX");
  for (int axis = 0; axis < 2; ++axis) {
    const double min = v[2 * axis], max = v[2 * axis + 1];
    const char* what = axis == 0 ? "horizontal" : "vertical";
    // The negated comparison also refuses equal ends, such as 2,2.
    if (!(min < max))
      return r.BadValue(name, text, std::string("the ") + what + " minimum must lie below its maximum");
    // UsableRange decides whether the pixel mapping can resolve the range. Both failures are
    // reported as too narrow or too wide.
    if (!UsableRange(min, max))
      return r.BadValue(name, text, std::string("the ") + what + " range is too narrow or too wide to plot");
  }
  // The values reach the window rows by item, in the order HMIN, HMAX, VMIN, VMAX. They are stored
  // only once both ranges have passed.
  GiveItems(o, name, AsItems(v));
  return true;
}

bool ReadAxes(OptionReader& r, ProblemOptions& o) {
  const std::string name = "--axes";
  std::string text;
  if (!r.Value(name, text)) return false;
  const std::size_t comma = text.find(',');
  std::optional<int> h, v;
  if (comma != std::string::npos) {
    h = AxisVariable(text.substr(0, comma));
    v = AxisVariable(text.substr(comma + 1));
  }
  // The vertical variable may not be t. "t,x2" gives h 0 and v 2 and passes, while "x1,t" and "x1"
  // (no comma) are refused. The equation count is not checked here.
  if (!h || !v || *v == 0)
    return r.BadValue(name, text, "expected t or x1 .. x5, a comma, then x1 .. x5");
  GiveItems(o, name, {*h, *v});
  return true;
}

bool ReadList(OptionReader& r, ProblemOptions& o, const std::string& name) {
  std::vector<double> v;
  // OptionItems gives the number of rows the option fills, which bounds how many numbers the list
  // may hold.
  if (!r.List(name, static_cast<std::size_t>(OptionItems(name)), v)) return false;
  GiveItems(o, name, AsItems(v));
  return true;
}

// One of the row's words, given as its place among them.
bool ReadWord(OptionReader& r, const Setting& row, std::optional<SettingValue>& given) {
  const std::string name(row.Option);
  std::string word;
  if (!r.Value(name, word)) return false;
  const std::optional<int> value = SettingWordValue(row, word);
  if (!value) return r.BadValue(name, word, "expected " + SettingWordList(row));
  given = *value;
  return true;
}

// One value, read as the row's kind.
bool ReadValue(OptionReader& r, ProblemOptions& o, const Setting& row) {
  const std::string name(row.Option);
  std::optional<SettingValue>& given = o.Given[RowIndex(row)];
  switch (row.Access.Kind) {
    case SettingKind::Formula:
    case SettingKind::Text: {
      std::optional<std::string> text;
      if (!r.Text(name, text)) return false;
      given = *text;
      return true;
    }
    case SettingKind::Number: {
      std::optional<double> v;
      if (!r.Number(name, v, /*positive=*/row.Rule == SettingRule::Positive)) return false;
      // For NotNegative rows a negative value is taken by its magnitude instead of being refused:
      // -2 is stored as 2.
      given = row.Rule == SettingRule::NotNegative ? std::fabs(*v) : *v;
      return true;
    }
    case SettingKind::Colour: {
      std::optional<Colour> c;
      if (!r.Colour(name, c)) return false;
      given = *c;
      return true;
    }
    // A flag takes no value word, so pos_ stays on the option.
    case SettingKind::Flag: given = true; return true;
    case SettingKind::Whole:
      if (!row.Words.empty()) return ReadWord(r, row, given);
      break;  // no other row reads a whole number alone
    case SettingKind::Table: break;  // read from a file by --data
  }
  // Reached for a row the table gives an option but no single-word reading.
  return r.Fail("option " + name + " cannot be read");
}

// The current word if it is the option of a row that `mine` takes.
OptionRead ReadSettingOption(OptionReader& r, ProblemOptions& o, bool (*mine)(const Setting&)) {
  const std::string a = r.Current();
  for (const Setting& row : kProblemSettings) {
    // A word matching a row that `mine` rejects is passed over, so another group's option stays
    // NotMine here. The caller can then try the next group.
    if (row.Option != a || !mine(row)) continue;
    switch (row.Form) {
      case OptionForm::Value: return Result(ReadValue(r, o, row));
      case OptionForm::List: return Result(ReadList(r, o, a));
      case OptionForm::Window: return Result(ReadWindow(r, o));
      case OptionForm::Axes: return Result(ReadAxes(r, o));
      // A row with Form None has no command-line form, so the search goes on through later rows.
      case OptionForm::None: break;
    }
  }
  return OptionRead::NotMine;
}

bool IsWindow(const Setting& row) { return row.Form == OptionForm::Window; }
bool IsProblemSetting(const Setting& row) { return !row.Picture && !IsWindow(row); }

bool ReadProblem(OptionReader& r, ProblemOptions& o) {
  std::string path, bytes;
  // ReadFileLimited returns a nonzero FileFault on failure, which turns the condition true. Its
  // text follows the quoted path in the message.
  if (!r.Value("--problem", path)) return false;
  // At most one byte more than a problem file may have; never waiting on a
  // pipe, a device or a /proc file.
  if (const FileFault fault = ReadFileLimited(path, kProblemFileMaxBytes, bytes))
    return r.Fail("cannot read the problem file " + Quoted(path) + ": " + FileFaultText(fault));
  ProblemFileError error;
  std::shared_ptr<const ProblemState> problem = ReadProblemFile(bytes, error);
  if (!problem) return r.Fail(ProblemFileMessage(Quoted(path), error));
  // The picture's options are no problem's: they stay.
  o.Count = 0;
  // Clearing every non-picture row is what drops the options given before --problem. Only options
  // after it apply on top of the file.
  for (const Setting& row : kProblemSettings)
    if (!row.Picture) o.Given[RowIndex(row)].reset();
  o.Problem = std::move(problem);
  // The file's mode becomes the options' mode. A later --mode still replaces it, and
  // ApplyProblemFile then keeps the file's settings under that mode.
  o.Mode = o.Problem->ProblemMode;
  return true;
}

bool ReadData(OptionReader& r, ProblemOptions& o) {
  std::string path, bytes;
  if (!r.Value("--data", path)) return false;
  if (const FileFault fault = ReadFileLimited(path, kDataFileMaxBytes, bytes))
    return r.Fail("cannot read the data file " + Quoted(path) + ": " + FileFaultText(fault));
  ProblemFileError error;
  std::optional<DataTable> table = ReadDataTable(bytes, error);
  if (!table) return r.Fail(ProblemFileMessage(Quoted(path), error));
  // Stored in the data row like any other setting. ApplyProblemOptions sets it after the problem
  // file, so it replaces the file's table.
  o.At("data") = std::move(*table);
  return true;
}

// The file's settings under the mode the options ask for.
void ApplyProblemFile(const ProblemState& file, ProblemState& s) {
  // The mode, count and axis variables chosen so far are saved before the file's settings are
  // copied over them.
  const char mode = s.ProblemMode;
  const int count = s.EquationCount;
  const int horz = s.HorzVar, vert = s.VertVar;
  CopyProblemSettings(file, s);
  // Under the file's own mode and count, its axes stay. Otherwise the saved axes, which
  // ApplyDefaults set for the chosen mode, come back, because the file's axes may name variables
  // the other mode lacks.
  if (file.ProblemMode != mode || file.EquationCount != count) {
    s.HorzVar = horz;
    s.VertVar = vert;
  }
  s.ProblemMode = mode;
  s.EquationCount = count;
}

}  // namespace

OptionRead ReadProblemOption(OptionReader& r, ProblemOptions& o) {
  const std::string a = r.Current();
  // The fixed options are matched first. Any other word is looked up in the settings table, among
  // rows that are neither the window nor the picture's.
  if (a == "--problem") return Result(ReadProblem(r, o));
  if (a == "--data") return Result(ReadData(r, o));
  if (a == "--mode") return Result(ReadMode(r, o));
  if (a == "--count") return Result(ReadCount(r, o));
  return ReadSettingOption(r, o, &IsProblemSetting);
}

OptionRead ReadWindowOption(OptionReader& r, ProblemOptions& o) {
  return ReadSettingOption(r, o, &IsWindow);
}

OptionRead ReadPictureOption(OptionReader& r, ProblemOptions& o) {
  return ReadSettingOption(r, o, [](const Setting& row) { return row.Picture; });
}

// Mode 0 means neither --mode nor --problem set it. Count 0 means --count was absent. An absent
// --method counts as 0 through value_or, so in mode 4 only a method given with a nonzero value is
// refused.
bool CheckProblemOptions(OptionReader& r, const ProblemOptions& o) {
  if (o.Mode == 0) return r.Fail("--mode is required");
  if (o.Count != 0 && o.Mode != '3') return r.Fail("--count applies to mode 3 only");
  // A pursuit is always stepped with the classical method.
  if (o.Mode == '4' && o.Get<int>("method").value_or(0) != 0)
    return r.Fail("--method applies to modes 1, 2 and 3 only (a pursuit runs rk4)");
  return true;
}

// Mode 3 takes --count first, then a mode-3 problem file's count, and otherwise 3. For example, a
// five-equation mode-3 file without --count gives 5. Every other mode character gives 4.
int EquationCountOf(const ProblemOptions& o) {
  switch (o.Mode) {
    case '1': return 1;
    case '2': return 2;
    case '3':
      if (o.Count != 0) return o.Count;
      return o.Problem && o.Problem->ProblemMode == '3' ? o.Problem->EquationCount : 3;
    default: return 4;
  }
}

// ProblemMode and EquationCount are set first because ApplyDefaults and ApplyProblemFile read
// them.
void ApplyProblemOptions(const ProblemOptions& o, ProblemState& s) {
  s.ProblemMode = o.Mode;
  s.EquationCount = EquationCountOf(o);
  ApplyDefaults(s);
  if (o.Problem) ApplyProblemFile(*o.Problem, s);
  // Gives the window's settings or all others; whether it gave any.
  const auto give = [&o, &s](bool window) {
    bool any = false;
    for (const Setting& row : kProblemSettings) {
      const std::optional<SettingValue>& value = o.Given[RowIndex(row)];
      if (IsWindow(row) != window || !value) continue;
      SetSetting(row, *value, s);
      any = true;
    }
    return any;
  };
  // FinishWindowRanges runs only when some window row was given, and always before the other rows
  // are set.
  if (give(/*window=*/true)) FinishWindowRanges(s, /*changed=*/true);
  give(/*window=*/false);
  CopyParameters(s);
}
