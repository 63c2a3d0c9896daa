#include "phaseplane/phaseplane.h"

#include <string_view>

#include "base/vectorstate.h"
#include "formula/scanner.h"

namespace {

// The first of X1', X2' whose formula does not parse, or 0. A syntax error
// is the text's alone, so one evaluation anywhere tells.
int UnparsedSide(Evaluator& ev) {
  for (int k = 1; k <= 2; ++k) {
    ev.EvaluateEquation(k);
    if (ev.EvalError) return k;
  }
  return 0;
}

// Whether the formula names T, or calls a stored function that the test
// says reads t.
template <class CallReadsT>
bool ReadsT(std::string_view text, CallReadsT&& callReadsT) {
  Scanner scanner(PrepareScanText(text));
  TokenPayload token;
  bool undefined = false;
  for (;;) {
    switch (scanner.ScanToken(token, undefined)) {
      case TokEnd:
      case TokBad: return false;
      case TokName:
        if (token.Name == NameId::T) return true;
        break;
      case TokFunction:
        if (callReadsT(token.Func)) return true;
        break;
      default: break;
    }
  }
}

}  // namespace

bool AnalysePhasePlane(Evaluator& ev, double t, const PhaseWindow& w, unsigned parts,
                       WorkPoll* poll, PhasePlane& out) {
  out = {};
  ClearUpperVectorState();
  PhaseSides sides(ev, t);
  out.Unparsed = UnparsedSide(ev);
  if (out.Unparsed != 0) return true;
  PhaseGrid grid;
  if (!grid.Sample(sides, w, poll)) return false;
  if (parts & kNullclineParts) {
    TraceNullcline(grid, sides, 1, poll, out.Lines.X1);
    TraceNullcline(grid, sides, 2, poll, out.Lines.X2);
    if (poll && poll->Stopped()) return false;
  }
  if (parts & kEquilibriumParts) return FindEquilibria(grid, sides, poll, out.RestPoints);
  return true;
}

bool EquationsReadT(const ProblemState& s, int count) {
  // Z's pieces take turns with t whatever they read; Y is Y's formula at t.
  const auto yReadsT = [&s](FuncId f) {
    return f == FuncId::Y && ReadsT(s.YText.str(), [](FuncId g) { return g == FuncId::Z; });
  };
  const auto callReadsT = [&](FuncId f) { return f == FuncId::Z || yReadsT(f); };
  for (int k = 1; k <= count && k <= 5; ++k)
    if (ReadsT(s.EqnText[k].str(), callReadsT)) return true;
  return false;
}

bool PairReadsT(const ProblemState& s) { return EquationsReadT(s, 2); }
