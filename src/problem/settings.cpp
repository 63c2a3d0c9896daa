/*
 * Looks rows of kProblemSettings up by key, and gets, sets and copies the field a row points at
 * through the row's access. It also turns choice values into their words and back. The table is
 * checked while compiling, so a duplicated key, a misnumbered list item, or an option or word list
 * on the wrong kind of field stops the build.
 */
#include "problem/settings.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

// Each key once; the rows of a list option give items 0, 1, ... in order;
// an option reads the kind of its rows (a list numbers, --axes whole numbers).
constexpr bool FormFitsKind(const Setting& row) {
  switch (row.Form) {
    case OptionForm::None: return true;
    // A value option on a plain whole number needs words to name its values; other kinds may stand
    // as they are.
    case OptionForm::Value: return row.Access.Kind != SettingKind::Whole || !row.Words.empty();
    case OptionForm::List:
    case OptionForm::Window: return row.Access.Kind == SettingKind::Number;
    case OptionForm::Axes: return row.Access.Kind == SettingKind::Whole;
  }
  return false;
}

constexpr bool TableIsSound() {
  for (std::size_t i = 0; i < kSettingCount; ++i) {
    const Setting& a = kProblemSettings[i];
    int before = 0;
    // The check is quadratic over the table, but it runs only while compiling.
    for (std::size_t j = 0; j < i; ++j) {
      const Setting& b = kProblemSettings[j];
      if (a.Key == b.Key) return false;
      if (!a.Option.empty() && a.Option == b.Option) ++before;
    }
    // A Value option must be the only row of its option. A list row's Item must equal the number
    // of earlier rows with the same option, so three rows of one list need Items 0, 1 and 2 in
    // table order.
    if (a.Form == OptionForm::Value ? before != 0 : a.Item != before) return false;
    if (!FormFitsKind(a)) return false;
    if (!a.Words.empty() && a.Access.Kind != SettingKind::Whole) return false;
  }
  return true;
}
static_assert(TableIsSound());

}  // namespace

const Setting* FindSetting(std::string_view key) {
  for (const Setting& row : kProblemSettings)
    if (row.Key == key) return &row;
  return nullptr;
}

std::size_t SettingIndex(std::string_view key) {
  const Setting* row = FindSetting(key);
  if (!row) throw std::out_of_range("no setting " + std::string(key));
  // The index is a pointer difference, because FindSetting returns a pointer into the table
  // itself.
  return static_cast<std::size_t>(row - kProblemSettings.data());
}

int OptionItems(std::string_view option) {
  int n = 0;
  for (const Setting& row : kProblemSettings) n += row.Option == option;
  return n;
}

SettingValue GetSetting(const Setting& row, const ProblemState& s) {
  return std::visit(
      [](const auto* field) -> SettingValue {
        using T = std::remove_cvref_t<decltype(*field)>;
        // A formula is handed out as its std::string, so SettingValue carries text for both kinds.
        if constexpr (std::is_same_v<T, FormulaText>) return field->str();
        else return *field;
      },
      row.Access.Get(s));
}

void SetSetting(const Setting& row, const SettingValue& value, ProblemState& s) {
  std::visit(
      [&value](auto* field) {
        using T = std::remove_cvref_t<decltype(*field)>;
        // std::get throws std::bad_variant_access when value holds a different type from the
        // field's.
        if constexpr (std::is_same_v<T, FormulaText>) *field = std::get<std::string>(value);
        else *field = std::get<T>(value);
      },
      row.Access.Field(s));
}

void CopySetting(const Setting& row, const ProblemState& from, ProblemState& to) {
  const SettingConstField source = row.Access.Get(from);
  // Both problems are viewed through the same row, so the source pointer has the field's type.
  std::visit(
      [&source](auto* field) {
        using T = std::remove_cvref_t<decltype(*field)>;
        *field = *std::get<const T*>(source);
      },
      row.Access.Field(to));
}

bool SettingSaved(const Setting& row, const ProblemState& s) {
  if (!row.OmitDefault) return true;
  // Built once; a row marked OmitDefault is saved only when its value differs from this
  // default-constructed problem's.
  static const ProblemState fresh;
  return GetSetting(row, s) != GetSetting(row, fresh);
}

std::string_view SettingWord(const Setting& row, int value) {
  // A value outside the list gives an empty view, which Writer turns into the first word.
  if (value < 0 || static_cast<std::size_t>(value) >= row.Words.size()) return {};
  return row.Words[static_cast<std::size_t>(value)];
}

std::optional<int> SettingWordValue(const Setting& row, std::string_view word) {
  for (std::size_t i = 0; i < row.Words.size(); ++i)
    if (row.Words[i] == word) return static_cast<int>(i);
  return std::nullopt;
}

std::string SettingWordList(const Setting& row) {
  std::string list;
  for (std::size_t i = 0; i < row.Words.size(); ++i) {
    // Three words a, b, c give "a, b or c"; two give "a or b"; one gives just "a".
    if (i > 0) list += i + 1 == row.Words.size() ? " or " : ", ";
    list += row.Words[i];
  }
  return list;
}

void CopyProblemSettings(const ProblemState& from, ProblemState& to) {
  to.ProblemMode = from.ProblemMode;
  to.EquationCount = from.EquationCount;
  for (const Setting& row : kProblemSettings) CopySetting(row, from, to);
  // Parameters are copied after all the settings, as ReadProblemFile also does once reading has
  // succeeded.
  CopyParameters(to);
}
