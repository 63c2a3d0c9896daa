/*
 * Parses the words of quelm render and quelm basins into RenderOptions, and finds the drawing
 * program near the running tool. RenderReader walks the words with an OptionReader. It handles the
 * drawing and layout options itself and hands any other word in turn to the max-seconds, picture,
 * window and problem readers. Drawings become RenderSteps in the order given, each carrying the
 * initial values of the --init options before it. After the last word, Check tests the steps
 * against the mode, the axes against the equation count, and the output name, then trims the
 * title. The basins variant starts with a Basins step and defaults the mode to 2.
 */
#include "cli/rendercommand.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "cli/batchstop.h"
#include "cli/messages.h"

// Assembled from the shared option texts, so the problem and window options read as the other
// commands describe them.
const std::string kRenderUsage =
    "usage: quelm render --mode 1|2|3|4 [options] [drawings] --out FILE\n"
    "\n"
    "Draws what the graph window would show after the same commands, with no\n"
    "display, and writes it to FILE: .png (the window's pixels exactly), .svg\n"
    "or .pdf (the same drawing as lines and text).\n"
    "\n"
    "problem options (as quelm solve takes them):\n" +
    std::string(kProblemOptionsHelp) + kWindowOptionHelp +
    "  --axes H,V           axis variables: t or x1 .. x5 across, x1 .. x5 up\n"
    "                       (default t,x1 in mode 1, x1,x2 otherwise; not in mode 4)\n"
    "\n"
    "picture options:\n"
    "  --title TEXT         graph title above the graph (at most 50 characters)\n"
    "  --horz-label TEXT    label under the horizontal axis\n"
    "  --vert-label TEXT    label beside the vertical axis, written upwards\n"
    "  --curve-color C      colour of curves, arrows and lines (default #0000FF)\n"
    "  --axes-color C       colour of the zero axes (default #FF00FF)\n"
    "  --tick-color C       colour of the tick marks (default #0000FF)\n"
    "  --font-color C       colour of numbers, axis names, title and labels\n"
    "                       (default #0000FF)\n"
    "  --back-color C       background of the graph (default #FFFFFF)\n"
    "  --data-color C       markers of the data of --data or the problem file\n"
    "                       (default #D06000)\n"
    "                       (a colour is #RRGGBB in hexadecimal)\n"
    "  --size WxH           size of the graph window the picture is laid out for\n"
    "                       (default 1728x950, the window on a 1920x1080 screen;\n"
    "                       320x240 to 4096x4096)\n"
    "  --block N            side of the basins' cells in pixels, 1 to 100\n"
    "                       (default 4)\n"
    "  --inside             only the inside of the graph rectangle, as \"Save Only\n"
    "                       Inside Rectangle\" saves it; otherwise the whole graph\n"
    "                       with its numbers, title and labels, as \"Save Full Graph\"\n"
    "  --out FILE           the file to write: its extension .png, .svg or .pdf\n"
    "                       chooses the format\n" +
    std::string(kMaxSecondsHelp) +
    "  -h, --help           print this text\n"
    "\n"
    "drawings, drawn in the order given:\n"
    "  --draw               a solution from the initial values, as the Draw button\n"
    "                       draws it; give --init before each --draw to draw\n"
    "                       several trajectories\n"
    "  --field              the direction field (modes 1 and 2)\n"
    "  --samples            sample solutions (mode 1)\n"
    "  --draw-y             Y(t) (not in mode 4)\n"
    "  --draw-z             Z(t) (not in mode 4)\n"
    "  --vert X             a vertical line at X\n"
    "  --nullclines         the nullclines, with their legend (mode 2)\n"
    "  --equilibria         the rest points, marked by their kind (mode 2)\n"
    "  --basins             the basins of attraction under everything else, in\n"
    "                       cells of --block pixels (mode 2; see quelm basins)\n"
    "  --picture FILE       a picture (PNG, BMP or JPEG) as the graph, as Open\n"
    "                       Graph shows it\n"
    "\n"
    "Exit status: 0 when everything was drawn and written; 1 when a drawing\n"
    "stopped early, also by --max-seconds, SIGINT or SIGTERM (the file is still\n"
    "written with what was drawn, and one line on standard error says why) or\n"
    "the file could not be written (nothing is left under its name); 2 for a\n"
    "bad option or value, with nothing written.\n";

