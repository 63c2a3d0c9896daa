#pragma once
// The settings of a problem that a problem file saves, each listed once:
// its key in the file, its field in ProblemState, what values it takes and
// the batch option that sets it. The file reader and writer, the copy
// between two problems and the batch tool's options all walk this table,
// so a setting added here is saved, opened, copied and given on the
// command line alike. The rows stand in the order the file lists them;
// that order is part of the file format.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/datatable.h"
#include "base/methodnames.h"
#include "base/problemstate.h"

// The longest text a setting takes, in UTF-16 units as the dialogs' edit
// boxes count them; a title is cut to 50 by its dialog.
inline constexpr std::size_t kProblemTextLimit = 32767;
inline constexpr std::size_t kProblemTitleLimit = 50;
// The text of a data table kept in a problem: a data file's limit.
inline constexpr std::size_t kDataTextLimit = 1024 * 1024;

// What a number setting takes, as the dialogs and the state leave it.
enum class SettingRule {
  Any,          // any double: a field formula may evaluate to inf or nan
  Finite,       // finite
  Positive,     // finite and above 0
  NotNegative,  // the speed ratio: never below 0 (inf and an unsigned nan included)
  Resolution,   // TRes: above 0, at most 0.125
};

// How the batch option of a setting reads its value.
enum class OptionForm {
  None,    // the setting has no batch option
  Value,   // one value as the field reads it: a text, a finite number
           // (above 0 for a Positive setting; a NotNegative setting takes
           // its magnitude), a colour #RRGGBB, one of a whole number's
           // words; a flag option turns it on
  List,    // item Item of up to as many finite numbers, separated by
           // commas, as the option has rows; the leading items are set
  Window,  // item Item of --window's four numbers, read by the commands
           // that plot (ReadWindowOption)
  Axes,    // item Item of --axes H,V: t or x1 .. x5 across, x1 .. x5 up
};

// A setting's field. Its type is the setting's kind: a text (a formula or
// plain text), a number, a whole number, on/off, a colour, a data table.
using SettingField =
    std::variant<FormulaText*, std::string*, double*, int*, bool*, Colour*, DataTable*>;
using SettingConstField = std::variant<const FormulaText*, const std::string*, const double*,
                                       const int*, const bool*, const Colour*, const DataTable*>;
// A setting's value apart from a problem (a formula as its text).
using SettingValue = std::variant<std::string, double, int, bool, Colour, DataTable>;

// The kinds of SettingField, in its order.
enum class SettingKind { Formula, Text, Number, Whole, Flag, Colour, Table };

template <typename T>
constexpr SettingKind KindOf() {
  return static_cast<SettingKind>(SettingField(static_cast<T*>(nullptr)).index());
}

// Where a setting lives in a problem, for a problem one may change and for
// one that is only read, and the field's kind.
struct SettingAccess {
  SettingField (*Field)(ProblemState&);
  SettingConstField (*Get)(const ProblemState&);
  SettingKind Kind;
};

// A member of ProblemState; element K of an array member; a member of the
// K-th previous Y(t) function.
template <auto Member>
constexpr SettingAccess MemberField() {
  using T = std::remove_reference_t<decltype(std::declval<ProblemState&>().*Member)>;
  return {[](ProblemState& s) -> SettingField { return &(s.*Member); },
          [](const ProblemState& s) -> SettingConstField { return &(s.*Member); }, KindOf<T>()};
}
template <auto Array, int K>
constexpr SettingAccess ElementField() {
  using T = std::remove_reference_t<decltype((std::declval<ProblemState&>().*Array)[K])>;
  return {[](ProblemState& s) -> SettingField { return &(s.*Array)[K]; },
          [](const ProblemState& s) -> SettingConstField { return &(s.*Array)[K]; }, KindOf<T>()};
}
template <int K, auto Member>
constexpr SettingAccess HistoryField() {
  using T = std::remove_reference_t<decltype(std::declval<FuncRec&>().*Member)>;
  return {[](ProblemState& s) -> SettingField { return &(s.YHistory[K].*Member); },
          [](const ProblemState& s) -> SettingConstField { return &(s.YHistory[K].*Member); },
          KindOf<T>()};
}

struct Setting {
  std::string_view Key;  // the key in a problem file
  SettingAccess Access;
  SettingRule Rule = SettingRule::Any;  // numbers: what the file accepts
  std::size_t Limit = 0;                // texts: the longest, in UTF-16 units
  std::string_view Option = {};         // the batch option; empty when none
  OptionForm Form = OptionForm::None;
  int Item = 0;          // List, Window, Axes: the place in the option's list
  bool Picture = false;  // a setting of the picture: only `quelm render` takes its option
  // A whole number that the file and its option write as one of these
  // words, the number being the word's place; empty for any other row.
  std::span<const std::string_view> Words = {};
  // Written only when it differs from the value of a new problem, so that
  // the file of a problem that never changed it keeps the bytes it had
  // before the setting existed.
  bool OmitDefault = false;
};

