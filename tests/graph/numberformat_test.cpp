/*
 * Checks how frame labels are written for an axis. The range max - min picks the number of
 * decimals, and the vertical label always has one decimal fewer than the horizontal one. A
 * non-negative value gets a leading blank in place of the sign. A value that rounds to zero prints
 * as zero without a minus. Any text longer than the 13 blanks that clear a label's place switches
 * to an exponent form with three decimals.
 */
#include <gtest/gtest.h>

#include <string>

#include "graph/axes.h"

namespace {

struct FormatRow {
  const char* name;
  // Range 10 (-5 .. 5) gives 2 and 1 decimals, range 0.1 gives 4 and 3, range 1 gives 3 and 2, and
  // range 1000 gives 1 and 1. A range just above 0.1 already drops to 3 and 2.
  double min, max;  // the axis's range
  double value;
  const char* horz;
  const char* vert;
};

class FrameNumbers : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FrameNumbers, WidthAndDecimalsFollowTheRange) {
  const FormatRow& r = GetParam();
  ProblemState s;
  s.HorzMin = s.VertMin = r.min;
  s.HorzMax = s.VertMax = r.max;
  EXPECT_EQ(FormatHorzNumber(s, r.value), r.horz);
  EXPECT_EQ(FormatVertNumber(s, r.value), r.vert);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameNumbers,
    ::testing::Values(
        FormatRow{"R100_negative", -5, 5, -5, "-5.00", "-5.0"},
        FormatRow{"R100_positive_gets_a_blank", -5, 5, 3, " 3.00", " 3.0"},
        FormatRow{"R100_one", -5, 5, 1, " 1.00", " 1.0"},
        FormatRow{"R1_four_decimals", 0, 0.1, 0.02, "0.0200", "0.020"},
        FormatRow{"R_just_above_1", 0, 0.10000001, 0.02, "0.020", "0.02"},
        FormatRow{"R10_three_decimals", 0, 1, 0.4, "0.400", "0.40"},
        FormatRow{"R1000_one_decimal", 0, 1000, 200, "200.0", "200.0"},
        FormatRow{"R1000_never_cut", 0, 1000, 1000, "1000.0", "1000.0"},
        FormatRow{"R1000_small_padded", 0, 1000, 0, "  0.0", "  0.0"},
        FormatRow{"R100_minus_zero_reads_zero", -5, 5, -1e-17, " 0.00", " 0.0"},
        FormatRow{"R100_sign_only_on_nonzero_text", -5, 5, -0.006, "-0.01", " 0.0"},
        // A text longer than the 13 blanks that clear its place takes the
        // exponent form; up to 13 characters it stays as it is.
        FormatRow{"Thirteen_characters_fit", 0, 1e12, 99999999999.9, "99999999999.9",
                  "99999999999.9"},
        FormatRow{"Thirteen_with_sign_fit", -1e12, 0, -9999999999.9, "-9999999999.9",
                  "-9999999999.9"},
        FormatRow{"Fourteen_characters_exponent", 0, 1e12, 123456789012.5, "1.235E+11",
                  "1.235E+11"},
        FormatRow{"Fourteen_with_sign_exponent", -1e12, 0, -12345678901.2, "-1.235E+10",
                  "-1.235E+10"},
        FormatRow{"Bound_1E100", -1e100, 1e100, 1e100, "1.000E+100", "1.000E+100"},
        FormatRow{"Bound_minus_1E100", -1e100, 1e100, -1e100, "-1.000E+100", "-1.000E+100"},
        FormatRow{"Huge_range_zero_stays", -1e100, 1e100, 0, "  0.0", "  0.0"},
        // 4 x (7E100 - -3E100)/10 + -3E100 in doubles: the tick at 0.
        FormatRow{"Huge_range_rounding_reads_zero", -3e100, 7e100, 3.8853377844514581e+84, "  0.0",
                  "  0.0"},
        FormatRow{"Huge_range_large_value", -3e100, 7e100, 2e99, "2.000E+99", "2.000E+99"},
        // Tiny numbers always fit their place: unchanged.
        FormatRow{"Tiny_range_stays_fixed", 0, 1e-100, 5e-101, "0.0000", "0.000"},
        FormatRow{"Largest_double", -1.7e308, 1.7e308, 1.7e308, "1.700E+308", "1.700E+308"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tick is Min + k × (Max - Min) / 10. For k = 4 on -5 .. 5 that is -5 + 4 = -1, read as "-1.00".
// On 0 .. 0.1 it is 0.04, read as "0.040".
TEST(FrameNumbers, TicksAreComputedAsKTimesStepPlusMin) {
  ProblemState s;
  s.HorzMin = -5;
  s.HorzMax = 5;
  s.VertMin = 0;
  s.VertMax = 0.1;
  const char* bottom[] = {"-5.00", "-3.00", "-1.00", " 1.00", " 3.00", " 5.00"};
  const char* left[] = {"0.000", "0.020", "0.040", "0.060", "0.080", "0.100"};
  // Only even k are labelled, which gives the six numbers the frame writes on each axis.
  for (int k = 0; k <= 10; k += 2) {
    EXPECT_EQ(FormatHorzNumber(s, HorzTick(s, k)), bottom[k / 2]) << k;
    EXPECT_EQ(FormatVertNumber(s, VertTick(s, k)), left[k / 2]) << k;
  }
}

}  // namespace