// Describes only --block and the differences from render; everything else is left to quelm render
// --help.
const std::string kBasinsUsage =
    "usage: quelm basins [options] [--block N] [drawings] --out FILE\n"
    "\n"
    "Draws the basins of attraction of a pair of equations (mode 2, x1 across\n"
    "and x2 up) as the Phase Plane menu's Basins of Attraction paints them: a\n"
    "solution from the centre of every cell of N x N pixels over the window,\n"
    "with the method, step and domain of the problem, each cell tinted by where\n"
    "its solution ends: at a rest point the equilibria finder lists (a colour\n"
    "for each), on a periodic orbit, outside the window, or undecided within\n"
    "the domain. The runs go over all cores. The picture is written as quelm\n"
    "render writes it, and the drawings of quelm render (--draw, --nullclines,\n"
    "--equilibria, ...) go over the basins.\n"
    "\n"
    "  --block N            side of a cell in pixels, 1 to 100 (default 4)\n"
    "\n"
    "The other options are those of quelm render (quelm render --help); --mode\n"
    "may be left out.\n"
    "\n"
    "Exit status: 0 when the picture was drawn and written; 1 when the drawing\n"
    "stopped early (by --max-seconds, SIGINT or SIGTERM: the file holds what\n"
    "was drawn) or the file could not be written; 2 for a bad option or value.\n";

namespace {

// Each byte is cast to unsigned char first, because tolower on a negative char, such as a UTF-8
// byte, is undefined.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class RenderReader {
 public:
  // Basins is a render with a Basins step placed first, so the basins lie under every later
  // drawing. ReadOne then no longer treats --basins as a drawing, because it checks basins_.
  RenderReader(const std::vector<std::string>& args, std::string& error, bool basins = false)
      : r_(basins ? "basins" : "render", args, error), basins_(basins) {
    if (basins_) {
      o_.Command = "basins";
      Step(RenderStep::Kind::Basins);
    }
  }

  std::optional<RenderOptions> Read() {
    // Next() follows each word; a reader that took a value has already moved onto it.
    for (; !r_.AtEnd(); r_.Next()) {
      if (!ReadOne()) return std::nullopt;
      // Help stops reading at once. Later words are not examined and Check does not run, so --help
      // works without --mode or --out.
      if (o_.Help) return o_;
    }
    // Done before Check so CheckProblemOptions sees a mode. An explicit --mode other than 2 is
    // kept and then refused by CheckSteps.
    if (basins_ && o_.Mode == 0) o_.Mode = '2';
    if (!Check()) return std::nullopt;
    return o_;
  }

 private:
  // Always true, so ReadOne can return it directly. The step copies init_ as it stands now. For
  // "--init 1,2 --draw --init 3 --draw", the first draw gets x1 1 and x2 2, and the second gets x1
  // 3 and x2 2.
  bool Step(RenderStep::Kind kind) {
    RenderStep s;
    s.What = kind;
    s.Init = init_;
    o_.Steps.push_back(s);
    return true;
  }

  bool Size() {
    std::string text;
    if (!r_.Value("--size", text)) return false;
    const std::size_t x = text.find('x');
    int side[2] = {0, 0};
    // Only a lowercase x separates the sides, and both sides must be non-empty. "1728x950" gives
    // 1728 and 950.
    bool ok = x != std::string::npos && x > 0 && x + 1 < text.size();
    for (int k = 0; ok && k < 2; ++k) {
      const std::string part = k == 0 ? text.substr(0, x) : text.substr(x + 1);
      // At most five digits per side, so stoi neither overflows nor throws. Signs, spaces and a
      // second x all fail the digit test.
      for (char c : part) ok = ok && c >= '0' && c <= '9' && part.size() <= 5;
      if (ok) side[k] = std::stoi(part);
    }
    if (!ok) return r_.BadValue("--size", text, "expected WIDTHxHEIGHT in pixels, such as 1728x950");
    if (side[0] < kMinRenderWidth || side[1] < kMinRenderHeight || side[0] > kMaxRenderSide ||
        side[1] > kMaxRenderSide)
      return r_.BadValue("--size", text,
                         "expected at least " + std::to_string(kMinRenderWidth) + "x" +
                             std::to_string(kMinRenderHeight) + " and at most " +
                             std::to_string(kMaxRenderSide) + " on either side");
    o_.Width = side[0];
    o_.Height = side[1];
    return true;
  }

  bool Vert() {
    std::optional<double> x;
    if (!r_.Number("--vert", x)) return false;
    Step(RenderStep::Kind::Vert);
    o_.Steps.back().VertX = *x;
    return true;
  }

