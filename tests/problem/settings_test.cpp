// The table of settings is the one list: each row, changed alone, is saved
// under its key, opened into its own field and copied between problems,
// and no other setting moves with it. A row added to the table is covered
// here without a word more.
#include "problem/settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "problem/problemfile.h"

namespace {

// Mode 3 with five equations: every axis variable and equation is in use.
std::unique_ptr<ProblemState> Defaults(char mode = '3', int count = 5) {
  auto s = std::make_unique<ProblemState>();
  s->ProblemMode = mode;
  s->EquationCount = count;
  ApplyDefaults(*s);
  return s;
}

// A value other than the default that every rule and every check of the
// file accepts: half a number (the window stays a window, the cut within
// the period), another axis variable, the other flag, another colour.
SettingValue Changed(const Setting& row, const SettingValue& old) {
  return std::visit(
      [&row](const auto& v) -> SettingValue {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return "x1+" + std::string(row.Key.substr(0, 4));
        else if constexpr (std::is_same_v<T, double>) return v != 0 ? v / 2 : 0.75;
        else if constexpr (std::is_same_v<T, int>) return v % 5 + 1;
        else if constexpr (std::is_same_v<T, bool>) return !v;
        else if constexpr (std::is_same_v<T, DataTable>) {
          DataTable table = v;
          table.T.push_back(table.Empty() ? 0.5 : table.T.back() + 1);
          table.Has[2] = true;
          table.X[2].push_back(-2.25);
          return table;
        }
        else return static_cast<Colour>(v ^ 0x123456);
      },
      old);
}

class EverySetting : public testing::TestWithParam<Setting> {};

TEST_P(EverySetting, ChangedAloneIsSavedOpenedAndCopied) {
  const Setting& row = GetParam();
  const auto defaults = Defaults();
  auto changed = Defaults();
  const SettingValue value = Changed(row, GetSetting(row, *defaults));
  ASSERT_NE(value, GetSetting(row, *defaults));
  SetSetting(row, value, *changed);
  CopyParameters(*changed);

  const std::string text = ProblemFileText(*changed);
  EXPECT_NE(text.find("\n" + std::string(row.Key) + " = "), std::string::npos);
  ProblemFileError error;
  const auto opened = ReadProblemFile(text, error);
  ASSERT_TRUE(opened) << ProblemFileMessage("saved", error) << "\n" << text;
  auto copied = Defaults('1', 1);
  CopyProblemSettings(*opened, *copied);
  for (const Setting& other : kProblemSettings) {
    const SettingValue expected = GetSetting(other, other.Key == row.Key ? *changed : *defaults);
    EXPECT_EQ(GetSetting(other, *opened), expected) << other.Key << " opened";
    EXPECT_EQ(GetSetting(other, *copied), expected) << other.Key << " copied";
  }
  EXPECT_EQ(copied->Point.A, changed->ParamVals[1]) << "the formulas' parameters follow the copy";
  EXPECT_EQ(copied->Point.F, changed->ParamVals[6]);
}

INSTANTIATE_TEST_SUITE_P(Table, EverySetting, testing::ValuesIn(kProblemSettings),
                         [](const testing::TestParamInfo<Setting>& info) {
                           return std::string(info.param.Key);
                         });

// A key is found by its row and by nothing else.
TEST(SettingTable, KeysFindTheirRows) {
  for (const Setting& row : kProblemSettings) {
    ASSERT_EQ(FindSetting(row.Key), &row) << row.Key;
    EXPECT_EQ(&kProblemSettings[SettingIndex(row.Key)], &row);
  }
  EXPECT_EQ(FindSetting("mode"), nullptr) << "mode and equations stand apart from the table";
  EXPECT_EQ(FindSetting("eq"), nullptr);
  EXPECT_THROW(SettingIndex("colour"), std::out_of_range);
  EXPECT_EQ(OptionItems("--init"), 5);
  EXPECT_EQ(OptionItems("--params"), 6);
  EXPECT_EQ(OptionItems("--window"), 4);
  EXPECT_EQ(OptionItems("--no-such-option"), 0);
}

// The method's words: each gives back its own value, nothing else gives one.
TEST(SettingTable, MethodWordsNameTheirValues) {
  const Setting* row = FindSetting("method");
  ASSERT_TRUE(row);
  EXPECT_EQ(SettingWordList(*row), "rk4, dopri5 or bdf");
  for (int m = 0; m < kMethodCount; ++m) EXPECT_EQ(SettingWordValue(*row, SettingWord(*row, m)), m);
  EXPECT_EQ(SettingWord(*row, -1), "");
  EXPECT_EQ(SettingWord(*row, kMethodCount), "");
  for (const char* word : {"RK4", "Bdf", "", "1", "rk4 "}) EXPECT_FALSE(SettingWordValue(*row, word)) << word;
}

}  // namespace
