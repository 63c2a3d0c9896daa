#pragma once
// The classical fourth-order Runge-Kutta scheme, written once: its stages
// and the order of every operation in them. The integrator's C++ step and
// the machine code of a step both follow this description, so the two
// agree to the bit.
//
// The arithmetic is written for an Ops with the two-operand form of SSE:
// Load(r, s) r = s, Mul/Add/Div(r, s) r = r op s with r the left operand,
// Zero(r) r = +0, and Constant(c) an operand holding c. Ops::Reg holds a
// value, Ops::Src is an operand (wherever the ops can read one); a Reg
// converts to a Src.
#include <cstdint>
#include <initializer_list>

enum class StageKind : std::uint8_t {
  Half,  // the next stage is at xs + inc / 2
  Full,  // the next stage is at xs + inc
  Last,  // no next stage
};

namespace rk4 {

inline constexpr int kStages = 4;
inline constexpr StageKind kKinds[kStages] = {StageKind::Half, StageKind::Half, StageKind::Full,
                                              StageKind::Last};
// t moves on by h / 2 after the first and the third stage, so the fourth
// stage and the new row are at (t + h / 2) + h / 2.
constexpr bool TimeMovesAfter(int stage) { return stage == 0 || stage == 2; }

template <class Ops>
using Reg = typename Ops::Reg;
template <class Ops>
using Src = typename Ops::Src;

// hHalf = h / 2, by which t moves.
template <class Ops>
void HalfStep(Ops& o, Reg<Ops> hHalf, Src<Ops> h) {
  o.Load(hHalf, h);
  o.Mul(hHalf, o.Constant(0.5));
}

// inc = f * h, or +0 for a lane beyond the system's equations, which keeps
// its x (+0) through every stage. f is the left operand, so machine code
// can scale the value where the formula left it; h is never NaN where a
// step is taken (the domain then holds no steps), and with one NaN operand
// at most the product is the same whichever operand leads.
template <class Ops>
void Increment(Ops& o, Reg<Ops> inc, Src<Ops> f, Src<Ops> h, bool inSystem) {
  if (!inSystem) {
    o.Zero(inc);
    return;
  }
  o.Load(inc, f);
  o.Mul(inc, h);
}

// The next stage's x = xs + inc / 2 (Half) or xs + inc (Full), xs the left
// operand; `part` ends as what was added (it may be inc itself, which a
// Half stage then halves).
template <class Ops>
void StagePoint(Ops& o, StageKind kind, Reg<Ops> x, Reg<Ops> part, Src<Ops> xs, Src<Ops> inc) {
  o.Load(part, inc);
  if (kind == StageKind::Half) o.Mul(part, o.Constant(0.5));
  o.Load(x, xs);
  o.Add(x, part);
}

// The new x = (((inc1 + 2 inc2) + 2 inc3) + inc4) / 6 + old, summed left to
// right with the sum as the left operand; `part` is a scratch register.
template <class Ops>
void NewCoordinate(Ops& o, Reg<Ops> x, Reg<Ops> part, Src<Ops> inc1, Src<Ops> inc2,
                   Src<Ops> inc3, Src<Ops> inc4, Src<Ops> old) {
  o.Load(x, inc1);
  for (const Src<Ops>& twice : {inc2, inc3}) {
    o.Load(part, o.Constant(2.0));
    o.Mul(part, twice);
    o.Add(x, part);
  }
  o.Add(x, inc4);
  o.Div(x, o.Constant(6.0));
  o.Add(x, old);
}

}  // namespace rk4
