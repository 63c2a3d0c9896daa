/*
 * Checks the problem file's text format in both directions: ProblemFileText writes a ProblemState
 * as a header line followed by key = value lines, ReadProblemFile parses that text back or fills a
 * ProblemFileError with a line and a reason, and CopyProblemSettings moves an opened problem into
 * one already in use. Most tests build a state with Defaults, change settings and hand it to
 * CheckRoundTrip, which requires that save, open, save yields the same bytes and that every
 * setting comes back bit for bit. Fixed expected texts pin the key order, the number format and
 * where the method and data keys go. A parameterised table pins each refusal's line and message,
 * and a seeded loop of random edits checks that damaged input is either refused or read into a
 * problem whose text reads back to itself.
 */
#include "problem/problemfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Doubles are compared by their bit patterns, so -0 differs from 0, each NaN equals itself, and
// NaN payloads and signs are checked too.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Sets the mode and equation count before ApplyDefaults, so that the defaults are chosen for that
// mode and count.
std::unique_ptr<ProblemState> Defaults(char mode, int count) {
  auto s = std::make_unique<ProblemState>();
  s->ProblemMode = mode;
  s->EquationCount = count;
  ApplyDefaults(*s);
  return s;
}

// Every byte value, then UTF-8 of two, three and four bytes: whatever a
// formula may hold, the language's own characters included.
std::string EveryByte() {
  // Bytes 0 to 255 in order, NUL and all control characters included; the tail adds multibyte
  // UTF-8, a backslash, a quote and a literal backslash-x sequence.
  std::string t;
  for (int b = 0; b < 256; ++b) t += static_cast<char>(b);
  return t + "x1*\xC3\xA9+\xE2\x82\xAC-\xF0\x9D\x91\xA5\\\"\\x41";
}

// The formula characters of the language as a user types them.
const std::string kFormulaChars =
    "abs(atan(tan(cos(acos(exp(int(ln(log(round(sin(asin(sqrt(sqr(trunc(fac(u(y(z("
    "T+X1-X2*X3/X4^X5:A+B-C*D/E^F+P)))))))))))))))))))+0123456789.5E-3+1e+2 ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "abcdefghijklmnopqrstuvwxyz";

void CheckSameSettings(const ProblemState& a, const ProblemState& b) {
  EXPECT_EQ(a.ProblemMode, b.ProblemMode);
  EXPECT_EQ(a.EquationCount, b.EquationCount);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(a.EqnText[k].str(), b.EqnText[k].str()) << k;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Bits(a.ParamVals[k]), Bits(b.ParamVals[k])) << k;
    // For k = 1 and k = 6 the opened problem's Point.A and Point.F must carry the same bits as its
    // ParamVals. For k = 2 to 5 the expression compares the value with itself.
    EXPECT_EQ(Bits(b.ParamVals[k]), Bits(k == 1 ? b.Point.A : k == 6 ? b.Point.F : b.ParamVals[k]));
  }
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(Bits(a.InitX[k]), Bits(b.InitX[k])) << k;
  // Each pair holds an original setting and its opened copy; Bits makes NaN and signed zero count.
  for (auto [x, y] : {std::pair{a.TStart, b.TStart}, {a.TEnd, b.TEnd}, {a.StepSize, b.StepSize},
                      {a.TRes, b.TRes}, {a.HorzMin, b.HorzMin}, {a.HorzMax, b.HorzMax},
                      {a.VertMin, b.VertMin}, {a.VertMax, b.VertMax}, {a.ZPeriod, b.ZPeriod},
                      {a.ZSwitch, b.ZSwitch}, {a.SpeedRatio, b.SpeedRatio}})
    EXPECT_EQ(Bits(x), Bits(y));
  EXPECT_EQ(a.Backward, b.Backward);
  EXPECT_EQ(a.BlinkingOn, b.BlinkingOn);
  EXPECT_EQ(a.Method, b.Method);
  EXPECT_EQ(Bits(a.RelTol), Bits(b.RelTol));
  EXPECT_EQ(Bits(a.AbsTol), Bits(b.AbsTol));
  EXPECT_EQ(a.HorzVar, b.HorzVar);
  EXPECT_EQ(a.VertVar, b.VertVar);
  EXPECT_EQ(a.YText.str(), b.YText.str());
  EXPECT_EQ(a.ZText1.str(), b.ZText1.str());
  EXPECT_EQ(a.ZText2.str(), b.ZText2.str());
  EXPECT_EQ(a.CurveColor, b.CurveColor);
  EXPECT_EQ(a.AxesColor, b.AxesColor);
  EXPECT_EQ(a.TickColor, b.TickColor);
  EXPECT_EQ(a.FontColor, b.FontColor);
  EXPECT_EQ(a.BackColor, b.BackColor);
  EXPECT_EQ(a.TitleText, b.TitleText);
  EXPECT_EQ(a.HorzLabel, b.HorzLabel);
  EXPECT_EQ(a.VertLabel, b.VertLabel);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(a.YHistory[k].Text.str(), b.YHistory[k].Text.str()) << k;
    EXPECT_EQ(a.YHistory[k].Color, b.YHistory[k].Color) << k;
  }
}

