/*
 * Reads and writes problem files. ProblemFileText writes the format line, the mode and the
 * equation count, then each row of kProblemSettings through Writer, which quotes texts and writes
 * numbers in shortest round-trip form. ReadProblemFile works in stages. LineSplitter checks the
 * format line and the shape of each later line, and maps each key to its line and value. ReadMode
 * fixes the mode and the equation count. After the mode's defaults, Reader reads every row and
 * keeps the earliest fault. Then the window, the axis variables and the z settings are checked
 * against each other. The entries hold views into the caller's text, so that text must outlive the
 * reading.
 */
#include "problem/problemfile.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <variant>

#include "base/hextext.h"
#include "base/numbers.h"
#include "problem/datafile.h"
#include "graph/ranges.h"

namespace {

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExponentBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kPayloadMask = (std::uint64_t{1} << 52) - 1;
// The NaN that arithmetic makes: only the quiet bit set.
constexpr std::uint64_t kDefaultNanPayload = std::uint64_t{1} << 51;

// ---------------------------------------------------------------- text

// Length of the well-formed UTF-8 sequence at text[i], 0 when there is none
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  // A byte past the end reads as 0, which no continuation range holds, so a sequence that the end
  // of the text cuts off gives 0.
  const auto byte = [&](std::size_t k) -> unsigned {
    return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
  };
  const unsigned b0 = byte(i);
  const auto cont = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) {
    const unsigned b = byte(k);
    return b >= lo && b <= hi;
  };
  if (b0 < 0x80) return 1;
  // C0 and C1 could only start overlong two-byte forms, so valid lead bytes begin at C2.
  if (b0 >= 0xC2 && b0 <= 0xDF) return cont(i + 1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    // After E0 the second byte must be A0..BF (lower would be overlong), and after ED it may be at
    // most 9F (higher would be a surrogate); F0 and F4 narrow their second byte the same way,
    // against overlong forms and values past U+10FFFF.
    const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
    const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
    return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
  }
  return 0;
}

// How many UTF-16 units an edit box counts for text (a byte that is no
// UTF-8 counts one, as its replacement character would).
std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8SequenceLength(text, i);
    // A four-byte sequence lies beyond the 16-bit plane and takes a surrogate pair, so it counts
    // 2; every shorter sequence counts 1.
    units += n == 4 ? 2 : 1;
    // A byte that is no UTF-8 moves the loop on by one, so the loop always advances.
    i += n == 0 ? 1 : n;
  }
  return units;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Text between double quotes: a backslash and a quote escaped, controls and
// bytes that are no UTF-8 as \xHH, everything else (UTF-8 included) as it is.
std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = Utf8SequenceLength(text, i);
    // Quote and backslash are tested first because both are plain ASCII that would otherwise pass
    // as they are. Controls such as a tab or a line end then go out as \x09 or \x0A, which keeps
    // the value on one line. Reader's Unquote undoes every form, so a written text reads back byte
    // for byte.
    if (c == '\\' || c == '"') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (n == 0 || IsControl(c)) {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    ++i;
  }
  out += '"';
  return out;
}

