#include "cli/problemoptions.h"

#include <cmath>
#include <utility>

#include "app/problemfile.h"
#include "base/numbers.h"
#include "base/safefile.h"
#include "cli/messages.h"
#include "graph/ranges.h"

const char* const kProblemOptionsHelp =
    "  --mode M             1 one equation, 2 two, 3 three to five, 4 pursuit\n"
    "  --count N            number of equations in mode 3: 3, 4 or 5 (default 3)\n"
    "  --eq1 F .. --eq5 F   right-hand sides X1' .. X5'\n"
    "  --init V1,...,V5     initial values x1 .. x5\n"
    "  --domain T0,T1       t domain\n"
    "  --step H             step size, positive\n"
    "  --params A,...,F     parameters a .. f\n"
    "  --y F                Y(t)\n"
    "  --z1 F, --z2 F       the two pieces of Z(t)\n"
    "  --zperiod V          period of Z(t), positive\n"
    "  --zcut V             where Z(t) switches to its second piece\n"
    "  --speed-ratio V      pursuit: pursuer's speed / pursued's speed\n"
    "  --backward           integrate backwards from the start first\n"
    "  --problem FILE       every setting from a problem file (.wqp), as the\n"
    "                       window's Open Problem reads it; options after it\n"
    "                       override it, options before it are dropped\n";

const char* const kWindowOptionHelp =
    "  --window H0,H1,V0,V1 plotting window: horizontal range H0 .. H1, vertical\n"
    "                       range V0 .. V1 (default -5,5,-5,5); in mode 1 the\n"
    "                       domain then ends at H1 unless --domain says otherwise\n";

OptionReader::OptionReader(std::string command, const std::vector<std::string>& args,
                           std::string& error)
    : command_(std::move(command)), args_(args), error_(error) {}

bool OptionReader::Fail(const std::string& message) {
  error_ = "quelm " + command_ + ": " + message;
  return false;
}

bool OptionReader::BadValue(const std::string& name, const std::string& value,
                            const std::string& why) {
  return Fail("bad value for " + name + ": " + Quoted(value) + " (" + why + ")");
}

bool OptionReader::Value(const std::string& name, std::string& value) {
  if (pos_ + 1 >= args_.size()) return Fail("option " + name + " needs a value");
  value = args_[++pos_];
  return true;
}

bool OptionReader::Number(const std::string& name, std::optional<double>& out, bool positive) {
  std::string text;
  double v = 0;
  if (!Value(name, text)) return false;
  const NumberText status = ReadNumberText(text, v, /*nonFinite=*/false);
  if (status != NumberText::Ok) return BadValue(name, text, NumberProblem(status, false));
  if (positive && !(v > 0)) return BadValue(name, text, "expected a positive number");
  out = v;
  return true;
}

bool OptionReader::List(const std::string& name, std::size_t maxCount, std::vector<double>& out) {
  std::string text;
  if (!Value(name, text)) return false;
  out.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? comma : comma - start);
    double v = 0;
    const NumberText status = ReadNumberText(item, v, /*nonFinite=*/false);
    if (status != NumberText::Ok) {
      const std::string why = NumberProblem(status, false);
      if (item.size() == text.size()) return BadValue(name, text, why);
      return Fail("bad value for " + name + ": " + Quoted(item) + " in " + Quoted(text) + " (" +
                  why + ")");
    }
    out.push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (out.size() > maxCount)
    return BadValue(name, text,
                    "expected at most " + std::to_string(maxCount) +
                        " numbers separated by commas");
  return true;
}

bool OptionReader::Text(const std::string& name, std::optional<std::string>& out) {
  std::string text;
  if (!Value(name, text)) return false;
  out = text;
  return true;
}

bool OptionReader::Unexpected(const std::string& hint) {
  const std::string& a = Current();
  if (a.rfind("-", 0) == 0) return Fail("unknown option " + Quoted(a));
  return Fail("unexpected argument " + Quoted(a) + " (" + hint + ")");
}

