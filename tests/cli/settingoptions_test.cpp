// Every setting of the table that has a batch option: quelm takes the
// option, and its value lands in the field the problem file's key fills.
// A row added to the table with an option is covered here without a word
// more.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/hextext.h"
#include "cli/rendercommand.h"
#include "cli/solvecommand.h"
#include "problem/problemfile.h"

namespace {

// Mode 3 with five equations: every axis variable and equation is in use.
const std::vector<std::string> kProblem = {"--mode", "3", "--count", "5"};

std::unique_ptr<ProblemState> Defaults() {
  auto s = std::make_unique<ProblemState>();
  s->ProblemMode = '3';
  s->EquationCount = 5;
  ApplyDefaults(*s);
  return s;
}

// A value other than the default that every option and the file accept.
SettingValue Changed(const SettingValue& old) {
  return std::visit(
      [](const auto& v) -> SettingValue {
        using T = std::remove_cvref_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return "x1+" + v + "+7";
        else if constexpr (std::is_same_v<T, double>) return v != 0 ? v / 2 : 0.75;
        else if constexpr (std::is_same_v<T, int>) return v % 5 + 1;
        else if constexpr (std::is_same_v<T, bool>) return !v;
        else if constexpr (std::is_same_v<T, DataTable>) return v;  // no option of its own: --data
        else return static_cast<Colour>(v ^ 0x123456);
      },
      old);
}

std::string AxisName(int k) { return k == 0 ? "t" : "x" + std::to_string(k); }

// A value as the command line writes it; a list item as its form writes it.
std::string OptionText(const Setting& row, const SettingValue& v) {
  if (row.Form == OptionForm::Axes) return AxisName(std::get<int>(v));
  if (!row.Words.empty()) return std::string(SettingWord(row, std::get<int>(v)));
  if (const auto* c = std::get_if<Colour>(&v)) return HexColourText(*c);
  if (const auto* d = std::get_if<double>(&v)) return ProblemNumberText(*d);
  return std::get<std::string>(v);
}

// A value as a problem file writes it.
std::string FileText(const Setting& row, const SettingValue& v) {
  if (!row.Words.empty()) return OptionText(row, v);
  if (const auto* c = std::get_if<Colour>(&v)) return HexColourText(*c);
  if (const auto* d = std::get_if<double>(&v)) return ProblemNumberText(*d);
  if (const auto* k = std::get_if<int>(&v)) return std::to_string(*k);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? "on" : "off";
  return "\"" + std::get<std::string>(v) + "\"";
}

// The words that give the row `value`: a list option gives every item, the
// others at their defaults; a flag option has no value.
std::vector<std::string> OptionWords(const Setting& row, const SettingValue& value,
                                     const ProblemState& defaults) {
  std::vector<std::string> words = {std::string(row.Option)};
  if (row.Access.Kind == SettingKind::Flag) return words;
  if (row.Form == OptionForm::Value) {
    std::string text = OptionText(row, value);
    // A setting that is never negative takes the magnitude of its option.
    if (row.Rule == SettingRule::NotNegative) text = "-" + text;
    words.push_back(text);
    return words;
  }
  std::string list;
  for (const Setting& item : kProblemSettings) {
    if (item.Option != row.Option) continue;
    if (!list.empty()) list += ',';
    list += OptionText(item, item.Key == row.Key ? value : GetSetting(item, defaults));
  }
  words.push_back(list);
  return words;
}

std::vector<Setting> RowsWithOptions() {
  std::vector<Setting> rows;
  for (const Setting& row : kProblemSettings)
    if (row.Form != OptionForm::None) rows.push_back(row);
  return rows;
}

class EveryOption : public testing::TestWithParam<Setting> {};

TEST_P(EveryOption, LandsWhereTheFileKeyDoes) {
  const Setting& row = GetParam();
  const auto defaults = Defaults();
  const SettingValue value = Changed(GetSetting(row, *defaults));
  ASSERT_NE(value, GetSetting(row, *defaults));
  ASSERT_TRUE(row.Access.Kind != SettingKind::Flag || value == SettingValue(true))
      << "a flag option only turns its setting on";

  ProblemFileError error;
  const auto file = ReadProblemFile("wquelm-problem 1\nmode = 3\nequations = 5\n" +
                                        std::string(row.Key) + " = " + FileText(row, value) + "\n",
                                    error);
  ASSERT_TRUE(file) << ProblemFileMessage("file", error);
  ASSERT_EQ(GetSetting(row, *file), value);

  std::vector<std::string> args = kProblem;
  for (const std::string& w : OptionWords(row, value, *defaults)) args.push_back(w);
  std::string why;
  std::vector<std::string> render = args;
  render.insert(render.end(), {"--out", "a.png"});
  const std::optional<RenderOptions> r = ParseRenderOptions(render, why);
  ASSERT_TRUE(r) << why;
  ProblemState s;
  ApplyProblemOptions(*r, s);
  EXPECT_EQ(GetSetting(row, s), value) << "quelm render " << row.Option;

  // The batch commands that solve take every option but the picture's and
  // the window.
  const std::optional<SolveOptions> solve = ParseSolveOptions(args, why);
  if (row.Picture || row.Form == OptionForm::Window) {
    EXPECT_FALSE(solve) << row.Option;
    return;
  }
  ASSERT_TRUE(solve) << why;
  ProblemState t;
  ApplySolveOptions(*solve, t);
  EXPECT_EQ(GetSetting(row, t), value) << "quelm solve " << row.Option;
}

INSTANTIATE_TEST_SUITE_P(Table, EveryOption, testing::ValuesIn(RowsWithOptions()),
                         [](const testing::TestParamInfo<Setting>& info) {
                           return std::string(info.param.Key);
                         });

// --problem drops the problem's options before it, not the picture's.
TEST(SettingOptions, AProblemFileKeepsThePictureOptionsBeforeIt) {
  const std::string path = testing::TempDir() + "picture.wqp";
  std::ofstream(path, std::ios::binary) << "wquelm-problem 1\nmode = 2\n";
  std::string why;
  const auto o = ParseRenderOptions({"--mode", "1", "--title", "Kept", "--step", "0.5", "--window",
                                     "0,1,0,1", "--problem", path, "--out", "a.png"},
                                    why);
  ASSERT_TRUE(o) << why;
  EXPECT_EQ(o->Mode, '2');
  EXPECT_EQ(o->Get<std::string>("title"), "Kept");
  EXPECT_FALSE(o->Has("step"));
  EXPECT_FALSE(o->Has("horz_min"));
}

// A list given again replaces the one before, leading values and all.
TEST(SettingOptions, AListGivenAgainReplacesTheOneBefore) {
  std::string why;
  const auto o = ParseSolveOptions({"--mode", "3", "--params", "1,2,3", "--params", "4"}, why);
  ASSERT_TRUE(o) << why;
  EXPECT_EQ(o->Get<double>("a"), 4.0);
  EXPECT_FALSE(o->Has("b"));
  EXPECT_FALSE(o->Has("c"));
}

// --data FILE: the table lands where the problem file's data key puts it,
// for the commands that solve and for render; a later --problem drops it.
TEST(DataOption, LandsWhereTheFileKeyDoes) {
  const std::string path = ::testing::TempDir() + "/counts.csv";
  std::ofstream(path) << "t;x2\n0;1,5\n2;NA\n3;-4\n";
  ProblemFileError error;
  const auto file = ReadProblemFile(
      "wquelm-problem 1\nmode = 3\nequations = 5\ndata = \"t,x2\\x0A0,1.5\\x0A2,NA\\x0A3,-4\"\n",
      error);
  ASSERT_TRUE(file) << ProblemFileMessage("file", error);
  ASSERT_EQ(file->Data.Rows(), 3);
  std::vector<std::string> args = kProblem;
  args.insert(args.end(), {"--data", path});
  std::string why;
  const std::optional<SolveOptions> solve = ParseSolveOptions(args, why);
  ASSERT_TRUE(solve) << why;
  ProblemState t;
  ApplySolveOptions(*solve, t);
  EXPECT_EQ(ProblemFileText(t), ProblemFileText(*file));
  args.insert(args.end(), {"--out", "a.png"});
  const std::optional<RenderOptions> render = ParseRenderOptions(args, why);
  ASSERT_TRUE(render) << why;
  ProblemState r;
  ApplyProblemOptions(*render, r);
  EXPECT_EQ(r.Data.T, file->Data.T);
  EXPECT_EQ(r.Data.Cells(), 2);

  const std::string problem = ::testing::TempDir() + "/plain.wqp";
  std::ofstream(problem) << "wquelm-problem 1\nmode = 2\n";
  const std::optional<SolveOptions> dropped =
      ParseSolveOptions({"--data", path, "--problem", problem}, why);
  ASSERT_TRUE(dropped) << why;
  ProblemState d;
  ApplySolveOptions(*dropped, d);
  EXPECT_TRUE(d.Data.Empty());
  EXPECT_FALSE(ParseSolveOptions({"--mode", "2", "--data", "/nonexistent.csv"}, why));
  EXPECT_NE(why.find("cannot read the data file"), std::string::npos) << why;
}

}  // namespace