// A key or value as a message shows it: printable ASCII as it is, the rest
// as \xHH, cut after 40 characters.
std::string Shown(std::string_view text) {
  std::string out = "'";
  for (std::size_t i = 0; i < text.size() && i < 40; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Backslash and apostrophe are escaped too, so the quotes around the shown text stay
    // unambiguous; the test works per byte, so UTF-8 text shows as several \xHH.
    if (c < 0x20 || c >= 0x7F || c == '\\' || c == '\'') {
      out += "\\x";
      AppendHexByte(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '\'';
  // The cut counts bytes, not characters; "..." marks that more followed.
  if (text.size() > 40) out += "...";
  return out;
}

// ---------------------------------------------------------------- writing

class Writer {
 public:
  // Each setting becomes one "key = value" line, the shape LineSplitter::Setting reads back.
  void Line(std::string_view key, std::string_view value) {
    out_ += key;
    out_ += " = ";
    out_ += value;
    out_ += '\n';
  }
  void Setting(const ::Setting& row, const ProblemState& s) {
    // A row marked to omit its default writes nothing while its value equals that of a
    // default-constructed problem; on reading, such a key stays at the mode's default.
    if (!SettingSaved(row, s)) return;
    // A row with words saves its int as the word that names it, not as the number.
    if (!row.Words.empty()) return Line(row.Key, Word(row, std::get<int>(GetSetting(row, s))));
    // Every other row writes the field it points at, with the Value overload chosen by the field's
    // type.
    std::visit([&](const auto* field) { Line(row.Key, Value(*field)); }, row.Access.Get(s));
  }

  std::string& Out() { return out_; }

 private:
  // A value no word names runs as the first word's; it is saved as that.
  static std::string_view Word(const ::Setting& row, int value) {
    const std::string_view word = SettingWord(row, value);
    return word.empty() ? row.Words.front() : word;
  }
  static std::string Value(const std::string& text) { return QuotedText(text); }
  static std::string Value(const FormulaText& text) { return QuotedText(text.str()); }
  static std::string Value(double value) { return ProblemNumberText(value); }
  static std::string Value(int value) { return std::to_string(value); }
  static std::string Value(bool value) { return value ? "on" : "off"; }
  static std::string Value(Colour value) { return HexColourText(value); }
  // The table as a data file holds it, its line ends as \x0A.
  static std::string Value(const DataTable& table) { return QuotedText(DataTableText(table)); }

  std::string out_;
};

// ---------------------------------------------------------------- reading

const std::set<std::string, std::less<>>& KnownKeys() {
  // Built once on first use, from the table plus the two keys ProblemFileText writes itself;
  // std::less<> lets a string_view be looked up without building a string.
  static const auto keys = [] {
    std::set<std::string, std::less<>> keys = {"mode", "equations"};
    for (const Setting& row : kProblemSettings) keys.emplace(row.Key);
    return keys;
  }();
  return keys;
}

struct Entry {
  int Line = 0;
  // A view into the text given to ReadProblemFile, trimmed of blanks; it is valid only while that
  // text lives.
  std::string_view Value;
};

using Entries = std::map<std::string, Entry, std::less<>>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs count as blanks; the splitter has already stripped a carriage return.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Keys are lower case only, so in "Mode = 1" the key stops before its first letter, and the line
// is refused as no key = value.
bool IsKeyChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// Whole digits, at most nine of them.
bool ReadWhole(std::string_view text, int& value) {
  // Nine digits keep the value below 10^9, within int, so the sum cannot overflow. There is no
  // sign, so negatives are refused, and value keeps its old content on failure.
  if (text.empty() || text.size() > 9) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// inf, -inf, nan, -nan and nan(0x...) with a payload.
bool ReadNonFinite(std::string_view text, double& value) {
  std::uint64_t sign = 0;
  if (!text.empty() && text.front() == '-') {
    sign = kSignBit;
    text.remove_prefix(1);
  }
  if (text == "inf") {
    value = std::bit_cast<double>(sign | kExponentBits);
    return true;
  }
  if (text == "nan") {
    value = std::bit_cast<double>(sign | kExponentBits | kDefaultNanPayload);
    return true;
  }
  // The shortest such form is "nan(0x", one hex digit and ")": eight characters.
  if (text.size() < 8 || text.substr(0, 6) != "nan(0x" || text.back() != ')') return false;
  const std::string_view digits = text.substr(6, text.size() - 7);
  // Thirteen hex digits hold 52 bits, the width of kPayloadMask.
  if (digits.empty() || digits.size() > 13) return false;
  std::uint64_t payload = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return false;
    payload = payload * 16 + static_cast<std::uint64_t>(d);
  }
  // A zero payload would make infinity, not a NaN, so it is refused, as is one wider than the
  // mask. The default payload written out in digits is accepted and reads as the same double as
  // plain nan.
  if (payload == 0 || payload > kPayloadMask) return false;
  value = std::bit_cast<double>(sign | kExponentBits | payload);
  return true;
}

// Reads the settings the entries give into a problem that holds its mode's
// defaults.
class Reader {
 public:
  Reader(const Entries& entries, ProblemFileError& error) : entries_(entries), error_(error) {}

  bool Ok() const { return ok_; }

  // Each row picks its reader by the type of the field its access points at, and the last branch
  // takes Colour fields. A key absent from the entries leaves its field at the mode's default.
  void Setting(const ::Setting& row, ProblemState& s) {
    std::visit(
        [&](auto* field) {
          using T = std::remove_cvref_t<decltype(*field)>;
          if constexpr (std::is_same_v<T, FormulaText> || std::is_same_v<T, std::string>)
            Text(row.Key, *field, row.Limit);
          else if constexpr (std::is_same_v<T, double>) Number(row.Key, *field, row.Rule);
          else if constexpr (std::is_same_v<T, int>) {
            if (row.Words.empty()) Whole(row.Key, *field);
            else Choice(row, *field);
          }
          else if constexpr (std::is_same_v<T, bool>) Flag(row.Key, *field);
          else if constexpr (std::is_same_v<T, DataTable>) Table(row.Key, *field, row.Limit);
          else Hue(row.Key, *field);
        },
        row.Access.Field(s));
  }

 private:
  template <typename T>
  void Text(std::string_view key, T& field, std::size_t limit) {
    const Entry* e = Find(key);
    if (!e) return;
    std::string text;
    if (!Unquote(e->Value, e->Line, text)) return;
    // The limit counts UTF-16 units, as an edit box would, not bytes.
    if (Utf16Length(text) > limit)
      return (void)Fail(e->Line, std::string(key) + " is longer than " + std::to_string(limit) +
                                     " characters");
    field = std::move(text);
  }

  void Number(std::string_view key, double& field, SettingRule rule) {
    const Entry* e = Find(key);
    if (!e) return;
    double v = 0;
    // Finite numbers are tried first, and the inf and nan forms only when that fails; the message
    // adds the range note only when the first reader reported OutOfRange.
    const NumberText status = ReadNumberText(e->Value, v, /*nonFinite=*/false);
    if (status != NumberText::Ok && !ReadNonFinite(e->Value, v)) {
      const std::string why = status == NumberText::OutOfRange ? " (beyond the range of a double)"
                                                              : "";
      return (void)Fail(e->Line, std::string(key) + ": " + Shown(e->Value) + " is no number" + why);
    }
    const std::string name(key);
    switch (rule) {
      case SettingRule::Any: break;
      case SettingRule::Finite:
        if (!std::isfinite(v)) return (void)Fail(e->Line, name + " must be a finite number");
        break;
      case SettingRule::Positive:
        if (!std::isfinite(v) || !(v > 0))
          return (void)Fail(e->Line, name + " must be a finite number above 0");
        break;
      case SettingRule::NotNegative:
        // -0.0 passes because it is not below 0, and so do +inf and a NaN with a clear sign bit; a
        // NaN with its sign bit set is refused.
        if (v < 0 || (std::isnan(v) && std::signbit(v)))
          return (void)Fail(e->Line, name + " must not be negative");
        break;
      case SettingRule::Resolution:
        // Resolution takes values in (0, 0.125]: 0.125 passes, but 0, 0.2 and any NaN do not.
        if (!std::isfinite(v) || !(v > 0) || v > 0.125)
          return (void)Fail(e->Line, name + " must lie above 0 and at most at 0.125");
        break;
    }
    field = v;
  }

  // A data table read as a data file is, its faults told by the table's own line.
  void Table(std::string_view key, DataTable& field, std::size_t limit) {
    const Entry* e = Find(key);
    if (!e) return;
    std::string text;
    if (!Unquote(e->Value, e->Line, text)) return;
    // The limit counts bytes of the unquoted table; the message shows it in whole KB, the limit
    // divided by 1024.
    if (text.size() > limit)
      return (void)Fail(e->Line, std::string(key) + " is larger than " +
                                     std::to_string(limit / 1024) + " KB");
    ProblemFileError why;
    std::optional<DataTable> table = ReadDataTable(text, why);
    if (!table)
      return (void)Fail(e->Line, std::string(key) + (why.Line > 0 ? ", line " + std::to_string(why.Line) + " of the table" : "") +
                                     ": " + why.Reason);
    field = std::move(*table);
  }

  void Whole(std::string_view key, int& field) {
    const Entry* e = Find(key);
    if (!e) return;
    // ReadWhole leaves field untouched on failure, so the default stays while the fault is
    // recorded.
    if (!ReadWhole(e->Value, field))
      Fail(e->Line, std::string(key) + ": " + Shown(e->Value) + " is no whole number");
  }

  void Choice(const ::Setting& row, int& field) {
    const Entry* e = Find(row.Key);
    if (!e) return;
    // The word's position in the row's list is the value stored.
    const std::optional<int> value = SettingWordValue(row, e->Value);
    if (!value) return (void)Fail(e->Line, std::string(row.Key) + " must be " + SettingWordList(row));
    field = *value;
  }

  void Flag(std::string_view key, bool& field) {
    const Entry* e = Find(key);
    if (!e) return;
    if (e->Value == "on") field = true;
    else if (e->Value == "off") field = false;
    else Fail(e->Line, std::string(key) + " must be on or off");
  }

  void Hue(std::string_view key, Colour& field) {
    const Entry* e = Find(key);
    if (!e) return;
    const std::optional<Colour> c = ParseHexColour(e->Value);
    if (!c) return (void)Fail(e->Line, std::string(key) + " must be a colour #RRGGBB");
    field = *c;
  }

  // Every value is read; the fault on the earliest line is the one told.
  bool Fail(int line, std::string reason) {
    // The first fault is always kept, and a later one replaces it only when it stands on an
    // earlier line; a tie keeps the one reported first.
    if (ok_ || line < error_.Line) error_ = {line, std::move(reason)};
    ok_ = false;
    return false;
  }

  const Entry* Find(std::string_view key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }

  // "..." with \\, \" and \xHH; raw bytes must be UTF-8.
  bool Unquote(std::string_view v, int line, std::string& out) {
    // Both quotes are needed, so a lone " is refused here; the loop then starts past the opening
    // quote.
    if (v.size() < 2 || v.front() != '"') return Fail(line, "a text must stand in double quotes");
    for (std::size_t i = 1; i < v.size();) {
      const char c = v[i];
      if (c == '"') {
        // The closing quote must be the last byte. The value was already trimmed, so trailing
        // blanks pass but any other trailing text does not.
        if (i + 1 != v.size()) return Fail(line, "something follows the closing quote");
        return true;
      }
      if (c == '\\') {
        // A backslash as the final byte leaves the loop and is reported as a missing closing
        // quote.
        if (i + 1 >= v.size()) break;
        const char e = v[i + 1];
        if (e == '\\' || e == '"') {
          out += e;
          i += 2;
          continue;
        }
        // A digit position past the end counts as -1, so a cut-off escape is refused instead of
        // being read beyond the value.
        const int h1 = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
        const int h2 = i + 3 < v.size() ? HexDigit(v[i + 3]) : -1;
        if (e != 'x' || h1 < 0 || h2 < 0)
          return Fail(line, "unknown escape " + Shown(v.substr(i, 2)) + " (use \\\\, \\\" or \\xHH)");
        // \xHH may give any byte, even a control or one that is no UTF-8, which is how QuotedText
        // writes such bytes.
        out += static_cast<char>(h1 * 16 + h2);
        i += 4;
        continue;
      }
      // Raw bytes must form whole UTF-8 sequences; a lone byte that does not is refused, as
      // QuotedText would have escaped it.
      const std::size_t n = Utf8SequenceLength(v, i);
      if (n == 0) return Fail(line, "a text holds bytes that are no UTF-8 (write them as \\xHH)");
      out.append(v.substr(i, n));
      i += n;
    }
    return Fail(line, "a text lacks its closing quote");
  }

  const Entries& entries_;
  ProblemFileError& error_;
  bool ok_ = true;
};

// Splits the file into its lines and checks the format line and the shape
// of every other line; fills entries with key and value.
class LineSplitter {
 public:
  explicit LineSplitter(ProblemFileError& error) : error_(error) {}

  bool Split(std::string_view text, Entries& entries) {
    // The size is checked before the byte-order mark is stripped, so the mark counts toward the
    // limit.
    if (text.size() > kProblemFileMaxBytes) return Fail(0, "the file is larger than 1 MB");
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    if (text.empty()) return Fail(0, "the file is empty: no WQuelm problem file");
    int line = 0;
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      std::string_view l = text.substr(0, end);
      // The last line may lack a line end. A text that ends in \n gives no extra empty line,
      // because the loop stops once nothing is left.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      // A carriage return before \n is dropped, so CRLF files read the same as LF files.
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      ++line;
      if (!(line == 1 ? FormatLine(l) : Setting(line, l, entries))) return false;
    }
    return true;
  }

 private:
  bool Fail(int line, std::string reason) {
    error_ = {line, std::move(reason)};
    return false;
  }

  bool FormatLine(std::string_view l) {
    const std::string expected =
        std::string(kProblemFileTag) + " " + std::to_string(kProblemFileVersion);
    l = Trim(l);
    int version = 0;
    // The tag must be followed by at least one blank, so a version glued to the tag is refused.
    const bool tagged = l.substr(0, kProblemFileTag.size()) == kProblemFileTag &&
                        l.size() > kProblemFileTag.size() &&
                        IsBlank(l[kProblemFileTag.size()]);
    if (!tagged || !ReadWhole(Trim(l.substr(kProblemFileTag.size())), version))
      return Fail(1, "no WQuelm problem file (its first line should read '" + expected + "')");
    // A version above the current one is told as newer before the check for versions below 1, so
    // only 0 reads as an unknown format.
    if (version > kProblemFileVersion)
      return Fail(1, "written by a newer WQuelm (format " + std::to_string(version) +
                         "; this one reads format " + std::to_string(kProblemFileVersion) + ")");
    if (version < 1) return Fail(1, "unknown format " + std::to_string(version));
    return true;
  }

  bool Setting(int line, std::string_view l, Entries& entries) {
    // Controls are refused on the raw line, before trimming; a tab is allowed because it counts as
    // a blank.
    for (char c : l)
      if (c != '\t' && IsControl(static_cast<unsigned char>(c)))
        return Fail(line, "a control character stands in the line (write it as \\xHH in a text)");
    l = Trim(l);
    if (l.empty() || l.front() == '#') return true;  // blank lines and comments
    std::size_t k = 0;
    while (k < l.size() && IsKeyChar(l[k])) ++k;
    const std::string_view key = l.substr(0, k);
    std::string_view rest = Trim(l.substr(k));
    // The value after '=' may be empty; each reader then refuses it on its own terms.
    if (key.empty() || rest.empty() || rest.front() != '=')
      return Fail(line, "expected key = value");
    // An unknown key stops the splitting; it is not skipped.
    if (!KnownKeys().contains(key)) return Fail(line, "unknown key " + Shown(key));
    const auto seen = entries.find(key);
    if (seen != entries.end())
      return Fail(line, std::string(key) + " is given twice (first on line " +
                            std::to_string(seen->second.Line) + ")");
    // The stored value is trimmed of blanks on both sides.
    entries.emplace(std::string(key), Entry{line, Trim(rest.substr(1))});
    return true;
  }

  ProblemFileError& error_;
};

int LineOf(const Entries& entries, std::string_view key) {
  const auto it = entries.find(key);
  // 0 stands for a key not given, the same as a fault of the whole file.
  return it == entries.end() ? 0 : it->second.Line;
}

// The later of the lines of two keys that conflict.
int LaterLine(const Entries& entries, std::string_view a, std::string_view b) {
  return std::max(LineOf(entries, a), LineOf(entries, b));
}

bool ReadMode(const Entries& entries, ProblemState& s, ProblemFileError& error) {
  const auto mode = entries.find(std::string_view("mode"));
  if (mode == entries.end()) {
    error = {0, "no mode given (mode = 1, 2, 3 or 4)"};
    return false;
  }
  int m = 0;
  // Mode 0, mode 5 and a signed mode are refused; ProblemMode holds the digit as a character, '1'
  // to '4'.
  if (!ReadWhole(mode->second.Value, m) || m < 1 || m > 4) {
    error = {mode->second.Line, "mode must be 1, 2, 3 or 4"};
    return false;
  }
  s.ProblemMode = static_cast<char>('0' + m);
  // Mode m takes m equations; mode 3 takes 3 unless told 4 or 5.
  s.EquationCount = m;
  const auto count = entries.find(std::string_view("equations"));
  if (count == entries.end()) return true;
  int n = 0;
  // Mode 3 accepts equations = 3, 4 or 5, while mode 2 accepts only 2, so equations = 3 there
  // reads "mode 2 takes 2 equations"; takes[0] is never used because m is at least 1.
  const bool ok = ReadWhole(count->second.Value, n) && (m == 3 ? n >= 3 && n <= 5 : n == m);
  if (!ok) {
    const char* const takes[5] = {"", "1 equation", "2 equations", "3, 4 or 5 equations",
                                  "4 equations"};
    error = {count->second.Line, "mode " + std::to_string(m) + " takes " + takes[m]};
    return false;
  }
  s.EquationCount = n;
  return true;
}

bool CheckWindow(const Entries& entries, const ProblemState& s, ProblemFileError& error) {
  struct Axis {
    const char* Min;
    const char* Max;
    const char* Name;
    double Low, High;
  };
  const Axis axes[2] = {{"horz_min", "horz_max", "horizontal", s.HorzMin, s.HorzMax},
                        {"vert_min", "vert_max", "vertical", s.VertMin, s.VertMax}};
  for (const Axis& a : axes) {
    // When UsableRange refuses an axis, a max not above its min gets the ordering message, and any
    // other range gets the width message. Only the first failing axis is told.
    if (UsableRange(a.Low, a.High)) continue;
    const int line = LaterLine(entries, a.Min, a.Max);
    if (!(a.High > a.Low))
      error = {line, std::string(a.Max) + " must be greater than " + a.Min};
    else
      error = {line, std::string("the ") + a.Name + " window is too narrow or too wide to draw"};
    return false;
  }
  return true;
}

bool CheckAxisVariables(const Entries& entries, const ProblemState& s, ProblemFileError& error) {
  const int n = s.EquationCount;
  const int line = LaterLine(entries, "horz_var", "vert_var");
  // Modes 1 and 4 fix both axis variables. Other modes let horz_var go up to the equation count, 0
  // being t, and vert_var run from 1 up to that count.
  if (s.ProblemMode == '1' && (s.HorzVar != 0 || s.VertVar != 1))
    error = {line, "mode 1 plots t against x1 (horz_var = 0, vert_var = 1)"};
  else if (s.ProblemMode == '4' && (s.HorzVar != 1 || s.VertVar != 2))
    error = {line, "mode 4 plots x1 against x2 (horz_var = 1, vert_var = 2)"};
  else if (s.HorzVar > n)
    error = {LineOf(entries, "horz_var"), "horz_var must lie within 0 (t) .. " + std::to_string(n)};
  else if (s.VertVar < 1 || s.VertVar > n)
    error = {LineOf(entries, "vert_var"), "vert_var must lie within 1 .. " + std::to_string(n)};
  else
    return true;
  return false;
}

bool CheckZ(const Entries& entries, const ProblemState& s, ProblemFileError& error) {
  // A z_cut equal to z_period passes.
  if (s.ZSwitch >= 0 && s.ZSwitch <= s.ZPeriod) return true;
  error = {LaterLine(entries, "z_cut", "z_period"), "z_cut must lie within 0 .. z_period"};
  return false;
}

}  // namespace

std::string ProblemNumberText(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // A NaN keeps its sign and its 52-bit payload. The default payload gives plain nan or -nan, and
  // any other is written in lower-case hex, as ReadNonFinite reads it.
  if (std::isnan(value)) {
    const std::uint64_t payload = bits & kPayloadMask;
    std::string out = (bits & kSignBit) ? "-nan" : "nan";
    if (payload == kDefaultNanPayload) return out;
    char hex[16];
    const auto r = std::to_chars(hex, hex + sizeof hex, payload, 16);
    return out + "(0x" + std::string(hex, r.ptr) + ")";
  }
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[64];
  // std::to_chars without a format gives the shortest text that reads back as the same double, for
  // example 0.1 as "0.1".
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string ProblemFileText(const ProblemState& s) {
  Writer w;
  // The format line, the mode and the equation count are written whatever their values, because
  // they are not rows of the table.
  w.Out() = std::string(kProblemFileTag) + " " + std::to_string(kProblemFileVersion) + "\n";
  w.Line("mode", std::string(1, s.ProblemMode));
  w.Line("equations", std::to_string(s.EquationCount));
  for (const Setting& row : kProblemSettings) w.Setting(row, s);
  return std::move(w.Out());
}

std::unique_ptr<ProblemState> ReadProblemFile(std::string_view text, ProblemFileError& error) {
  // A line that does not read as a setting ends the splitting; the values
  // of the lines before it are still read, so that the earliest fault is told.
  Entries entries;
  ProblemFileError shape;
  if (!LineSplitter(shape).Split(text, entries) && shape.Line <= 1) {
    error = shape;
    return nullptr;
  }
  // Every splitter fault has a non-empty reason, so an empty reason means the whole text split.
  const bool shaped = shape.Reason.empty();
  auto s = std::make_unique<ProblemState>();
  ProblemFileError values;
  bool valid = ReadMode(entries, *s, values);
  if (valid) {
    // Defaults are applied only once the mode is known, since they are the mode's own; the rows
    // then overwrite whatever the file gives.
    ApplyDefaults(*s);
    Reader reader(entries, values);
    for (const Setting& row : kProblemSettings) reader.Setting(row, *s);
    valid = reader.Ok();
  }
  if (!shaped && (valid || values.Line == 0 || shape.Line < values.Line)) {
    error = shape;
    return nullptr;
  }
  if (!valid) {
    error = values;
    return nullptr;
  }
  // The cross checks run on the values as read, so each sees the final settings. The first one
  // that fails fills error, and the rest do not run.
  if (!CheckWindow(entries, *s, error) || !CheckAxisVariables(entries, *s, error) ||
      !CheckZ(entries, *s, error))
    return nullptr;
  CopyParameters(*s);
  return s;
}

std::string ProblemFileMessage(const std::string& name, const ProblemFileError& error) {
  // A line of 0 or below marks a fault of the whole file, so no line is named.
  if (error.Line <= 0) return name + ": " + error.Reason;
  return name + ", line " + std::to_string(error.Line) + ": " + error.Reason;
}
