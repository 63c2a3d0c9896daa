/*
 * Turns the settings form's two up-down controls into the axis variables HorzVar and VertVar, and
 * rewrites the axis names on the graph image when they change. Each click handler first sets the
 * control's limits from EquationCount, then reads the box text through UpDown::Read (which parses
 * it with ReadWholeNumber) and stores the resulting position in the state. RewriteAxisNames then
 * blanks the old names in the background colour before writing the new ones.
 */
#include "graph/axisvariables.h"

#include <algorithm>
#include <charconv>

namespace {

std::string VariableName(int k) { return "X" + std::to_string(k); }

// A whole number, blanks around it allowed; nothing for any other text.
bool ReadWholeNumber(const std::string& text, int& value) {
  // Blanks are trimmed at both ends, and text made only of blanks is refused.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const auto last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // A leading '+' is skipped because from_chars accepts only '-'. It is not skipped before a '-',
  // so "+-3" is refused while " +7 " reads as 7.
  if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
  const auto r = std::from_chars(begin, end, value);
  // The whole trimmed text must be consumed: "7a" stops at 'a' and is refused.
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

void UpDown::Click(bool up) {
  if (up)
    Position = Position + 1 > Max ? (Wrap ? Min : Max) : Position + 1;
  else
    Position = Position - 1 < Min ? (Wrap ? Max : Min) : Position - 1;
}

void UpDown::SetLimits(int min, int max) {
  Min = min;
  Max = max;
  // std::max(Min, Max) keeps clamp's lower bound from exceeding its upper one when max < min. For
  // example, vertical limits 1 .. 0 with EquationCount 0 put the position at 1.
  Position = std::clamp(Position, Min, std::max(Min, Max));
}

int UpDown::Read(const std::string& boxText) {
  int typed = 0;
  if (ReadWholeNumber(boxText, typed)) Position = std::clamp(typed, Min, std::max(Min, Max));
  return Position;
}

std::string AxisVarBoxText(int k) { return k == 0 ? std::string("t") : "x" + std::to_string(k); }

std::string HorzVarClick(ProblemState& s, UpDown& u, const std::string& boxText) {
  u.SetLimits(0, s.EquationCount);
  const int p = u.Read(boxText);
  if (p <= s.EquationCount) s.HorzVar = p;
  return AxisVarBoxText(p);
}

std::string VertVarClick(ProblemState& s, UpDown& u, const std::string& boxText) {
  u.SetLimits(1, s.EquationCount);
  const int p = u.Read(boxText);
  s.VertVar = p;
  return "x" + std::to_string(p);
}

bool SwitchesBetweenTAndVariable(int oldHorzVar, int newHorzVar) {
  return (oldHorzVar == 0) != (newHorzVar == 0);
}

void RewriteAxisNames(GraphContext& g, int oldHorzVar, int oldVertVar) {
  const ProblemState& s = g.State;
  Canvas& c = g.Image;
  // Only a change from one variable to another is rewritten here; a switch between t and a
  // variable is skipped.
  if (oldHorzVar != 0 && s.HorzVar != 0 && oldHorzVar != s.HorzVar) {
    c.SetFontSize(s.FontSize);
    const PixelPoint a = g.Geometry.WorldToImage(s.HorzMax, 0);
    const int w = c.TextWidth("X1");
    c.SetFontColor(s.BackColor);
    // Four blanks in the background colour, starting one name width left of the new name, wipe the
    // old name before the new one is written.
    c.TextOut(a.x - 3 * w, a.y + 5, "    ");
    c.SetFontColor(s.FontColor);
    c.TextOut(a.x - 2 * w, a.y + 5, VariableName(s.HorzVar));
  }
  if (s.VertVar != oldVertVar) {
    const PixelPoint b = g.Geometry.WorldToImage(0, s.VertMax);
    c.SetFontColor(s.BackColor);
    c.SetFontSize(s.FontSize);
    // The vertical name sits a quarter of a name's width right of the top of the vertical axis and
    // a quarter of its height below it.
    const PixelPoint at{b.x + c.TextWidth("X1") / 4, b.y + c.TextHeight("X1") / 4};
    c.TextOut(at.x, at.y, "  ");
    c.SetFontColor(s.FontColor);
    c.TextOut(at.x, at.y, VariableName(s.VertVar));
  }
}
