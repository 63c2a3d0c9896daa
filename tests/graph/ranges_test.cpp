/*
 * Checks how the window range dialog reads its four boxes, repairs and caps the result, and labels
 * the boxes. ReadWindowRanges evaluates each box through Evaluator and reports whether the window
 * changed. FinishWindowRanges then repairs an empty or inverted range to width one, recomputes
 * TRes from the horizontal width when the flag is set, caps TRes at 0.125 in either case, and in
 * mode '1' sets TEnd to HorzMax. The rows show that UsableRange rejects ranges that are infinite,
 * NaN, empty, inverted, wider than kMaxRangeWidth, or too few steps of doubles wide.
 */
#include "graph/ranges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "formula/evaluator.h"
#include "formula/mathrules.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

ProblemState Defaults(char mode) {
  ProblemState s;
  s.ProblemMode = mode;
  s.EquationCount = mode == '1' ? 1 : 2;
  ApplyDefaults(s);
  return s;
}

// The boxes as the dialog fills them for the current window.
std::array<std::string, 4> Shown(const ProblemState& s) {
  // Reading these texts back unedited must count as no change, unless a bound has more digits than
  // the box shows.
  return {RangeFieldText(s.HorzMin), RangeFieldText(s.HorzMax), RangeFieldText(s.VertMin),
          RangeFieldText(s.VertMax)};
}

struct ReadRow {
  const char* name;
  std::array<std::string, 4> texts;  // "=" keeps the box as shown
  double horzMin, horzMax, vertMin, vertMax;
  bool changed;
  double tres;
};

class ReadRanges : public ::testing::TestWithParam<ReadRow> {};

// Mode '2', window -5 .. 5 both ways, TRes 0.1; read, then finish as the
// confirmed dialog does.
TEST_P(ReadRanges, ThenFinished) {
  const ReadRow& r = GetParam();
  ProblemState s = Defaults('2');
  Evaluator eval(s);
  std::array<std::string, 4> texts = Shown(s);
  for (int i = 0; i < 4; ++i)
    if (r.texts[i] != "=") texts[i] = r.texts[i];
  // The changed flag from the read decides whether FinishWindowRanges recomputes TRes.
  const bool changed = ReadWindowRanges(s, eval, texts);
  FinishWindowRanges(s, changed);
  EXPECT_EQ(changed, r.changed);
  EXPECT_DOUBLE_EQ(s.HorzMin, r.horzMin);
  EXPECT_DOUBLE_EQ(s.HorzMax, r.horzMax);
  EXPECT_DOUBLE_EQ(s.VertMin, r.vertMin);
  EXPECT_DOUBLE_EQ(s.VertMax, r.vertMax);
  EXPECT_DOUBLE_EQ(s.TRes, r.tres);
  EXPECT_TRUE(UsableRange(s.HorzMin, s.HorzMax));
  EXPECT_TRUE(UsableRange(s.VertMin, s.VertMax));
  EXPECT_EQ(s.TEnd, 5.0);  // only mode '1' ties TEnd to the window
}