  bool Block() {
    std::string text;
    if (!r_.Value("--block", text)) return false;
    // At most three digits keeps stoi in range. An empty or non-digit text becomes 0 and fails the
    // range test with the same message as "0".
    bool ok = !text.empty() && text.size() <= 3;
    for (char c : text) ok = ok && c >= '0' && c <= '9';
    const int block = ok ? std::stoi(text) : 0;
    if (block < 1 || block > kMaxBasinBlock)
      return r_.BadValue("--block", text,
                         "expected a whole number of pixels from 1 to " +
                             std::to_string(kMaxBasinBlock));
    o_.Block = block;
    // Recorded so CheckSteps can refuse a --block that no Basins step uses.
    blockGiven_ = true;
    return true;
  }

  bool Picture() {
    std::string file;
    if (!r_.Value("--picture", file)) return false;
    Step(RenderStep::Kind::Picture);
    o_.Steps.back().File = file;
    return true;
  }

  bool ReadOne() {
    const std::string a = r_.Current();
    // Returns true through the assignment, and Read then stops at once.
    if (a == "--help" || a == "-h") return o_.Help = true;
    if (a == "--draw") return Step(RenderStep::Kind::Draw);
    if (a == "--field") return Step(RenderStep::Kind::Field);
    if (a == "--samples") return Step(RenderStep::Kind::Samples);
    if (a == "--draw-y") return Step(RenderStep::Kind::DrawY);
    if (a == "--draw-z") return Step(RenderStep::Kind::DrawZ);
    if (a == "--vert") return Vert();
    if (a == "--nullclines") return Step(RenderStep::Kind::Nullclines);
    if (a == "--equilibria") return Step(RenderStep::Kind::Equilibria);
    if (a == "--picture") return Picture();
    // In quelm basins the Basins step already exists, so this word falls through to the shared
    // readers.
    if (a == "--basins" && !basins_) return Step(RenderStep::Kind::Basins);
    if (a == "--block") return Block();
    if (a == "--inside") return o_.Inside = true;
    if (a == "--size") return Size();
    // Value writes straight into o_.Out, so a later --out replaces an earlier one.
    if (a == "--out") return r_.Value(a, o_.Out);
    // The groups are tried in this order until one recognises the word. On Failed, the message is
    // already in the error string.
    OptionRead read = ReadMaxSecondsOption(r_, o_.MaxSeconds);
    if (read == OptionRead::NotMine) read = ReadPictureOption(r_, o_);
    if (read == OptionRead::NotMine) read = ReadWindowOption(r_, o_);
    if (read == OptionRead::NotMine) read = ReadProblemOption(r_, o_);
    if (read == OptionRead::Failed) return false;
    // Right after --init, Given holds that option's items. Slots whose items were not given keep
    // the values of an earlier --init.
    if (read == OptionRead::Read) {
      // Each --init gives its leading values; a --draw takes what the
      // --init options before it gave.
      if (a == "--init")
        for (int k = 1; k <= 5; ++k)
          if (const auto v = o_.Get<double>("init" + std::to_string(k))) init_[k] = *v;
      return true;
    }
    // The hint names the usual causes of a stray word: a formula without its --eqN, or a file name
    // without --out.
    return r_.Unexpected("formulas go after --eq1 .. --eq5, the file after --out");
  }

  // Checked only after every word, because --mode or --problem may come after the drawings that
  // depend on them.
  bool CheckSteps() {
    const char mode = o_.Mode;
    for (const RenderStep& s : o_.Steps) {
      switch (s.What) {
        case RenderStep::Kind::Field:
          if (mode != '1' && mode != '2') return r_.Fail("--field applies to modes 1 and 2 only");
          break;
        case RenderStep::Kind::Samples:
          if (mode != '1') return r_.Fail("--samples applies to mode 1 only");
          break;
        case RenderStep::Kind::Basins:
          if (mode != '2')
            return r_.Fail(basins_ ? "basins of attraction apply to mode 2 only"
                                   : "--basins applies to mode 2 only");
          break;
        case RenderStep::Kind::Nullclines:
        case RenderStep::Kind::Equilibria:
          if (mode != '2')
            return r_.Fail(std::string(s.What == RenderStep::Kind::Nullclines ? "--nullclines"
                                                                              : "--equilibria") +
                           " applies to mode 2 only");
          break;
        case RenderStep::Kind::DrawY:
        case RenderStep::Kind::DrawZ:
          if (mode == '4')
            return r_.Fail(std::string(s.What == RenderStep::Kind::DrawY ? "--draw-y" : "--draw-z") +
                           " does not apply to mode 4");
          break;
        default: break;
      }
    }
    if (blockGiven_ && std::none_of(o_.Steps.begin(), o_.Steps.end(), [](const RenderStep& s) {
          return s.What == RenderStep::Kind::Basins;
        }))
      return r_.Fail("--block applies to the basins only (--basins)");
    return true;
  }