namespace {

OptionRead Result(bool ok) { return ok ? OptionRead::Read : OptionRead::Failed; }

bool ReadMode(OptionReader& r, ProblemOptions& o) {
  std::string text;
  if (!r.Value("--mode", text)) return false;
  if (text.size() != 1 || text[0] < '1' || text[0] > '4')
    return r.BadValue("--mode", text, "expected 1, 2, 3 or 4");
  o.Mode = text[0];
  return true;
}

bool ReadCount(OptionReader& r, ProblemOptions& o) {
  std::optional<double> count;
  if (!r.Number("--count", count)) return false;
  if (*count != 3 && *count != 4 && *count != 5)
    return r.BadValue("--count", r.Current(), "expected 3, 4 or 5");
  o.Count = static_cast<int>(*count);
  return true;
}

bool ReadWindow(OptionReader& r, ProblemOptions& o) {
  const std::string name = "--window";
  std::vector<double> v;
  if (!r.List(name, 4, v)) return false;
  const std::string& text = r.Current();
  if (v.size() != 4) return r.BadValue(name, text, "expected four numbers HMIN,HMAX,VMIN,VMAX");
  for (int axis = 0; axis < 2; ++axis) {
    const double min = v[2 * axis], max = v[2 * axis + 1];
    const char* what = axis == 0 ? "horizontal" : "vertical";
    if (!(min < max))
      return r.BadValue(name, text, std::string("the ") + what + " minimum must lie below its maximum");
    if (!UsableRange(min, max))
      return r.BadValue(name, text, std::string("the ") + what + " range is too narrow or too wide to plot");
  }
  o.Window = WindowRanges{v[0], v[1], v[2], v[3]};
  return true;
}

bool ReadProblem(OptionReader& r, ProblemOptions& o) {
  std::string path, bytes;
  if (!r.Value("--problem", path)) return false;
  // At most one byte more than a problem file may have; never waiting on a
  // pipe, a device or a /proc file.
  if (const FileFault fault = ReadFileLimited(path, kProblemFileMaxBytes, bytes))
    return r.Fail("cannot read the problem file " + Quoted(path) + ": " + FileFaultText(fault));
  ProblemFileError error;
  std::shared_ptr<const ProblemState> problem = ReadProblemFile(bytes, error);
  if (!problem) return r.Fail(ProblemFileMessage(Quoted(path), error));
  o = ProblemOptions{};
  o.Problem = std::move(problem);
  o.Mode = o.Problem->ProblemMode;
  return true;
}

// The file's settings under the mode the options ask for.
void ApplyProblemFile(const ProblemState& file, ProblemState& s) {
  const char mode = s.ProblemMode;
  const int count = s.EquationCount;
  const int horz = s.HorzVar, vert = s.VertVar;
  CopyProblemSettings(file, s);
  if (file.ProblemMode != mode || file.EquationCount != count) {
    s.HorzVar = horz;
    s.VertVar = vert;
  }
  s.ProblemMode = mode;
  s.EquationCount = count;
}

}  // namespace

OptionRead ReadProblemOption(OptionReader& r, ProblemOptions& o) {
  const std::string a = r.Current();
  if (a == "--backward") return Result(o.Backward = true);
  if (a == "--problem") return Result(ReadProblem(r, o));
  if (a == "--mode") return Result(ReadMode(r, o));
  if (a == "--count") return Result(ReadCount(r, o));
  for (int k = 1; k <= 5; ++k)
    if (a == "--eq" + std::to_string(k)) return Result(r.Text(a, o.Eqn[k]));
  if (a == "--init") return Result(r.List(a, 5, o.Init));
  if (a == "--domain") return Result(r.List(a, 2, o.Domain));
  if (a == "--params") return Result(r.List(a, 6, o.Params));
  if (a == "--step") return Result(r.Number(a, o.Step, /*positive=*/true));
  if (a == "--zperiod") return Result(r.Number(a, o.ZPeriod, /*positive=*/true));
  if (a == "--zcut") return Result(r.Number(a, o.ZCut));
  if (a == "--speed-ratio") return Result(r.Number(a, o.SpeedRatio));
  if (a == "--y") return Result(r.Text(a, o.Y));
  if (a == "--z1") return Result(r.Text(a, o.Z1));
  if (a == "--z2") return Result(r.Text(a, o.Z2));
  return OptionRead::NotMine;
}

OptionRead ReadWindowOption(OptionReader& r, ProblemOptions& o) {
  if (r.Current() != "--window") return OptionRead::NotMine;
  return Result(ReadWindow(r, o));
}

bool CheckProblemOptions(OptionReader& r, const ProblemOptions& o) {
  if (o.Mode == 0) return r.Fail("--mode is required");
  if (o.Count != 0 && o.Mode != '3') return r.Fail("--count applies to mode 3 only");
  return true;
}

int EquationCountOf(const ProblemOptions& o) {
  switch (o.Mode) {
    case '1': return 1;
    case '2': return 2;
    case '3':
      if (o.Count != 0) return o.Count;
      return o.Problem && o.Problem->ProblemMode == '3' ? o.Problem->EquationCount : 3;
    default: return 4;
  }
}

void ApplyProblemOptions(const ProblemOptions& o, ProblemState& s) {
  s.ProblemMode = o.Mode;
  s.EquationCount = EquationCountOf(o);
  ApplyDefaults(s);
  if (o.Problem) ApplyProblemFile(*o.Problem, s);
  if (o.Window) {
    s.HorzMin = o.Window->HorzMin;
    s.HorzMax = o.Window->HorzMax;
    s.VertMin = o.Window->VertMin;
    s.VertMax = o.Window->VertMax;
    FinishWindowRanges(s, /*changed=*/true);
  }
  for (int k = 1; k <= 5; ++k)
    if (o.Eqn[k]) s.EqnText[k] = *o.Eqn[k];
  for (std::size_t k = 0; k < o.Init.size(); ++k) s.InitX[k + 1] = o.Init[k];
  if (o.Domain.size() > 0) s.TStart = o.Domain[0];
  if (o.Domain.size() > 1) s.TEnd = o.Domain[1];
  if (o.Step) s.StepSize = *o.Step;
  for (std::size_t k = 0; k < o.Params.size(); ++k) s.ParamVals[k + 1] = o.Params[k];
  CopyParameters(s);
  if (o.Y) s.YText = *o.Y;
  if (o.Z1) s.ZText1 = *o.Z1;
  if (o.Z2) s.ZText2 = *o.Z2;
  if (o.ZPeriod) s.ZPeriod = *o.ZPeriod;
  if (o.ZCut) s.ZSwitch = *o.ZCut;
  if (o.SpeedRatio) s.SpeedRatio = std::fabs(*o.SpeedRatio);
  if (o.Backward) s.Backward = true;
}