// TRes is the new horizontal width over 100, held at 0.125: width 5 gives 0.05, while width 20
// gives 0.2 and is capped. At 1e17, doubles are 16 apart, so 1e17 + 1 rounds back to 1e17 and the
// inverted range cannot be repaired; TRes is then 7/100. The span 1e-12 is about 4500 steps of
// doubles at 1, too few, so the old maximum 5 stays with the new minimum 1 and TRes is 4/100.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ReadRanges,
    ::testing::Values(
        ReadRow{"unedited", {"=", "=", "=", "="}, -5, 5, -5, 5, false, 0.1},
        ReadRow{"inverted_gets_width_one", {"3", "2", "=", "="}, 3, 4, -5, 5, true, 0.01},
        ReadRow{"empty_range_gets_width_one", {"=", "=", "7", "7"}, -5, 5, 7, 8, true, 0.1},
        ReadRow{"formula_2p", {"0", "2*p", "=", "="}, 0, 2 * kPi, -5, 5, true, 2 * kPi / 100},
        ReadRow{"width_5", {"0", "5", "=", "="}, 0, 5, -5, 5, true, 0.05},
        ReadRow{"width_20_capped", {"-10", "10", "=", "="}, -10, 10, -5, 5, true, 0.125},
        ReadRow{"vertical_only", {"=", "=", "0", "1"}, -5, 5, 0, 1, true, 0.1},
        ReadRow{"empty_and_wrong_texts_keep", {"", "2+", "  ", "ln(-1)"}, -5, 5, -5, 5, false,
                0.1},
        // Width 1 cannot be added to a bound of 1e17: the repaired range
        // would be empty, so the minimum stays and the maximum is taken.
        ReadRow{"huge_min_cannot_be_repaired", {"1e17", "2", "=", "="}, -5, 2, -5, 5, true,
                0.07},
        ReadRow{"huge_equal_bounds", {"1e17", "1e17", "=", "="}, -5, 1e17, -5, 5, true, 0.125},
        ReadRow{"huge_but_wide_enough", {"1e17", "2e17", "=", "="}, 1e17, 2e17, -5, 5, true,
                0.125},
        // Too wide for the mapping: the new maximum with the new minimum
        // would not do, the new minimum with the old maximum does.
        ReadRow{"too_wide", {"-1e200", "1e308", "=", "="}, -1e200, 5, -5, 5, true, 0.125},
        ReadRow{"infinite_width", {"-1e308", "1e308", "=", "="}, -5, 5, -5, 5, false, 0.1},
        ReadRow{"infinite_bound", {"=", "1e308*10", "=", "="}, -5, 5, -5, 5, false, 0.1},
        ReadRow{"infinite_minimum_below", {"=", "=", "-1e308*10", "-1e308*10"}, -5, 5, -5, 5,
                false, 0.1},
        ReadRow{"nan_bound", {"1e308*10-1e308*10", "=", "=", "="}, -5, 5, -5, 5, false, 0.1},
        // A range a billionth of its size would give many pixels one value.
        ReadRow{"too_narrow_to_resolve", {"1", "1+1e-12", "=", "="}, 1, 5, -5, 5, true, 0.04},
        ReadRow{"narrow_but_resolvable", {"1", "1+1e-9", "=", "="}, 1, 1 + 1e-9, -5, 5, true,
                (1 + 1e-9 - 1) / 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRanges, UnchangedBoxesOfAFormulaBoundCountAsAChange) {
  ProblemState s = Defaults('2');
  Evaluator eval(s);
  std::array<std::string, 4> texts = Shown(s);
  texts[0] = "p";
  ASSERT_TRUE(ReadWindowRanges(s, eval, texts));
  // The formula p evaluates to kPi exactly, which has more digits than the box can show.
  EXPECT_EQ(s.HorzMin, kPi);
  // The box shows 3.14159; OK without editing reads that.
  EXPECT_EQ(Shown(s)[0], " 3.14159");
  // Reading the shown text replaces kPi with 3.14159 and so reports a change; only the second read
  // finds the box and the value equal.
  EXPECT_TRUE(ReadWindowRanges(s, eval, Shown(s)));
  EXPECT_EQ(s.HorzMin, 3.14159);
  EXPECT_FALSE(ReadWindowRanges(s, eval, Shown(s)));
}

struct FinishRow {
  const char* name;
  char mode;
  double horzMin, horzMax, vertMin, vertMax, tres;
  bool changed;
  double wantHorzMax, wantVertMax, wantTRes, wantTEnd;
};

class FinishRanges : public ::testing::TestWithParam<FinishRow> {};

// What happens also after Cancel (changed false).
TEST_P(FinishRanges, RepairCapAndTEnd) {
  const FinishRow& r = GetParam();
  ProblemState s = Defaults(r.mode);
  s.HorzMin = r.horzMin;
  s.HorzMax = r.horzMax;
  s.VertMin = r.vertMin;
  s.VertMax = r.vertMax;
  s.TRes = r.tres;
  // The rows pass changed as false as after Cancel, and the repair and cap still apply: 3..2
  // becomes 3..4, 1..-1 becomes 1..2, and TRes 0.5 drops to 0.125.
  FinishWindowRanges(s, r.changed);
  EXPECT_EQ(s.HorzMax, r.wantHorzMax);
  EXPECT_EQ(s.VertMax, r.wantVertMax);
  EXPECT_DOUBLE_EQ(s.TRes, r.wantTRes);
  EXPECT_EQ(s.TEnd, r.wantTEnd);
}

INSTANTIATE_TEST_SUITE_P(
    AfterEveryUse, FinishRanges,
    ::testing::Values(
        FinishRow{"cancel_repairs_and_caps", '2', 3, 2, 1, -1, 0.5, false, 4, 2, 0.125, 5},
        FinishRow{"cancel_in_mode1_sets_tend", '1', -5, 3, -5, 5, 0.1, false, 3, 5, 0.1, 3},
        FinishRow{"cancel_repaired_tend", '1', 3, 3, -5, 5, 0.1, false, 4, 5, 0.1, 4},
        FinishRow{"change_sets_tres", '2', 0, 5, -5, 5, 0.1, true, 5, 5, 0.05, 5},
        FinishRow{"change_caps_tres", '2', 0, 20, -5, 5, 0.1, true, 20, 5, 0.125, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct UsableRow {
  const char* name;
  double min, max;
  bool usable;
};

class Usable : public ::testing::TestWithParam<UsableRow> {};

TEST_P(Usable, Range) {
  EXPECT_EQ(UsableRange(GetParam().min, GetParam().max), GetParam().usable);
}

// Near 1 a step of doubles is 2^-52, and the rows put the limit at 65536 such steps. 0..1e-300
// passes because doubles near zero are dense, while 1e-320 is subnormal: only about 2000 steps of
// 2^-1074 above zero.
INSTANTIATE_TEST_SUITE_P(
    Ranges, Usable,
    ::testing::Values(UsableRow{"default", -5, 5, true},
                      UsableRow{"empty", 2, 2, false},
                      UsableRow{"inverted", 3, 2, false},
                      UsableRow{"infinite_bound", 0, kInf, false},
                      UsableRow{"nan_bound", kNaN, 1, false},
                      UsableRow{"infinite_width", -1e308, 1e308, false},
                      UsableRow{"finite_but_too_wide", -8e307, 8e307, false},
                      UsableRow{"widest", 0, kMaxRangeWidth, true},
                      UsableRow{"wider_than_widest", 0, std::nextafter(kMaxRangeWidth, kInf),
                                false},
                      UsableRow{"one_step_of_doubles", 1e17, std::nextafter(1e17, kInf), false},
                      UsableRow{"65536_steps_of_doubles", 1, 1 + 65536 * 0x1p-52, true},
                      UsableRow{"65535_steps_of_doubles", 1, 1 + 65535 * 0x1p-52, false},
                      UsableRow{"tiny_near_zero", 0, 1e-300, true},
                      UsableRow{"subnormal", 0, 1e-320, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowRanges, LabelsByMode) {
  using L = std::array<std::string, 4>;
  ProblemState s = Defaults('1');
  EXPECT_EQ(RangeLabels(s), (L{"Min t=", "Max t=", "Min X1=", "Max X1="}));
  s = Defaults('3');
  s.VertVar = 3;
  EXPECT_EQ(RangeLabels(s), (L{"Min X1=", "Max X1=", "Min X3=", "Max X3="}));
  s.HorzVar = 0;
  EXPECT_EQ(RangeLabels(s), (L{"Min t=", "Max t=", "Min X3=", "Max X3="}));
  s = Defaults('4');
  // Mode '4' has no range labels at all.
  EXPECT_EQ(RangeLabels(s), std::nullopt);
}

TEST(WindowRanges, FieldTextHasFiveDecimalsInEight) {
  EXPECT_EQ(RangeFieldText(-5), "-5.00000");
  EXPECT_EQ(RangeFieldText(5), " 5.00000");
  // Five decimals in at least eight characters; a value too wide for eight, such as 123.45679, is
  // not cut.
  EXPECT_EQ(RangeFieldText(123.456789), "123.45679");
}

}  // namespace