// How each kind of row is written in the table below.
namespace settingrows {
using PS = ProblemState;
using enum SettingRule;
using enum OptionForm;
constexpr OptionForm FormOf(std::string_view option, OptionForm form = Value) {
  return option.empty() ? None : form;
}
constexpr Setting Text(std::string_view key, SettingAccess a, std::string_view option = {},
                       std::size_t limit = kProblemTextLimit) {
  return {key, a, Any, limit, option, FormOf(option)};
}
constexpr Setting Number(std::string_view key, SettingAccess a, SettingRule rule,
                         std::string_view option = {}, OptionForm form = Value, int item = 0) {
  return {key, a, rule, 0, option, FormOf(option, form), item};
}
// On/off and colours.
constexpr Setting Flag(std::string_view key, SettingAccess a, std::string_view option = {}) {
  return {key, a, Any, 0, option, FormOf(option)};
}
constexpr Setting Hue(std::string_view key, SettingAccess a, std::string_view option = {}) {
  return Flag(key, a, option);
}
// Measured data: the table's text in one quoted value, as long as a data file may be.
constexpr Setting Table(std::string_view key, SettingAccess a) {
  return {key, a, Any, kDataTextLimit};
}
constexpr Setting Axis(std::string_view key, SettingAccess a, int item) {
  return {key, a, Any, 0, "--axes", Axes, item};
}
// A whole number chosen among words.
constexpr Setting Choice(std::string_view key, SettingAccess a,
                         std::span<const std::string_view> words, std::string_view option = {}) {
  return {key, a, Any, 0, option, FormOf(option), 0, false, words};
}
constexpr Setting Picture(Setting s) {
  s.Picture = true;
  return s;
}
constexpr Setting OmitDefault(Setting s) {
  s.OmitDefault = true;
  return s;
}
}  // namespace settingrows