// Save, open, save: the same bytes, and the opened problem holds the same
// settings bit for bit.
void CheckRoundTrip(const ProblemState& s) {
  // Opening needs to succeed before the second save can be compared, hence ASSERT_TRUE, which also
  // prints the saved text to show where the reader stopped.
  const std::string first = ProblemFileText(s);
  ProblemFileError error;
  const auto opened = ReadProblemFile(first, error);
  ASSERT_TRUE(opened) << ProblemFileMessage("saved", error) << "\n" << first;
  EXPECT_EQ(ProblemFileText(*opened), first);
  CheckSameSettings(s, *opened);
}

struct ModeCase {
  const char* Name;
  char Mode;
  int Count;
  int HorzVar, VertVar;
};

class RoundTrip : public testing::TestWithParam<ModeCase> {};

TEST_P(RoundTrip, EverySettingAwayFromItsDefault) {
  const ModeCase& c = GetParam();
  auto s = Defaults(c.Mode, c.Count);
  const std::string every = EveryByte();
  // Odd k get every byte value and even k get the formula characters; the appended k keeps the
  // five texts distinct, so a swap of equations would show.
  for (int k = 1; k <= 5; ++k) s->EqnText[k] = (k % 2 ? every : kFormulaChars) + std::to_string(k);
  // Eleven values: ParamVals take odd[0..5] (-0 through +infinity), and InitX takes odd[6..10]
  // (-infinity, the quiet NaNs of both signs and the two bit patterns).
  const double odd[] = {-0.0,
                        std::numeric_limits<double>::denorm_min(),
                        -std::numeric_limits<double>::max(),
                        0.1,
                        1.0 / 3,
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN(),
                        -std::numeric_limits<double>::quiet_NaN(),
                        std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),
                        std::bit_cast<double>(std::uint64_t{0xFFF8000000000123})};
  for (int k = 1; k <= 6; ++k) s->ParamVals[k] = odd[k - 1];
  // Called after ParamVals have their new values, so that it works on those values rather than on
  // the defaults.
  CopyParameters(*s);
  for (int k = 1; k <= 5; ++k) s->InitX[k] = odd[k + 5];
  // The literal lies halfway between 2^53 and 2^53 + 2 and rounds to the even 9007199254740992.0.
  // That value must be written with enough digits to come back exactly.
  s->TStart = 9007199254740993.0;  // 2^53 + 1 rounds; the double it became must come back
  s->TEnd = 1e22;
  s->StepSize = std::numeric_limits<double>::min();
  s->TRes = 0.125;
  s->Backward = true;
  s->HorzMin = -1e-300;
  s->HorzMax = 1e-300;
  s->VertMin = 123456.789;
  s->VertMax = 4e298;  // near the widest window the mapping takes
  // Each mode case gives axes that pass that mode's checks on reading, so the saved file opens.
  s->HorzVar = c.HorzVar;
  s->VertVar = c.VertVar;
  s->YText = every;
  s->ZText1 = kFormulaChars;
  s->ZText2 = "";
  s->ZPeriod = 2.5;
  s->ZSwitch = 2.5;
  s->SpeedRatio = std::numeric_limits<double>::infinity();
  s->BlinkingOn = false;
  // A method other than the default, so the method and tolerance keys are written and read as
  // well.
  s->Method = static_cast<int>(IntegrationMethod::Bdf);
  s->RelTol = 1.0 / 3;
  s->AbsTol = std::numeric_limits<double>::denorm_min();
  s->CurveColor = 0x000000;
  s->AxesColor = 0xFFFFFF;
  s->TickColor = 0x0000FF;
  s->FontColor = 0x00FF00;
  s->BackColor = 0xFEDCBA;
  s->TitleText = std::string(48, 'T') + "\xF0\x9D\x91\xA5";  // 50 UTF-16 units
  s->HorzLabel = "\"quoted\" \\ back\nslash";
  s->VertLabel = every;
  for (int k = 1; k <= 5; ++k) {
    s->YHistory[k].Text = "t^" + std::to_string(k);
    // For k up to 5 the product stays below 2^24 (k = 5 gives 0x5B05AE), so each history colour is
    // distinct and in range.
    s->YHistory[k].Color = static_cast<Colour>(0x123456 * k) & 0xFFFFFF;
  }
  CheckRoundTrip(*s);
}

TEST_P(RoundTrip, ModeDefaults) { CheckRoundTrip(*Defaults(GetParam().Mode, GetParam().Count)); }

