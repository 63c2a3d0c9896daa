/*
 * Evaluates a formula against a ProblemState with a table-driven shift-reduce parse, computing
 * each value as its rule is reduced. ReferencePrepareFormulaText upper-cases the text and rewrites
 * unary minus as multiplication by (-1). ReferenceEvaluateFormula cuts the result to
 * kScanTextLimit and runs a ReferenceParser, whose stack entries carry a parser state, a token
 * payload and a value. An error or an undefined result yields the value 0.
 */
#include "support/referenceevaluator.h"

#include "base/problemstate.h"
#include "formula/mathrules.h"
#include "formula/parsetable.h"
#include "formula/scanner.h"

namespace {

struct ParseEntry {
  int State = 0;
  TokenPayload Payload;  // name or function of a token entry
  double Value = 0;      // number literal or computed value
};

// P is the constant pi, not a state value; any name not listed reads as 0.
double BoundValue(NameId name, const ProblemState& s) {
  switch (name) {
    case NameId::T: return s.Point.T;
    case NameId::A: return s.Point.A;
    case NameId::B: return s.Point.B;
    case NameId::C: return s.Point.C;
    case NameId::D: return s.Point.D;
    case NameId::E: return s.Point.E;
    case NameId::F: return s.Point.F;
    case NameId::P: return kPi;
    case NameId::X1: return s.Point.X[1];
    case NameId::X2: return s.Point.X[2];
    case NameId::X3: return s.Point.X[3];
    case NameId::X4: return s.Point.X[4];
    case NameId::X5: return s.Point.X[5];
  }
  return 0;
}

class ReferenceParser {
 public:
  ReferenceParser(std::string_view scanText, const ProblemState& s) : scanner_(scanText), s_(s) {}

  FormulaResult Run() {
    Push(ParseEntry{});
    ReadToken();
    bool accepted = false;
    while (!accepted && !result_.Error) {
      // Each pass shifts the lookahead with its target state, reduces by a rule, accepts, or stops
      // on an error. Push and ApplyRule can also set Error, which ends the loop.
      const ParseAction a = LookupAction(stack_[top_ - 1].State, lookaheadKind_);
      switch (a.Kind) {
        case ActionKind::Shift:
          lookahead_.State = a.Target;
          Push(lookahead_);
          ReadToken();
          break;
        case ActionKind::Reduce:
          ApplyRule(a.Target);
          break;
        case ActionKind::Accept:
          accepted = true;
          break;
        case ActionKind::Error:
          result_.Error = true;
          break;
      }
    }
    // On acceptance the finished expression is the value of the top entry.
    result_.Value = (result_.Error || result_.Undefined) ? 0.0 : stack_[top_ - 1].Value;
    return result_;
  }

 private:
  void ReadToken() { lookaheadKind_ = scanner_.ScanToken(lookahead_.Payload, result_.Undefined); }

  // A full stack drops the entry and ends the parse.
  void Push(const ParseEntry& e) {
    if (top_ >= kParseStackLimit) {
      result_.Error = true;
      return;
    }
    stack_[top_++] = e;
  }

  const ParseEntry& FromTop(int k) const { return stack_[top_ - 1 - k]; }

  // Values are read with FromTop before the rule's entries are popped. Binary rules take their
  // operands at depths 2 and 0, and rule 14 takes the middle of three entries. Rule 16 takes the
  // function at depth 3 and its argument at depth 1.
  void ApplyRule(int r) {
    double v = 0;
    bool& u = result_.Undefined;
    switch (r) {
      case 1: v = AddLeft(FromTop(2).Value, FromTop(0).Value); break;
      case 2: v = FromTop(2).Value - FromTop(0).Value; break;
      case 4: v = MulLeft(FromTop(2).Value, FromTop(0).Value); break;
      case 5: v = Quotient(FromTop(2).Value, FromTop(0).Value, u); break;
      case 7: v = PowerRule(FromTop(2).Value, FromTop(0).Value, u); break;
      case 9: v = -FromTop(0).Value; break;
      case 11: v = BoundValue(FromTop(0).Payload.Name, s_); break;
      case 13: v = BoundValue(FromTop(0).Payload.Name, s_); break;
      case 14: v = FromTop(1).Value; break;
      case 15: v = FromTop(0).Payload.Value; break;
      case 16:
        v = ApplyFunction(FromTop(3).Payload.Func, FromTop(1).Value, s_.TRes, s_.Point.Y,
                          s_.Point.Z, u);
        break;
      default: v = FromTop(0).Value; break;  // 3, 6, 8, 10, 12: unchanged
    }
    top_ -= RuleLength(r);
    // The goto is looked up from the state the pop uncovered; a negative goto sets Error.
    const int next = ParseGoto(r, stack_[top_ - 1].State);
    if (next < 0) {
      result_.Error = true;
      return;
    }
    ParseEntry e;
    e.State = next;
    e.Value = v;
    Push(e);
  }

  Scanner scanner_;
  const ProblemState& s_;
  ParseEntry stack_[kParseStackLimit];
  int top_ = 0;
  ParseEntry lookahead_;
  TokenKind lookaheadKind_ = TokEnd;
  FormulaResult result_;
};

}  // namespace

std::string ReferencePrepareFormulaText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (s.empty()) return s;
  if (s[0] == '-') s.replace(0, 1, "(-1)*");
  // Positions are counted from 1 as in the rule: character i is s[i - 1].
  for (std::size_t i = 3; i + 1 <= s.size(); ++i) {
    const char next = s[i];
    if (s[i - 1] == '-' && !(next >= '0' && next <= '9') && next != '.') {
      s.replace(i - 1, 1, s[i - 2] == '(' ? "(-1)*" : "+(-1)*");
    }
  }
  return s;
}

FormulaResult ReferenceEvaluateFormula(std::string_view text, const ProblemState& s) {
  const std::string prepared = ReferencePrepareFormulaText(text);
  // Empty text is an error rather than a value of 0.
  if (prepared.empty()) {
    FormulaResult r;
    r.Error = true;
    return r;
  }
  std::string scanText = prepared.substr(0, kScanTextLimit);
  for (char& c : scanText)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ReferenceParser(scanText, s).Run();
}
