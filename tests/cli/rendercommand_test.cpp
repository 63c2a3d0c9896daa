// The options of `quelm render` as its parser reads them, and where quelm
// looks for the drawing program.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/hextext.h"
#include "cli/rendercommand.h"

namespace {

// Expects the words to parse; on failure it returns default options, so the test goes on and
// reports its other checks too.
RenderOptions Parse(const std::vector<std::string>& args) {
  std::string error;
  const std::optional<RenderOptions> o = ParseRenderOptions(args, error);
  EXPECT_TRUE(o) << error;
  return o.value_or(RenderOptions{});
}

using Kind = RenderStep::Kind;

// Each --draw, --field, --vert, --nullclines, --picture and --equilibria is a step, in the order
// given; --out and the last --init make none, which is why there are eight steps.
TEST(RenderOptions, DrawingsKeepTheirOrderAndEachDrawItsInitialValues) {
  const RenderOptions o =
      Parse({"--mode", "2", "--init", "1,2", "--draw", "--field", "--init", "3", "--draw",
             "--vert", "-1.5", "--draw", "--nullclines", "--picture", "p.png", "--equilibria",
             "--out", "a.png", "--init", "9,9"});
  ASSERT_EQ(o.Steps.size(), 8u);
  const Kind kinds[] = {Kind::Draw, Kind::Field,      Kind::Draw,    Kind::Vert,
                        Kind::Draw, Kind::Nullclines, Kind::Picture, Kind::Equilibria};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(o.Steps[i].What, kinds[i]) << i;
  EXPECT_EQ(o.Steps[6].File, "p.png");
  // A later --init gives its leading values; the rest stay from before.
  EXPECT_EQ(o.Steps[0].Init[1], 1.0);
  EXPECT_EQ(o.Steps[0].Init[2], 2.0);
  // Init holds optional values: x3 was never given, so it stays empty.
  EXPECT_FALSE(o.Steps[0].Init[3]);
  EXPECT_EQ(o.Steps[2].Init[1], 3.0);
  EXPECT_EQ(o.Steps[2].Init[2], 2.0);
  EXPECT_EQ(o.Steps[4].Init[1], 3.0) << "an --init after the last --draw reaches no drawing";
  // --vert keeps its value with the step.
  EXPECT_EQ(o.Steps[3].VertX, -1.5);
}

// The basins command starts in mode 2 with a basins step before any drawing, and takes its block
// size from --block.
TEST(RenderOptions, BasinsFirstInMode2WithTheirBlock) {
  std::string error;
  const std::optional<RenderOptions> b =
      ParseBasinsOptions({"--eq2", "-X1", "--init", "1,0", "--draw", "--block", "7", "--out", "b.png"}, error);
  ASSERT_TRUE(b) << error;
  EXPECT_EQ(b->Mode, '2');
  EXPECT_EQ(b->Command, "basins");
  EXPECT_EQ(b->Block, 7);
  ASSERT_EQ(b->Steps.size(), 2u);
  EXPECT_EQ(b->Steps[0].What, Kind::Basins);
  EXPECT_EQ(b->Steps[1].What, Kind::Draw);
  EXPECT_EQ(b->Steps[1].Init[1], 1.0);
  // The render takes them as a drawing of its own, 4 pixels unless told.
  const RenderOptions r = Parse({"--mode", "2", "--draw", "--basins", "--out", "a.png"});
  EXPECT_EQ(r.Command, "render");
  EXPECT_EQ(r.Block, 4);
  ASSERT_EQ(r.Steps.size(), 2u);
  EXPECT_EQ(r.Steps[1].What, Kind::Basins);
}

TEST(RenderOptions, PictureSettings) {
  // Axis names are taken in any case (T gives 0, X4 gives 4), and hex digits in colours too.
  const RenderOptions o =
      Parse({"--mode", "3", "--count", "4", "--axes", "T,X4", "--curve-color", "#00aAfF",
             "--back-color", "#FFFFC0", "--size", "1200x800", "--inside", "--title", "Orbit",
             "--horz-label", "t", "--vert-label", "x4", "--out", "dir.v2/Plot.SVG"});
  ASSERT_TRUE(o.Has("horz_var"));
  EXPECT_EQ(o.Get<int>("horz_var"), 0);
  EXPECT_EQ(o.Get<int>("vert_var"), 4);
  EXPECT_EQ(o.Get<Colour>("curve_colour"), RgbColour(0x00, 0xAA, 0xFF));
  EXPECT_EQ(o.Get<Colour>("back_colour"), RgbColour(0xFF, 0xFF, 0xC0));
  // A colour not given stays unset instead of taking a default.
  EXPECT_FALSE(o.Has("axes_colour"));
  EXPECT_EQ(o.Width, 1200);
  EXPECT_EQ(o.Height, 800);
  EXPECT_TRUE(o.Inside);
  EXPECT_EQ(o.Get<std::string>("title"), "Orbit");
  // The format comes from the text after the last dot, so the dot in "dir.v2" does not count.
  EXPECT_EQ(o.Format, RenderFormat::Svg) << "the extension in any case, after the last dot";
  // Without --size or --inside: 1728 by 950, outside, and .pdf gives PDF.
  const RenderOptions d = Parse({"--mode", "1", "--out", "x.pdf"});
  EXPECT_EQ(d.Width, 1728);
  EXPECT_EQ(d.Height, 950);
  EXPECT_FALSE(d.Inside);
  EXPECT_EQ(d.Format, RenderFormat::Pdf);
}

TEST(RenderOptions, HexColours) {
  // "#0000ff" equals 0xFF0000 and "#123456" equals 0x563412: the colour keeps red in the lowest
  // byte. Refused: no '#', three or seven digits, a non-hex digit, a sign, and empty text.
  const std::pair<const char*, std::optional<Colour>> cases[] = {
      {"#FF0000", RgbColour(255, 0, 0)}, {"#0000ff", 0xFF0000}, {"#123456", 0x563412},
      {"FF0000", std::nullopt},          {"#F00", std::nullopt}, {"#FF00000", std::nullopt},
      {"#GG0000", std::nullopt},         {"#-10000", std::nullopt}, {"", std::nullopt}};
  for (const auto& [text, colour] : cases) EXPECT_EQ(ParseHexColour(text), colour) << text;
}

// A title is kept to at most 50 bytes.
TEST(RenderOptions, LongTitleIsCutLikeTheDialogsButNotInsideACharacter) {
  const std::string ascii(60, 'a');
  EXPECT_EQ(Parse({"--mode", "1", "--title", ascii, "--out", "a.png"}).Get<std::string>("title")->size(),
            50u);
  // 49 letters and a two-byte character that would straddle the cut.
  const std::string straddling = std::string(49, 'a') + "\xC3\xA9" + "bc";
  // The two-byte character would take bytes 50 and 51, so the cut falls before it and leaves the
  // 49 letters.
  EXPECT_EQ(Parse({"--mode", "1", "--title", straddling, "--out", "a.png"}).Get<std::string>("title"),
            std::string(49, 'a'));
}

TEST(RenderOptions, WindowAsTheAxesDialogSetsIt) {
  ProblemState s;
  // --window sets the axis ranges.
  ApplyProblemOptions(Parse({"--mode", "1", "--window", "-1,3,0,2.5", "--out", "a.png"}), s);
  EXPECT_EQ(s.HorzMin, -1.0);
  EXPECT_EQ(s.HorzMax, 3.0);
  EXPECT_EQ(s.VertMin, 0.0);
  EXPECT_EQ(s.VertMax, 2.5);
  EXPECT_EQ(s.TRes, 0.04);
  EXPECT_EQ(s.TEnd, 3.0) << "in mode 1 the domain ends where the window does";
  // The same state gets each new set of options; --domain given before --window still decides
  // TEnd.
  ApplyProblemOptions(
      Parse({"--mode", "1", "--domain", "0,7", "--window", "-1,3,0,2.5", "--out", "a.png"}), s);
  EXPECT_EQ(s.TEnd, 7.0) << "an explicit domain wins, wherever it stands";
  // In mode 2 TEnd is 5 even though the window's range is 200 wide.
  ApplyProblemOptions(Parse({"--mode", "2", "--window", "-100,100,0,1", "--out", "a.png"}), s);
  EXPECT_EQ(s.TRes, 0.125);
  EXPECT_EQ(s.TEnd, 5.0);
}

// A directory of its own with executables at the given relative paths.
class ProgramTree : public ::testing::Test {
 protected:
  // mkdtemp makes a new directory of its own under /tmp; if it fails, the ASSERT ends the test
  // before anything is made.
  void SetUp() override {
    char pattern[] = "/tmp/quelm_render_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  // The whole tree goes after each test; the single quotes keep the path one word for the shell.
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + root_ + "'").c_str()), 0); }

  // Makes every directory above the file, writes a one-line shell script and sets it runnable or
  // not.
  std::string Make(const std::string& relative, bool executable = true) {
    const std::string path = root_ + "/" + relative;
    const std::string dir = path.substr(0, path.rfind('/'));
    EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
  }

  std::string root_;
};