// Mode 3 is run with 3, 4 and 5 equations; horz_var may be 0 (t) up to the equation count. The
// case name becomes the test name's suffix.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, RoundTrip,
    testing::Values(ModeCase{"one", '1', 1, 0, 1}, ModeCase{"two", '2', 2, 0, 2},
                    ModeCase{"three", '3', 3, 3, 1}, ModeCase{"four", '3', 4, 4, 4},
                    ModeCase{"five", '3', 5, 2, 5}, ModeCase{"pursuit", '4', 4, 1, 2}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.Name; });

// Every value of every channel in every colour setting.
TEST(ProblemFile, EveryChannelValueOfEveryColour) {
  auto s = Defaults('2', 2);
  // Runs all 256 channel values, each channel in a different position across the settings, so that
  // any swapped or truncated channel shows.
  for (int v = 0; v < 256; ++v) {
    s->CurveColor = RgbColour(v, 0, 0);
    s->AxesColor = RgbColour(0, v, 0);
    s->TickColor = RgbColour(0, 0, v);
    s->FontColor = RgbColour(v, 255 - v, v);
    s->BackColor = RgbColour(255 - v, v, 255 - v);
    for (int k = 1; k <= 5; ++k) s->YHistory[k].Color = RgbColour((v + k) % 256, v, (v * k) % 256);
    CheckRoundTrip(*s);
    // Stops at the first failing value, so that one fault does not report 256 times.
    if (HasFailure()) break;
  }
}

TEST(ProblemFile, NumbersInShortestForm) {
  struct Row {
    double Value;
    const char* Text;
  };
  // Written in shortest round-trip form: 0.1 is "0.1", not its 17-digit expansion. Large exponents
  // carry a sign ("1e+22"), and a NaN with a payload shows it in hex.
  const Row rows[] = {{0.1, "0.1"},
                      {-0.0, "-0"},
                      {1e22, "1e+22"},
                      {123456.5, "123456.5"},
                      {5e-324, "5e-324"},
                      {1.0 / 3, "0.3333333333333333"},
                      {std::numeric_limits<double>::infinity(), "inf"},
                      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
                      {std::bit_cast<double>(std::uint64_t{0x7FF0000000000ABC}), "nan(0xabc)"}};
  for (const Row& r : rows) EXPECT_EQ(ProblemNumberText(r.Value), r.Text);
}