inline constexpr auto kProblemSettings = [] {
  using namespace settingrows;
  return std::to_array<Setting>({
      Text("eq1", ElementField<&PS::EqnText, 1>(), "--eq1"),
      Text("eq2", ElementField<&PS::EqnText, 2>(), "--eq2"),
      Text("eq3", ElementField<&PS::EqnText, 3>(), "--eq3"),
      Text("eq4", ElementField<&PS::EqnText, 4>(), "--eq4"),
      Text("eq5", ElementField<&PS::EqnText, 5>(), "--eq5"),
      Number("a", ElementField<&PS::ParamVals, 1>(), Any, "--params", List, 0),
      Number("b", ElementField<&PS::ParamVals, 2>(), Any, "--params", List, 1),
      Number("c", ElementField<&PS::ParamVals, 3>(), Any, "--params", List, 2),
      Number("d", ElementField<&PS::ParamVals, 4>(), Any, "--params", List, 3),
      Number("e", ElementField<&PS::ParamVals, 5>(), Any, "--params", List, 4),
      Number("f", ElementField<&PS::ParamVals, 6>(), Any, "--params", List, 5),
      Number("init1", ElementField<&PS::InitX, 1>(), Any, "--init", List, 0),
      Number("init2", ElementField<&PS::InitX, 2>(), Any, "--init", List, 1),
      Number("init3", ElementField<&PS::InitX, 3>(), Any, "--init", List, 2),
      Number("init4", ElementField<&PS::InitX, 4>(), Any, "--init", List, 3),
      Number("init5", ElementField<&PS::InitX, 5>(), Any, "--init", List, 4),
      // A domain without an end would be sampled for ever.
      Number("t_start", MemberField<&PS::TStart>(), Finite, "--domain", List, 0),
      Number("t_end", MemberField<&PS::TEnd>(), Finite, "--domain", List, 1),
      Number("step", MemberField<&PS::StepSize>(), Positive, "--step"),
      Number("t_resolution", MemberField<&PS::TRes>(), Resolution),
      Flag("backward", MemberField<&PS::Backward>(), "--backward"),
      Number("horz_min", MemberField<&PS::HorzMin>(), Finite, "--window", Window, 0),
      Number("horz_max", MemberField<&PS::HorzMax>(), Finite, "--window", Window, 1),
      Number("vert_min", MemberField<&PS::VertMin>(), Finite, "--window", Window, 2),
      Number("vert_max", MemberField<&PS::VertMax>(), Finite, "--window", Window, 3),
      Picture(Axis("horz_var", MemberField<&PS::HorzVar>(), 0)),
      Picture(Axis("vert_var", MemberField<&PS::VertVar>(), 1)),
      Text("y", MemberField<&PS::YText>(), "--y"),
      Text("z1", MemberField<&PS::ZText1>(), "--z1"),
      Text("z2", MemberField<&PS::ZText2>(), "--z2"),
      Number("z_period", MemberField<&PS::ZPeriod>(), Positive, "--zperiod"),
      Number("z_cut", MemberField<&PS::ZSwitch>(), Finite, "--zcut"),
      Number("speed_ratio", MemberField<&PS::SpeedRatio>(), NotNegative, "--speed-ratio"),
      Flag("blinking", MemberField<&PS::BlinkingOn>()),
      Picture(Hue("curve_colour", MemberField<&PS::CurveColor>(), "--curve-color")),
      Picture(Hue("axes_colour", MemberField<&PS::AxesColor>(), "--axes-color")),
      Picture(Hue("tick_colour", MemberField<&PS::TickColor>(), "--tick-color")),
      Picture(Hue("font_colour", MemberField<&PS::FontColor>(), "--font-color")),
      Picture(Hue("back_colour", MemberField<&PS::BackColor>(), "--back-color")),
      Picture(Text("title", MemberField<&PS::TitleText>(), "--title", kProblemTitleLimit)),
      Picture(Text("horz_label", MemberField<&PS::HorzLabel>(), "--horz-label")),
      Picture(Text("vert_label", MemberField<&PS::VertLabel>(), "--vert-label")),
      Text("y_history1", HistoryField<1, &FuncRec::Text>()),
      Hue("y_history1_colour", HistoryField<1, &FuncRec::Color>()),
      Text("y_history2", HistoryField<2, &FuncRec::Text>()),
      Hue("y_history2_colour", HistoryField<2, &FuncRec::Color>()),
      Text("y_history3", HistoryField<3, &FuncRec::Text>()),
      Hue("y_history3_colour", HistoryField<3, &FuncRec::Color>()),
      Text("y_history4", HistoryField<4, &FuncRec::Text>()),
      Hue("y_history4_colour", HistoryField<4, &FuncRec::Color>()),
      Text("y_history5", HistoryField<5, &FuncRec::Text>()),
      Hue("y_history5_colour", HistoryField<5, &FuncRec::Color>()),
      // The integration method and its tolerances came later: a file that
      // keeps to the classical method stays as it was.
      OmitDefault(Choice("method", MemberField<&PS::Method>(), kMethodWords, "--method")),
      OmitDefault(Number("rtol", MemberField<&PS::RelTol>(), Positive, "--rtol")),
      OmitDefault(Number("atol", MemberField<&PS::AbsTol>(), Positive, "--atol")),
      // Measured data keeps the problem file self-contained; a problem
      // without data, in the default data colour, stays as it was.
      OmitDefault(Picture(Hue("data_colour", MemberField<&PS::DataColor>(), "--data-color"))),
      OmitDefault(Table("data", MemberField<&PS::Data>())),
  });
}();

inline constexpr std::size_t kSettingCount = kProblemSettings.size();

// The row of a key, or nullptr.
const Setting* FindSetting(std::string_view key);
// The place of a key's row in the table; throws std::out_of_range for a
// key that is none of the table's.
std::size_t SettingIndex(std::string_view key);
// How many rows an option sets (the longest list it takes).
int OptionItems(std::string_view option);

SettingValue GetSetting(const Setting& row, const ProblemState& s);
// value must be of the row's kind.
void SetSetting(const Setting& row, const SettingValue& value, ProblemState& s);
void CopySetting(const Setting& row, const ProblemState& from, ProblemState& to);

// Whether a problem file writes the row for s: always, or for an
// OmitDefault row when its value differs from a new problem's.
bool SettingSaved(const Setting& row, const ProblemState& s);
// A Words row: the word of a value, or empty for a value no word has.
std::string_view SettingWord(const Setting& row, int value);
// A Words row: the value of a word, or nothing for a word it lacks.
std::optional<int> SettingWordValue(const Setting& row, std::string_view word);
// A Words row: its words as a message lists them ("rk4, dopri5 or bdf").
std::string SettingWordList(const Setting& row);

// Copies what a problem file holds (mode, equation count and settings) from
// `from`, as ReadProblemFile made it, into `to`; Point.A .. Point.F follow the
// parameters. Nothing else of `to` changes.
void CopyProblemSettings(const ProblemState& from, ProblemState& to);