// A renderer beside quelm is chosen even when one is installed in libexec as well.
TEST_F(ProgramTree, RendererBesideQuelmAsInTheBuildTree) {
  const std::string quelm = Make("build/quelm");
  const std::string renderer = Make("build/quelm-render");
  Make("build/libexec/wquelm/quelm-render");
  EXPECT_EQ(FindRenderProgram(quelm), renderer);
}

TEST_F(ProgramTree, RendererInLibexecAsInstalled) {
  const std::string quelm = Make("prefix/bin/quelm");
  const std::string renderer = Make("prefix/libexec/wquelm/quelm-render");
  // The installed path is built from quelm's directory and "..", not shortened, and it must be
  // runnable.
  EXPECT_EQ(FindRenderProgram(quelm), root_ + "/prefix/bin/../libexec/wquelm/quelm-render");
  EXPECT_EQ(access(FindRenderProgram(quelm).c_str(), X_OK), 0);
  (void)renderer;
}

TEST_F(ProgramTree, NoRendererOrOneThatCannotRun) {
  const std::string quelm = Make("bin/quelm");
  // With no renderer there is no path, and a renderer beside quelm that cannot run is not taken
  // either.
  EXPECT_EQ(FindRenderProgram(quelm), "");
  Make("bin/quelm-render", /*executable=*/false);
  EXPECT_EQ(FindRenderProgram(quelm), "");
  // A bare program name has no directory to look in, and nothing is returned.
  EXPECT_EQ(FindRenderProgram("quelm"), "") << "no directory, no guess at the working one";
}

}  // namespace