TEST(ProblemFile, DefaultFileReadsAsOneExpects) {
  auto s = Defaults('2', 2);
  const std::string text = ProblemFileText(*s);
  // The header line, then mode, then equations, filling exactly 17 + 9 + 14 = 40 bytes.
  EXPECT_EQ(text.substr(0, 40), "wquelm-problem 1\nmode = 2\nequations = 2\n");
  // Each expected line is searched with a newline on both sides, so it must match a whole line and
  // not part of a longer key such as horz_min_x.
  for (const char* line :
       {"\neq1 = \"0\"\n", "\na = 0\n", "\nstep = 0.1\n", "\nbackward = off\n", "\nhorz_min = -5\n",
        "\nhorz_var = 1\n", "\nz_cut = 0.5\n", "\nblinking = on\n", "\ncurve_colour = #0000FF\n",
        "\naxes_colour = #FF00FF\n", "\ntitle = \"\"\n", "\ny_history5_colour = #0000FF\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The file of mode 3's defaults with five equations, as every version of
// the program has written it.
const std::string kModeThreeFiveFile =
    "wquelm-problem 1\n"
    "mode = 3\n"
    "equations = 5\n"
    "eq1 = \"0\"\n"
    "eq2 = \"0\"\n"
    "eq3 = \"0\"\n"
    "eq4 = \"0\"\n"
    "eq5 = \"0\"\n"
    "a = 0\n"
    "b = 0\n"
    "c = 0\n"
    "d = 0\n"
    "e = 0\n"
    "f = 0\n"
    "init1 = 0\n"
    "init2 = 0\n"
    "init3 = 0\n"
    "init4 = 0\n"
    "init5 = 0\n"
    "t_start = 0\n"
    "t_end = 5\n"
    "step = 0.1\n"
    "t_resolution = 0.1\n"
    "backward = off\n"
    "horz_min = -5\n"
    "horz_max = 5\n"
    "vert_min = -5\n"
    "vert_max = 5\n"
    "horz_var = 1\n"
    "vert_var = 2\n"
    "y = \"0\"\n"
    "z1 = \"2\"\n"
    "z2 = \"0\"\n"
    "z_period = 6\n"
    "z_cut = 0.5\n"
    "speed_ratio = 1\n"
    "blinking = on\n"
    "curve_colour = #0000FF\n"
    "axes_colour = #FF00FF\n"
    "tick_colour = #0000FF\n"
    "font_colour = #0000FF\n"
    "back_colour = #FFFFFF\n"
    "title = \"\"\n"
    "horz_label = \"\"\n"
    "vert_label = \"\"\n"
    "y_history1 = \"0\"\n"
    "y_history1_colour = #0000FF\n"
    "y_history2 = \"0\"\n"
    "y_history2_colour = #0000FF\n"
    "y_history3 = \"0\"\n"
    "y_history3_colour = #0000FF\n"
    "y_history4 = \"0\"\n"
    "y_history4_colour = #0000FF\n"
    "y_history5 = \"0\"\n"
    "y_history5_colour = #0000FF\n";

// The keys stand in a fixed order: a saved file keeps its bytes from one
// version of the program to the next.
TEST(ProblemFile, EveryKeyInItsFixedOrder) {
  // Any change to the key order, the spacing or the number format of the defaults changes these
  // bytes.
  EXPECT_EQ(ProblemFileText(*Defaults('3', 5)), kModeThreeFiveFile);
}

// The classical method at the default tolerances writes no key of its own,
// even when a file named them: its file keeps the bytes it always had.
TEST(ProblemFile, ClassicalMethodAtDefaultTolerancesAddsNoKey) {
  ProblemFileError error;
  // The keys may even be written in a form that differs from the writer's own ("1e-9" against
  // "1e-09"); they are read, but at these values they are not written back.
  const auto s = ReadProblemFile(kModeThreeFiveFile + "method = rk4\nrtol = 1e-06\natol = 1e-9\n", error);
  ASSERT_TRUE(s) << ProblemFileMessage("named", error);
  EXPECT_EQ(ProblemFileText(*s), kModeThreeFiveFile);
}

// A file without the method's keys runs the classical method at the default
// tolerances, whatever the problem it is opened into held before.
TEST(ProblemFile, FileWithoutMethodReadsAsClassicalMethod) {
  ProblemFileError error;
  // The smallest file that reads: the header and a mode.
  const auto s = ReadProblemFile("wquelm-problem 1\nmode = 2\n", error);
  ASSERT_TRUE(s) << ProblemFileMessage("short", error);
  EXPECT_EQ(s->Method, static_cast<int>(IntegrationMethod::Rk4));
  EXPECT_EQ(s->RelTol, 1e-6);
  EXPECT_EQ(s->AbsTol, 1e-9);
  auto open = Defaults('3', 3);
  open->Method = static_cast<int>(IntegrationMethod::Bdf);
  open->RelTol = 1e-3;
  open->AbsTol = 1e-4;
  // Copying an opened file replaces the open problem's method and tolerances too, rather than
  // keeping the Bdf settings set above.
  CopyProblemSettings(*s, *open);
  EXPECT_EQ(open->Method, static_cast<int>(IntegrationMethod::Rk4));
  EXPECT_EQ(open->RelTol, 1e-6);
  EXPECT_EQ(open->AbsTol, 1e-9);
}

struct MethodCase {
  const char* Name;
  IntegrationMethod Method;
  double RelTol, AbsTol;
  const char* Tail;  // what the file adds after the last key of before
};

class MethodKeys : public testing::TestWithParam<MethodCase> {};

// Each key of the method stands at the end, and only when it is not the
// default; the file opens to the same method and tolerances.
TEST_P(MethodKeys, WrittenAtTheEndWhenNotTheDefault) {
  const MethodCase& c = GetParam();
  auto s = Defaults('3', 5);
  s->Method = static_cast<int>(c.Method);
  s->RelTol = c.RelTol;
  s->AbsTol = c.AbsTol;
  const std::string text = ProblemFileText(*s);
  // The tail follows kModeThreeFiveFile unchanged, so the method's keys never move the bytes of
  // the keys before them.
  EXPECT_EQ(text, kModeThreeFiveFile + c.Tail);
  ProblemFileError error;
  const auto opened = ReadProblemFile(text, error);
  ASSERT_TRUE(opened) << ProblemFileMessage("saved", error);
  EXPECT_EQ(opened->Method, static_cast<int>(c.Method));
  EXPECT_EQ(Bits(opened->RelTol), Bits(c.RelTol));
  EXPECT_EQ(Bits(opened->AbsTol), Bits(c.AbsTol));
}

// Each key is left out on its own when it is at its default. BdfTight keeps the default atol, so
// only method and rtol are written, and Rk4KeepsItsTolerances writes only atol. Small tolerances
// print with a two-digit exponent ("1e-08"), while 0.001 prints as a plain decimal.
INSTANTIATE_TEST_SUITE_P(
    Table, MethodKeys,
    testing::Values(MethodCase{"Rk4", IntegrationMethod::Rk4, 1e-6, 1e-9, ""},
                    MethodCase{"DormandPrince", IntegrationMethod::DormandPrince, 1e-6, 1e-9,
                               "method = dopri5\n"},
                    MethodCase{"BdfTight", IntegrationMethod::Bdf, 1e-8, 1e-9,
                               "method = bdf\nrtol = 1e-08\n"},
                    MethodCase{"BdfLoose", IntegrationMethod::Bdf, 0.01, 1e-3,
                               "method = bdf\nrtol = 0.01\natol = 0.001\n"},
                    MethodCase{"Rk4KeepsItsTolerances", IntegrationMethod::Rk4, 1e-6, 2.5e-12,
                               "atol = 2.5e-12\n"}),
    [](const testing::TestParamInfo<MethodCase>& info) { return info.param.Name; });

// Measured data is kept in the file: the table comes back cell for cell,
// missing cells included, the data colour with it, after every other key;
// without data the file keeps the bytes it had.
TEST(ProblemFile, DataAndItsColourAreSavedAndOpened) {
  auto s = Defaults('2', 2);
  s->Data.T = {1900, 1901.5, 1903};
  s->Data.Has[2] = true;
  s->Data.X[2] = {4, std::numeric_limits<double>::quiet_NaN(), 0.1};
  s->Data.Has[1] = true;
  s->Data.X[1] = {30, 47.2, std::numeric_limits<double>::quiet_NaN()};
  s->DataColor = 0x123456;
  const std::string text = ProblemFileText(*s);
  const std::string plain = ProblemFileText(*Defaults('2', 2));
  // The data keys come after everything the plain file holds, so the plain file must be an exact
  // prefix.
  ASSERT_EQ(text.substr(0, plain.size()), plain);
  // Colour 0x123456 is written as #563412: its lowest byte is written first, as the red pair.
  // Inside the quoted table, each newline is written as \x0A and each missing cell as NA.
  EXPECT_EQ(text.substr(plain.size()),
            "data_colour = #563412\n"
            "data = \"t,x1,x2\\x0A1900,30,4\\x0A1901.5,47.2,NA\\x0A1903,NA,0.1\\x0A\"\n");
  ProblemFileError error;
  const auto opened = ReadProblemFile(text, error);
  ASSERT_TRUE(opened) << ProblemFileMessage("saved", error);
  EXPECT_EQ(opened->DataColor, 0x123456u);
  ASSERT_EQ(opened->Data.Rows(), 3);
  EXPECT_EQ(opened->Data.T, s->Data.T);
  // x3 was never marked in Has, so it must not appear after opening.
  EXPECT_FALSE(opened->Data.Has[3]);
  EXPECT_EQ(opened->Data.X[1][1], 47.2);
  EXPECT_TRUE(std::isnan(opened->Data.X[1][2]));
  EXPECT_TRUE(std::isnan(opened->Data.X[2][1]));
  // Counts only the present x cells: x1 has 30 and 47.2, and x2 has 4 and 0.1, giving 4.
  EXPECT_EQ(opened->Data.Cells(), 4);
  // The opened problem writes the same bytes, so data survives repeated save and open cycles.
  EXPECT_EQ(ProblemFileText(*opened), text);

  // Opening a file without data into a problem that held some drops it.
  auto open = Defaults('2', 2);
  open->Data = s->Data;
  // The plain file has no data keys, so opening it must clear both the table and its colour rather
  // than leave the old ones in place.
  const auto none = ReadProblemFile(plain, error);
  ASSERT_TRUE(none);
  CopyProblemSettings(*none, *open);
  EXPECT_TRUE(open->Data.Empty());
  EXPECT_EQ(open->DataColor, kDefaultDataColour);
  EXPECT_EQ(ProblemFileText(*open), plain);
}

// A hand-written file: keys in any order, blanks, comments, CR LF, a
// byte-order mark; missing keys keep the mode's defaults.
TEST(ProblemFile, HandWrittenFileWithDefaultsForTheRest) {
  // Uses a byte-order mark, CR LF line ends, a comment, a blank line, a leading tab, spaces around
  // and without '=', a lowercase colour and no final newline. The keys stand out of order: eq2
  // comes before mode and equations.
  const std::string text =
      "\xEF\xBB\xBFwquelm-problem 1\r\n"
      "# Lotka-Volterra\r\n"
      "\r\n"
      "\teq2=\"-c*x2+d*x1*x2\"  \r\n"
      "mode = 3\r\n"
      "equations=4\r\n"
      "  a = 2   \r\n"
      "curve_colour = #ff8000\r\n"
      "title = \"caf\\xC3\\xA9\"";
  ProblemFileError error;
  const auto s = ReadProblemFile(text, error);
  ASSERT_TRUE(s) << ProblemFileMessage("hand", error);
  const auto d = Defaults('3', 4);
  EXPECT_EQ(s->ProblemMode, '3');
  EXPECT_EQ(s->EquationCount, 4);
  // Only eq2 was given; eq1 keeps the default "0" for mode 3 with 4 equations.
  EXPECT_EQ(s->EqnText[2].str(), "-c*x2+d*x1*x2");
  EXPECT_EQ(s->EqnText[1].str(), "0");
  EXPECT_EQ(s->ParamVals[1], 2);
  // Setting parameter a also sets Point.A on reading.
  EXPECT_EQ(s->Point.A, 2);
  EXPECT_EQ(s->CurveColor, RgbColour(0xFF, 0x80, 0x00));
  EXPECT_EQ(s->TitleText, "caf\xC3\xA9");
  // The \xHH escapes in the title are read as raw bytes. Since those bytes are valid UTF-8, the
  // writer puts them back unescaped.
  EXPECT_NE(ProblemFileText(*s).find("title = \"caf\xC3\xA9\"\n"), std::string::npos);
  EXPECT_EQ(s->HorzVar, d->HorzVar);
  EXPECT_EQ(s->TEnd, d->TEnd);
  EXPECT_EQ(s->ZPeriod, d->ZPeriod);
  EXPECT_EQ(s->BlinkingOn, d->BlinkingOn);
}

TEST(ProblemFile, ModeWithoutEquationCountTakesTheModesCount) {
  // Each mode's count: modes 1 and 2 take their own number, mode 3 falls to its smallest count of
  // 3, and mode 4 takes 4.
  for (auto [mode, count] : {std::pair{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}}) {
    ProblemFileError error;
    const auto s = ReadProblemFile(std::string("wquelm-problem 1\nmode = ") + mode + "\n", error);
    ASSERT_TRUE(s) << error.Reason;
    EXPECT_EQ(s->EquationCount, count);
  }
}

// Damaged files: whatever the bytes, the reader either refuses with a line
// of the file and a reason, or gives a problem that saves and opens again
// to the same bytes.
TEST(ProblemFile, DamagedFilesAreRefusedOrReadWhole) {
  auto s = Defaults('3', 4);
  // Puts an escaped backslash and quote into the file, so the damage can break escapes as well as
  // plain text.
  s->EqnText[1] = "a*(x2-x1)\\\"";
  s->TitleText = "caf\xC3\xA9";
  const std::string good = ProblemFileText(*s);
  // Number of lines in the undamaged file; an error line must stay near this range.
  const int lines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
  std::uint64_t seed = 12345;
  // A fixed-seed linear congruential step, so every run applies the same damage. Its upper bits
  // are returned for the random choices.
  auto next = [&seed] {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(seed >> 33);
  };
  int opened = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = good;
    // Applies 1 to 3 edits per round. The file is long enough that erasing at most 8 bytes per
    // edit never empties it, so the modulo by text.size() is always defined.
    for (int k = 1 + static_cast<int>(next() % 3); k > 0; --k) {
      const std::size_t at = next() % text.size();
      switch (next() % 3) {
        // The three edits: overwrite one byte with any value, erase 1 to 8 bytes (erase stops at
        // the end), or insert one of ten characters that matter to the syntax, such as quote,
        // backslash, comment sign, newline, '=', a digit or an exponent letter.
        case 0: text[at] = static_cast<char>(next() % 256); break;
        case 1: text.erase(at, 1 + next() % 8); break;
        default: text.insert(at, 1, "=\"\\#\n x-9e"[next() % 10]); break;
      }
    }
    ProblemFileError error;
    const auto read = ReadProblemFile(text, error);
    if (!read) {
      EXPECT_FALSE(error.Reason.empty()) << text;
      EXPECT_GE(error.Line, 0);
      EXPECT_LE(error.Line, lines + 2) << text;
      continue;
    }
    ++opened;
    const std::string again = ProblemFileText(*read);
    ProblemFileError none;
    const auto reread = ReadProblemFile(again, none);
    ASSERT_TRUE(reread) << none.Reason << "\n" << again;
    // A file that reads must save to text that opens and saves to the same bytes again, so the
    // writer's output is stable after one save.
    EXPECT_EQ(ProblemFileText(*reread), again);
  }
  // Some damage leaves a file that still reads, most does not.
  EXPECT_GT(opened, 20);
  // Out of 3000 rounds, more than 20 must read and fewer than 2900.
  EXPECT_LT(opened, 2900);
}

struct BadCase {
  const char* Name;
  std::string Text;
  int Line;
  const char* Reason;
};

std::string File(const std::string& body) { return "wquelm-problem 1\nmode = 2\n" + body; }

class BadFile : public testing::TestWithParam<BadCase> {};

TEST_P(BadFile, IsRefusedWithItsLineAndReason) {
  const BadCase& c = GetParam();
  ProblemFileError error;
  EXPECT_FALSE(ReadProblemFile(c.Text, error));
  EXPECT_EQ(error.Line, c.Line);
  EXPECT_EQ(error.Reason, c.Reason);
}

// One character more than the 32767 allowed for a formula.
const std::string kLong(32768, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, BadFile,
    testing::Values(
        BadCase{"TooLarge", File(std::string(kProblemFileMaxBytes, '#')), 0,
                "the file is larger than 1 MB"},
        BadCase{"Empty", "", 0, "the file is empty: no WQuelm problem file"},
        BadCase{"OtherFormat", "\x89PNG\r\n\x1a\n", 1,
                "no WQuelm problem file (its first line should read 'wquelm-problem 1')"},
        BadCase{"NoVersion", "wquelm-problem\nmode = 1\n", 1,
                "no WQuelm problem file (its first line should read 'wquelm-problem 1')"},
        BadCase{"NewerVersion", "wquelm-problem 2\nmode = 1\nfuture = 1\n", 1,
                "written by a newer WQuelm (format 2; this one reads format 1)"},
        BadCase{"VersionZero", "wquelm-problem 0\n", 1, "unknown format 0"},
        BadCase{"UnknownKey", File("eq1 = \"x2\"\nspeed = 3\n"), 4, "unknown key 'speed'"},
        BadCase{"DuplicateKey", File("eq1 = \"x2\"\nstep = 1\neq1 = \"x1\"\n"), 5,
                "eq1 is given twice (first on line 3)"},
        BadCase{"NoEquals", File("eq1 \"x2\"\n"), 3, "expected key = value"},
        BadCase{"UpperCaseKey", File("EQ1 = \"x2\"\n"), 3, "expected key = value"},
        BadCase{"NoMode", "wquelm-problem 1\neq1 = \"x\"\n", 0,
                "no mode given (mode = 1, 2, 3 or 4)"},
        BadCase{"ModeZero", "wquelm-problem 1\nmode = 0\n", 2, "mode must be 1, 2, 3 or 4"},
        BadCase{"ModeFive", "wquelm-problem 1\nmode = 5\n", 2, "mode must be 1, 2, 3 or 4"},
        BadCase{"ModeWord", "wquelm-problem 1\nmode = two\n", 2, "mode must be 1, 2, 3 or 4"},
        BadCase{"CountOfMode2", File("equations = 3\n"), 3, "mode 2 takes 2 equations"},
        BadCase{"CountOfMode3", "wquelm-problem 1\nmode = 3\nequations = 6\n", 3,
                "mode 3 takes 3, 4 or 5 equations"},
        BadCase{"CountOfMode4", "wquelm-problem 1\nequations = 3\nmode = 4\n", 2,
                "mode 4 takes 4 equations"},
        BadCase{"ZeroStep", File("step = 0\n"), 3, "step must be a finite number above 0"},
        BadCase{"NegativeStep", File("step = -0.1\n"), 3, "step must be a finite number above 0"},
        BadCase{"InfiniteStep", File("step = inf\n"), 3, "step must be a finite number above 0"},
        BadCase{"ZeroPeriod", File("z_period = 0\n"), 3,
                "z_period must be a finite number above 0"},
        BadCase{"CutOverPeriod", File("z_cut = 7\n"), 3, "z_cut must lie within 0 .. z_period"},
        BadCase{"PeriodUnderCut", File("z_cut = 3\nz_period = 2\n"), 4,
                "z_cut must lie within 0 .. z_period"},
        BadCase{"NegativeCut", File("z_cut = -1\n"), 3, "z_cut must lie within 0 .. z_period"},
        BadCase{"Resolution", File("t_resolution = 0.2\n"), 3,
                "t_resolution must lie above 0 and at most at 0.125"},
        BadCase{"InvertedWindow", File("horz_max = -6\n"), 3, "horz_max must be greater than horz_min"},
        BadCase{"EmptyWindow", File("vert_max = 1\nvert_min = 1\n"), 4,
                "vert_max must be greater than vert_min"},
        BadCase{"InfiniteWindow", File("vert_max = inf\n"), 3, "vert_max must be a finite number"},
        BadCase{"NanWindow", File("horz_min = nan\n"), 3, "horz_min must be a finite number"},
        BadCase{"EndlessDomain", File("t_end = inf\n"), 3, "t_end must be a finite number"},
        BadCase{"DomainFromMinusInfinity", File("step = 1\nt_start = -inf\n"), 4,
                "t_start must be a finite number"},
        BadCase{"NanDomainEnd", File("t_end = nan\n"), 3, "t_end must be a finite number"},
        BadCase{"NarrowWindow", File("horz_min = 1e15\nhorz_max = 1.0000000000000002e15\n"), 4,
                "the horizontal window is too narrow or too wide to draw"},
        BadCase{"WideWindow", File("vert_min = -1.7e308\nvert_max = 1.7e308\n"), 4,
                "the vertical window is too narrow or too wide to draw"},
        BadCase{"NegativeSpeed", File("speed_ratio = -1\n"), 3, "speed_ratio must not be negative"},
        BadCase{"NumberOutOfRange", File("a = 1e999\n"), 3,
                "a: '1e999' is no number (beyond the range of a double)"},
        BadCase{"NotANumber", File("init1 = 1,5\n"), 3, "init1: '1,5' is no number"},
        BadCase{"HexNumber", File("init1 = 0x10\n"), 3, "init1: '0x10' is no number"},
        BadCase{"NanZeroPayload", File("a = nan(0x0)\n"), 3, "a: 'nan(0x0)' is no number"},
        BadCase{"HorzVarOver", "wquelm-problem 1\nmode = 3\nhorz_var = 4\n", 3,
                "horz_var must lie within 0 (t) .. 3"},
        BadCase{"VertVarT", File("vert_var = 0\n"), 3, "vert_var must lie within 1 .. 2"},
        BadCase{"NegativeVar", File("horz_var = -1\n"), 3, "horz_var: '-1' is no whole number"},
        BadCase{"Mode1Axes", "wquelm-problem 1\nmode = 1\nhorz_var = 1\n", 3,
                "mode 1 plots t against x1 (horz_var = 0, vert_var = 1)"},
        BadCase{"Mode4Axes", "wquelm-problem 1\nmode = 4\nvert_var = 3\n", 3,
                "mode 4 plots x1 against x2 (horz_var = 1, vert_var = 2)"},
        BadCase{"Flag", File("backward = yes\n"), 3, "backward must be on or off"},
        BadCase{"Colour", File("tick_colour = #12345\n"), 3, "tick_colour must be a colour #RRGGBB"},
        BadCase{"UnknownMethod", File("method = rk45\n"), 3, "method must be rk4, dopri5 or bdf"},
        BadCase{"MethodNumber", File("method = 1\n"), 3, "method must be rk4, dopri5 or bdf"},
        BadCase{"MethodQuoted", File("method = \"bdf\"\n"), 3,
                "method must be rk4, dopri5 or bdf"},
        BadCase{"MethodUpperCase", File("method = BDF\n"), 3, "method must be rk4, dopri5 or bdf"},
        BadCase{"ZeroRelTol", File("rtol = 0\n"), 3, "rtol must be a finite number above 0"},
        BadCase{"NegativeAbsTol", File("atol = -1e-9\n"), 3, "atol must be a finite number above 0"},
        BadCase{"InfiniteRelTol", File("rtol = inf\n"), 3, "rtol must be a finite number above 0"},
        BadCase{"DataNotQuoted", File("data = t,x1\n"), 3, "a text must stand in double quotes"},
        BadCase{"DataBadCell", File("step = 1\ndata = \"t,x1\\x0A0,1\\x0A1,one\"\n"), 4,
                "data, line 3 of the table: 'one' is not a finite number"},
        BadCase{"DataTDecreases", File("data = \"0 1\\x0A2 3\\x0A1 4\"\n"), 3,
                "data, line 3 of the table: t decreases"},
        BadCase{"DataEmpty", File("data = \"# nothing\"\n"), 3,
                "data, line 1 of the table: the table has no rows"},
        BadCase{"NanAbsTol", File("atol = nan\n"), 3, "atol must be a finite number above 0"},
        BadCase{"RelTolNoNumber", File("method = bdf\nrtol = 1e-6x\n"), 4,
                "rtol: '1e-6x' is no number"},
        BadCase{"ColourName", File("tick_colour = red\n"), 3,
                "tick_colour must be a colour #RRGGBB"},
        BadCase{"TextUnquoted", File("eq1 = x2\n"), 3, "a text must stand in double quotes"},
        BadCase{"TextUnclosed", File("eq1 = \"x2\n"), 3, "a text lacks its closing quote"},
        BadCase{"TextTrailing", File("eq1 = \"x2\" + 1\n"), 3,
                "something follows the closing quote"},
        BadCase{"TextBadEscape", File("eq1 = \"x\\n\"\n"), 3,
                "unknown escape '\\x5Cn' (use \\\\, \\\" or \\xHH)"},
        BadCase{"TextShortHex", File("eq1 = \"x\\x4\"\n"), 3,
                "unknown escape '\\x5Cx' (use \\\\, \\\" or \\xHH)"},
        BadCase{"TextNotUtf8", File("eq1 = \"\xC3(\"\n"), 3,
                "a text holds bytes that are no UTF-8 (write them as \\xHH)"},
        BadCase{"RawControl", File("eq1 = \"a\rb\"\n"), 3,
                "a control character stands in the line (write it as \\xHH in a text)"},
        BadCase{"NulByte", File(std::string("eq1 = \"a\0b\"\n", 12)), 3,
                "a control character stands in the line (write it as \\xHH in a text)"},
        BadCase{"LongFormula", File("y = \"" + kLong + "\"\n"), 3,
                "y is longer than 32767 characters"},
        BadCase{"LongTitle", File("title = \"" + std::string(51, 't') + "\"\n"), 3,
                "title is longer than 50 characters"},
        BadCase{"LongTitleInPairs", File("title = \"" + std::string(49, 't') +
                                         "\xF0\x9D\x91\xA5\"\n"),
                3, "title is longer than 50 characters"},
        BadCase{"EarliestFaultBeforeAStrayLine", File("step = 1\neq1 = x\nstep = 0\n"), 4,
                "a text must stand in double quotes"},
        BadCase{"EarliestFaultIsAStrayLine", File("what = 1\neq1 = x\n"), 3, "unknown key 'what'"},
        BadCase{"EarliestOfTwoValues", File("step = 0\neq1 = x\n"), 3,
                "step must be a finite number above 0"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.Name; });

}  // namespace