  bool CheckAxes() {
    // Given holds only what options gave, so this tests --axes itself, not a problem file's axes.
    if (!o_.Has("horz_var")) return true;
    if (o_.Mode == '4')
      return r_.Fail("--axes does not apply to mode 4: a pursuit is drawn in x1, x2 and x3, x4");
    const int n = EquationCountOf(o_);
    const int h = *o_.Get<int>("horz_var"), v = *o_.Get<int>("vert_var");
    // n bounds both variables. In mode 2, "--axes x1,x3" gives v 3 > 2 and is refused. Mode 1 must
    // have t across.
    if (h > n || v > n || (o_.Mode == '1' && h != 0))
      return r_.Fail("--axes " + AxisName(h) + "," + AxisName(v) + ": the problem has " +
                     (n == 1 ? "one equation, drawn against t" : std::to_string(n) + " equations"));
    return true;
  }

  static std::string AxisName(int k) { return k == 0 ? "t" : "x" + std::to_string(k); }

  // Only the last path component is searched for a dot, so "plots.d/graph" has no extension. The
  // extension is compared in lower case: "Graph.PNG" selects Png.
  bool CheckOut() {
    if (o_.Out.empty()) return r_.Fail("--out FILE is required");
    const std::size_t slash = o_.Out.rfind('/');
    const std::string name = slash == std::string::npos ? o_.Out : o_.Out.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : Lower(name.substr(dot));
    if (ext == ".png") o_.Format = RenderFormat::Png;
    else if (ext == ".svg") o_.Format = RenderFormat::Svg;
    else if (ext == ".pdf") o_.Format = RenderFormat::Pdf;
    else return r_.BadValue("--out", o_.Out, "expected a name ending in .png, .svg or .pdf");
    return true;
  }

  bool Check() {
    // The checks run in order and stop at the first failure, so at most one message is produced.
    if (!CheckProblemOptions(r_, o_) || !CheckSteps() || !CheckAxes() || !CheckOut()) return false;
    std::optional<SettingValue>& given = o_.At("title");
    std::string* title = given ? &std::get<std::string>(*given) : nullptr;
    // The limit counts bytes. If byte n is a continuation byte (10xxxxxx), n steps back to the
    // sequence's lead byte, which is cut off too. With a limit of 50 and a two-byte character at
    // bytes 49 and 50, n becomes 49.
    if (title && title->size() > kTitleChars) {
      // Cut as the title dialog cuts, but never inside a UTF-8 sequence.
      std::size_t n = kTitleChars;
      while (n > 0 && (static_cast<unsigned char>((*title)[n]) & 0xC0) == 0x80) --n;
      title->resize(n);
    }
    return true;
  }

  OptionReader r_;
  bool basins_ = false;
  bool blockGiven_ = false;
  RenderOptions o_;
  // Indexed 1 to 5 for x1 to x5; slot 0 stays unused.
  std::array<std::optional<double>, 6> init_;
};

}  // namespace

std::optional<RenderOptions> ParseRenderOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  return RenderReader(args, error).Read();
}

std::optional<RenderOptions> ParseBasinsOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  return RenderReader(args, error, /*basins=*/true).Read();
}

// Looks beside the running program first, then in ../libexec/wquelm relative to its directory, and
// the first executable candidate wins. A selfPath without a slash, including an empty one, yields
// an empty result, which ExecRenderProgram reports as missing.
std::string FindRenderProgram(const std::string& selfPath) {
  const std::size_t slash = selfPath.rfind('/');
  if (slash == std::string::npos) return {};
  const std::string dir = selfPath.substr(0, slash);
  for (const char* relative : {"/quelm-render", "/../libexec/wquelm/quelm-render"}) {
    const std::string candidate = dir + relative;
    // access with X_OK tests that the file exists and can be executed under the process's real
    // user and group IDs.
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}
