/*
 * Compiles formula text into a CompiledFormula. A table-driven shift-reduce parser builds an Ast
 * vector with constant subtrees folded, and that tree is then emitted as a vector of Node records.
 * Each Node's function pointer is chosen by its operator and by its operands' kinds. Node
 * functions are template instances, so whether an operand is a constant, a slot or a subnode is
 * settled at compile time, not checked on each run. After a syntax error, the reduced trees that
 * can fail are kept as a forest run only for EvalUndefined. When slot offsets are given, a
 * constant, single-slot or native-code shortcut is also chosen.
 */
#include "formula/compiledformula.h"

#include <array>
#include <cmath>
#include <utility>

#include "base/workpoll.h"
#include "formula/formulatree.h"
#include "formula/mathrules.h"
#include "formula/parsetable.h"
#include "formula/scanner.h"

namespace {

// BEGIN node functions
enum class K : std::uint8_t { Const = 0, Slot = 1, Sub = 2 };

// Reads an operand by its kind: a constant from the node, a slot through the context's pointer
// table, a subnode by calling it.
template <K k>
inline double Get(const Operand& o, EvalContext& c) {
  if constexpr (k == K::Const) {
    return o.K;
  } else if constexpr (k == K::Slot) {
    return *c.Slots[o.Slot];
  } else {
    return o.Sub->Fn(*o.Sub, c);
  }
}

// Each Op uses the same routine as Fold does for its operator, so a run node and a folded constant
// give the same bits.
struct OpAdd {
  static double Apply(double a, double b, EvalContext&) { return AddLeft(a, b); }
};
struct OpSub {
  static double Apply(double a, double b, EvalContext&) { return a - b; }
};
struct OpMul {
  static double Apply(double a, double b, EvalContext&) { return MulLeft(a, b); }
};
struct OpDiv {
  static double Apply(double a, double b, EvalContext& c) { return Quotient(a, b, c.Undefined); }
};
// Division by a constant other than 0.
struct OpDivNonZero {
  // Plain division without Quotient's check, emitted only for a nonzero constant divisor that has
  // no exact reciprocal.
  static double Apply(double a, double b, EvalContext&) { return a / b; }
};
struct OpPow {
  static double Apply(double a, double b, EvalContext& c) { return PowerRule(a, b, c.Undefined); }
};

// A is read before B, so a left subnode runs before a right one.
template <class Op, K ka, K kb>
double BinaryNode(const Node& n, EvalContext& c) {
  const double a = Get<ka>(n.A, c);
  const double b = Get<kb>(n.B, c);
  return Op::Apply(a, b, c);
}

// Indexed [kind of A][kind of B] with K's values 0, 1 and 2; a slot divided by a subnode, for
// example, takes row 1, column 2.
template <class Op>
constexpr NodeFn kBinaryFns[3][3] = {
    {&BinaryNode<Op, K::Const, K::Const>, &BinaryNode<Op, K::Const, K::Slot>,
     &BinaryNode<Op, K::Const, K::Sub>},
    {&BinaryNode<Op, K::Slot, K::Const>, &BinaryNode<Op, K::Slot, K::Slot>,
     &BinaryNode<Op, K::Slot, K::Sub>},
    {&BinaryNode<Op, K::Sub, K::Const>, &BinaryNode<Op, K::Sub, K::Slot>,
     &BinaryNode<Op, K::Sub, K::Sub>},
};

template <K k>
double NegNode(const Node& n, EvalContext& c) {
  return -Get<k>(n.A, c);
}
constexpr NodeFn kNegFns[3] = {&NegNode<K::Const>, &NegNode<K::Slot>, &NegNode<K::Sub>};

// Used only for a root that is a bare slot; inside an expression a parent reads the slot in place.
double SlotNode(const Node& n, EvalContext& c) { return *c.Slots[n.A.Slot]; }

// x^n for a constant integral n; x^2 is (1 * x) * x, which is x * x.
template <K k>
double PowIntNode(const Node& n, EvalContext& c) {
  // n.N holds the exponent that EmitPow stored.
  return PowerInt(Get<k>(n.A, c), n.N, c.Undefined);
}
template <K k>
double PowSquareNode(const Node& n, EvalContext& c) {
  const double x = Get<k>(n.A, c);
  return x * x;
}
constexpr NodeFn kPowIntFns[3] = {&PowIntNode<K::Const>, &PowIntNode<K::Slot>,
                                  &PowIntNode<K::Sub>};
// Exponent 2 takes the square table, every other loop exponent the PowerInt table.
constexpr NodeFn kPowSquareFns[3] = {&PowSquareNode<K::Const>, &PowSquareNode<K::Slot>,
                                     &PowSquareNode<K::Sub>};

// Picks the math routine for a FuncId at compile time; routines that can be undefined get the
// context flag. U also reads the TRes slot, while Y and Z ignore x and return their stored slots.
template <FuncId f>
inline double ApplyOne(double x, EvalContext& c) {
  bool& u = c.Undefined;
  if constexpr (f == FuncId::Abs) return FnAbs(x);
  else if constexpr (f == FuncId::Atan) return FnAtan(x);
  else if constexpr (f == FuncId::Tan) return FnTan(x);
  else if constexpr (f == FuncId::Cos) return FnCos(x);
  else if constexpr (f == FuncId::Acos) return FnAcos(x, u);
  else if constexpr (f == FuncId::Exp) return FnExp(x, u);
  else if constexpr (f == FuncId::Int) return FnInt(x);
  else if constexpr (f == FuncId::Ln) return FnLn(x, u);
  else if constexpr (f == FuncId::Log) return FnLog(x, u);
  else if constexpr (f == FuncId::Round) return FnRound(x, u);
  else if constexpr (f == FuncId::Sin) return FnSin(x);
  else if constexpr (f == FuncId::Asin) return FnAsin(x, u);
  else if constexpr (f == FuncId::Sqrt) return FnSqrt(x, u);
  else if constexpr (f == FuncId::Sqr) return FnSqr(x, u);
  else if constexpr (f == FuncId::Trunc) return FnTrunc(x, u);
  else if constexpr (f == FuncId::Fac) return FnFac(x, u);
  else if constexpr (f == FuncId::U) return FnUnitStep(x, *c.Slots[SlotTRes]);
  else if constexpr (f == FuncId::Y) return *c.Slots[SlotY];
  else return *c.Slots[SlotZ];
}

template <FuncId f, K k>
double FuncNode(const Node& n, EvalContext& c) {
  return ApplyOne<f>(Get<k>(n.A, c), c);
}

// One row holds a FuncNode per FuncId in order 0 to kFunctionCount - 1, and kFuncFns is indexed by
// static_cast<int>(a.Func), so FuncIds must run contiguously from 0.
template <K k, std::size_t... I>
constexpr std::array<NodeFn, kFunctionCount> FuncRow(std::index_sequence<I...>) {
  return {{&FuncNode<static_cast<FuncId>(I), k>...}};
}
constexpr std::array<std::array<NodeFn, kFunctionCount>, 3> kFuncFns = {
    FuncRow<K::Const>(std::make_index_sequence<kFunctionCount>{}),
    FuncRow<K::Slot>(std::make_index_sequence<kFunctionCount>{}),
    FuncRow<K::Sub>(std::make_index_sequence<kFunctionCount>{}),
};

// END node functions

// BEGIN syntax tree
bool FunctionCanFail(FuncId f) {
  // Exactly the functions that ApplyOne hands the undefined flag; the two lists must stay in step.
  switch (f) {
    case FuncId::Acos: case FuncId::Asin: case FuncId::Exp: case FuncId::Ln:
    case FuncId::Log: case FuncId::Round: case FuncId::Sqrt: case FuncId::Sqr:
    case FuncId::Trunc: case FuncId::Fac:
      return true;
    default:
      return false;
  }
}

Slot SlotOf(NameId name) {
  switch (name) {
    case NameId::T: return SlotT;
    case NameId::A: return SlotA;
    case NameId::B: return SlotB;
    case NameId::C: return SlotC;
    case NameId::D: return SlotD;
    case NameId::E: return SlotE;
    case NameId::F: return SlotF;
    case NameId::X1: return SlotX1;
    case NameId::X2: return SlotX2;
    case NameId::X3: return SlotX3;
    case NameId::X4: return SlotX4;
    case NameId::X5: return SlotX5;
    case NameId::P: break;
  }
  // Reached only for P, which MakeName folds to kPi and never passes here.
  return SlotT;
}
// END syntax tree

}  // namespace

// Holds the parse stack and the growing Ast vector for one compile; trees are named by their index
// into ast_.
class FormulaCompiler {
 public:
  FormulaCompiler(std::string_view text, const SlotOffsets* offsets)
      : text_(text), offsets_(offsets) {}

  std::shared_ptr<const CompiledFormula> Compile() {
    auto out = std::make_shared<CompiledFormula>();
    const std::string scanText = PrepareScanText(text_);
    // A text with nothing to scan compiles to a Constant of 0 with only the error flag set.
    if (scanText.empty()) {
      out->error_ = true;
      return out;
    }
    const int root = Parse(scanText);
    // Stored reads are noted before the early returns, so an erroneous or undefined formula still
    // reports them.
    NoteStoredReads(*out);
    out->error_ = error_;
    // A constant part known to be undefined fixes the whole outcome: Constant kind with Undefined
    // set and no nodes, even alongside a syntax error.
    if (staticUndefined_) {
      out->undefined_ = true;
      return out;
    }
    // Emit keeps pointers to nodes already pushed. Each Ast yields at most one node, plus the
    // SlotNode a bare-slot root adds, so this capacity is never exceeded.
    out->nodes_.reserve(ast_.size() + 1);
    if (error_) {
      EmitForest(*out);
      return out;
    }
    // The root's flag sums its whole tree, since MakeNeg, MakeBinary and MakeFunc pass CanFail
    // upward.
    out->canFail_ = ast_[root].CanFail;
    EmitRoot(*out, root);
    // Without offsets shortcut_ stays None and Tree() stays empty.
    if (offsets_ != nullptr) ChooseShortcut(*out, root);
    return out;
  }

 private:
  struct Entry {
    int State = 0;
    TokenPayload Payload;
    int Tree = -1;  // syntax tree of a reduced entry
  };
  struct Emitted {
    K kind;
    Operand op;
  };

  // Every tree built counts, those of a syntax error's forest included:
  // their flags may depend on the stored values too.
  void NoteStoredReads(CompiledFormula& out) const {
    for (const Ast& a : ast_) {
      const bool slot = a.Kind == Ast::Op::Slot;
      const bool func = a.Kind == Ast::Op::Func;
      // Y arrives either as a slot, when MakeFunc turned Y(x) into a read, or as a Func node when
      // its argument can fail.
      out.readsY_ = out.readsY_ || (slot && a.SlotId == SlotY) || (func && a.Func == FuncId::Y);
      out.readsZ_ = out.readsZ_ || (slot && a.SlotId == SlotZ) || (func && a.Func == FuncId::Z);
    }
  }

  // A formula that is one constant or one value needs no call at all; any
  // other gets machine code where the system allows it.
  void ChooseShortcut(CompiledFormula& out, int root) {
    const Ast& a = ast_[root];
    out.tree_ = ast_;
    out.treeRoot_ = root;
    // kind_ is still Constant here only when EmitRoot found the root folded to a number.
    if (out.kind_ == CompiledFormula::Kind::Constant && !out.error_ && !out.undefined_) {
      out.shortcut_ = CompiledFormula::Shortcut::Constant;
      return;
    }
    // A bare-slot root becomes a direct read at its offset; the SlotNode built for Run remains as
    // well.
    if (a.Kind == Ast::Op::Slot) {
      out.shortcut_ = CompiledFormula::Shortcut::Slot;
      out.slotOffset_ = (*offsets_)[a.SlotId];
      return;
    }
    // When no native code is made, no shortcut uses the tree, so it is dropped and Run stays the
    // only way.
    out.native_ = GenerateNativeCode(ast_, root, *offsets_);
    if (!out.native_) {
      out.tree_.clear();
      out.treeRoot_ = -1;
      return;
    }
    out.nativeFn_ = out.native_->Function();
    out.shortcut_ = CompiledFormula::Shortcut::Native;
  }

  // BEGIN parse: the shift-reduce loop, building trees instead of values
  int Parse(std::string_view scanText) {
    // ScanToken is handed staticUndefined_, the same flag that constant folding sets.
    Scanner scanner(scanText);
    TokenPayload lookahead;
    Push(Entry{});
    TokenKind kind = scanner.ScanToken(lookahead, staticUndefined_);
    bool accepted = false;
    // The loop ends on accept, on an Error action, or when Push or Reduce sets error_.
    while (!accepted && !error_) {
      // The action depends on the state of the top entry and the lookahead's kind.
      const ParseAction a = LookupAction(stack_[top_ - 1].State, kind);
      switch (a.Kind) {
        case ActionKind::Shift: {
          Entry e;
          e.State = a.Target;
          e.Payload = lookahead;
          Push(e);
          kind = scanner.ScanToken(lookahead, staticUndefined_);
          break;
        }
        case ActionKind::Reduce: Reduce(a.Target); break;
        case ActionKind::Accept: accepted = true; break;
        case ActionKind::Error: error_ = true; break;
      }
    }
    // On accept the finished tree is in the top entry; after an error the stack keeps the partial
    // trees for EmitForest.
    return accepted ? stack_[top_ - 1].Tree : -1;
  }

  void Push(const Entry& e) {
    // A parse deeper than the fixed array counts as a syntax error instead of overrunning it.
    if (top_ >= kParseStackLimit) {
      error_ = true;
      return;
    }
    stack_[top_++] = e;
  }

  // FromTop(0) is the top entry and FromTop(2) the third from the top, e.g. the left operand when
  // a + b is reduced.
  const Entry& FromTop(int k) const { return stack_[top_ - 1 - k]; }

  // Each listed rule builds its tree from the entries it is about to pop; rule 16 takes the
  // function from FromTop(3) and its argument from FromTop(1), and unlisted rules pass the top
  // entry's tree on.
  void Reduce(int r) {
    int tree = -1;
    switch (r) {
      case 1: tree = MakeBinary(Ast::Op::Add, FromTop(2).Tree, FromTop(0).Tree); break;
      case 2: tree = MakeBinary(Ast::Op::Sub, FromTop(2).Tree, FromTop(0).Tree); break;
      case 4: tree = MakeBinary(Ast::Op::Mul, FromTop(2).Tree, FromTop(0).Tree); break;
      case 5: tree = MakeBinary(Ast::Op::Div, FromTop(2).Tree, FromTop(0).Tree); break;
      case 7: tree = MakeBinary(Ast::Op::Pow, FromTop(2).Tree, FromTop(0).Tree); break;
      case 9: tree = MakeNeg(FromTop(0).Tree); break;
      case 11: case 13: tree = MakeName(FromTop(0).Payload.Name); break;
      case 14: tree = FromTop(1).Tree; break;
      case 15: tree = MakeConst(FromTop(0).Payload.Value); break;
      case 16: tree = MakeFunc(FromTop(3).Payload.Func, FromTop(1).Tree); break;
      default: tree = FromTop(0).Tree; break;
    }
    // The tree was read above, before popping, since Push reuses the popped places.
    top_ -= RuleLength(r);
    // The goto comes from the entry now on top; a negative state is treated as a syntax error.
    const int next = ParseGoto(r, stack_[top_ - 1].State);
    if (next < 0) {
      error_ = true;
      return;
    }
    Entry e;
    e.State = next;
    e.Tree = tree;
    Push(e);
  }
  // END parse

  // BEGIN tree building, with constant parts folded by the shared arithmetic
  int Add(const Ast& a) {
    // ast_ may reallocate here, so callers read any Ast reference they hold before calling Add.
    ast_.push_back(a);
    return static_cast<int>(ast_.size()) - 1;
  }

  int MakeConst(double v) {
    Ast a;
    a.Kind = Ast::Op::Const;
    a.Value = v;
    return Add(a);
  }

  int MakeSlot(unsigned slot) {
    Ast a;
    a.Kind = Ast::Op::Slot;
    a.SlotId = slot;
    return Add(a);
  }

  // P folds to the constant kPi; every other name becomes a slot read.
  int MakeName(NameId name) { return name == NameId::P ? MakeConst(kPi) : MakeSlot(SlotOf(name)); }

  int MakeNeg(int x) {
    // Negating a constant folds at once, e.g. -(2) becomes the constant -2.
    if (ast_[x].Kind == Ast::Op::Const) return MakeConst(-ast_[x].Value);
    Ast a;
    a.Kind = Ast::Op::Neg;
    a.A = x;
    a.CanFail = ast_[x].CanFail;
    return Add(a);
  }

  // The same routines as the Op node structs, so folded and run results match bit for bit.
  static double Fold(Ast::Op op, double a, double b, bool& u) {
    switch (op) {
      case Ast::Op::Add: return AddLeft(a, b);
      case Ast::Op::Sub: return a - b;
      case Ast::Op::Mul: return MulLeft(a, b);
      case Ast::Op::Div: return Quotient(a, b, u);
      default: return PowerRule(a, b, u);
    }
  }

  int MakeBinary(Ast::Op op, int x, int y) {
    const Ast& l = ast_[x];
    const Ast& r = ast_[y];
    // Two constants fold at once, e.g. 2*3 becomes 6; if the arithmetic reports undefined, the
    // whole formula becomes undefined.
    if (l.Kind == Ast::Op::Const && r.Kind == Ast::Op::Const) {
      bool u = false;
      const double v = Fold(op, l.Value, r.Value, u);
      if (u) staticUndefined_ = true;
      return MakeConst(v);
    }
    Ast a;
    a.Kind = op;
    a.A = x;
    a.B = y;
    a.CanFail = l.CanFail || r.CanFail;
    const bool constRight = r.Kind == Ast::Op::Const;
    // A variable divisor may be zero at run time, so the node can fail; a constant zero makes the
    // formula undefined now; any other constant divisor cannot fail.
    if (op == Ast::Op::Div) {
      if (!constRight) a.CanFail = true;
      else if (r.Value == 0) staticUndefined_ = true;
    } else if (op == Ast::Op::Pow) {
      // Only a positive integral exponent is defined for every base (0^0 is not).
      const bool neverFails = constRight && std::isfinite(r.Value) &&
                              std::trunc(r.Value) == r.Value && r.Value >= 1;
      // x^3 does not fail on its own account, while x^2.5, x^0 or x^y may.
      if (!neverFails) a.CanFail = true;
    }
    return Add(a);
  }

  int MakeFunc(FuncId f, int x) {
    const Ast& arg = ast_[x];
    const bool stored = f == FuncId::Y || f == FuncId::Z;
    // Constant arguments fold, except for Y, Z and U, which read slots at run time.
    if (arg.Kind == Ast::Op::Const && !stored && f != FuncId::U) {
      bool u = false;
      const double v = ApplyFunction(f, arg.Value, 0, 0, 0, u);
      if (u) staticUndefined_ = true;
      return MakeConst(v);
    }
    // Y and Z ignore their argument's value; it only matters for its flags.
    if (stored && !arg.CanFail) return MakeSlot(f == FuncId::Y ? SlotY : SlotZ);
    Ast a;
    a.Kind = Ast::Op::Func;
    a.Func = f;
    a.A = x;
    // Y or Z stay a Func node when their argument can fail, so the argument still runs and can set
    // EvalUndefined.
    a.CanFail = arg.CanFail || FunctionCanFail(f);
    return Add(a);
  }
  // END tree building

  // BEGIN emission of the node tree
  Node& NewNode(CompiledFormula& out, NodeFn fn) {
    Node n{};
    n.Fn = fn;
    out.nodes_.push_back(n);  // capacity reserved: earlier nodes do not move
    return out.nodes_.back();
  }

  // Wraps a built node as a Sub operand for its parent.
  static Emitted AsSub(const Node& n) {
    Emitted e{K::Sub, {}};
    e.op.Sub = &n;
    return e;
  }

  Emitted Emit(CompiledFormula& out, int i) {
    const Ast a = ast_[i];
    switch (a.Kind) {
      case Ast::Op::Const: {
        Emitted e{K::Const, {}};
        e.op.K = a.Value;
        return e;
      }
      case Ast::Op::Slot: {
        Emitted e{K::Slot, {}};
        e.op.Slot = a.SlotId;
        return e;
      }
      case Ast::Op::Neg: {
        const Emitted x = Emit(out, a.A);
        // The table is picked by the operand's kind, so in -x a slot x is read in place.
        Node& n = NewNode(out, kNegFns[static_cast<int>(x.kind)]);
        n.A = x.op;
        return AsSub(n);
      }
      case Ast::Op::Func: {
        const Emitted x = Emit(out, a.A);
        // Indexed by operand kind and FuncId, matching FuncRow's order.
        Node& n = NewNode(out, kFuncFns[static_cast<int>(x.kind)][static_cast<int>(a.Func)]);
        n.A = x.op;
        return AsSub(n);
      }
      case Ast::Op::Pow:
        return EmitPow(out, a);
      default:
        return EmitBinary(out, a);
    }
  }

  Emitted EmitPow(CompiledFormula& out, const Ast& a) {
    const Ast& r = ast_[a.B];
    // Constant exponents that IsLoopExponent accepts get an integer-power node; all others use the
    // general PowerRule node.
    if (r.Kind == Ast::Op::Const && IsLoopExponent(r.Value)) {
      // Not even x^1 is just x: a base of -0 gives +0.
      const auto n = static_cast<std::int64_t>(r.Value);
      const Emitted x = Emit(out, a.A);
      // Exponent 2 takes the square node, any other accepted exponent the PowerInt node with N.
      const NodeFn* fns = n == 2 ? kPowSquareFns : kPowIntFns;
      Node& node = NewNode(out, fns[static_cast<int>(x.kind)]);
      node.A = x.op;
      node.N = n;
      return AsSub(node);
    }
    return EmitPair(out, a, kBinaryFns<OpPow>);
  }

  Emitted EmitBinary(CompiledFormula& out, const Ast& a) {
    switch (a.Kind) {
      case Ast::Op::Add: return EmitPair(out, a, kBinaryFns<OpAdd>);
      case Ast::Op::Sub: return EmitPair(out, a, kBinaryFns<OpSub>);
      case Ast::Op::Mul: return EmitPair(out, a, kBinaryFns<OpMul>);
      default: break;
    }
    const Ast& r = ast_[a.B];
    // A nonzero constant divisor becomes a multiplication when ExactReciprocal supplies one, else
    // a plain division.
    if (r.Kind == Ast::Op::Const && r.Value != 0) {
      double reciprocal = 0;
      if (ExactReciprocal(r.Value, reciprocal)) {
        const Emitted x = Emit(out, a.A);
        // Column 0 is the Const kind: the reciprocal sits in B as a constant.
        Node& n = NewNode(out, kBinaryFns<OpMul>[static_cast<int>(x.kind)][0]);
        n.A = x.op;
        n.B.K = reciprocal;
        return AsSub(n);
      }
      return EmitPair(out, a, kBinaryFns<OpDivNonZero>);
    }
    // Only a divisor that is not a constant reaches here, since a constant zero divisor already
    // stopped compilation as undefined.
    return EmitPair(out, a, kBinaryFns<OpDiv>);
  }

  Emitted EmitPair(CompiledFormula& out, const Ast& a, const NodeFn (&fns)[3][3]) {
    // A is emitted before B, so A's nodes precede B's in nodes_ and the parent comes last.
    const Emitted x = Emit(out, a.A);
    const Emitted y = Emit(out, a.B);
    Node& n = NewNode(out, fns[static_cast<int>(x.kind)][static_cast<int>(y.kind)]);
    n.A = x.op;
    n.B = y.op;
    return AsSub(n);
  }

  // After a syntax error: the trees on the stack hold every reduction made
  // before it; those that may set EvalUndefined are run for that flag.
  void EmitForest(CompiledFormula& out) {
    // Each stack entry whose tree can fail is emitted on its own; only Sub results join the
    // forest.
    for (int i = 0; i < top_; ++i) {
      const int a = stack_[i].Tree;
      if (a < 0 || !ast_[a].CanFail) continue;
      const Emitted e = Emit(out, a);
      if (e.kind == K::Sub) out.forest_.push_back(e.op.Sub);
    }
    // With nothing to run the kind stays Constant, reporting just the error flag.
    if (!out.forest_.empty()) out.kind_ = CompiledFormula::Kind::FlagsOnly;
  }

  void EmitRoot(CompiledFormula& out, int root) {
    const Emitted e = Emit(out, root);
    // A root folded to a number leaves kind_ Constant with value_ and no nodes.
    if (e.kind == K::Const) {
      out.value_ = e.op.K;
      return;
    }
    // Run calls root_->Fn, so a bare slot needs its own SlotNode.
    if (e.kind == K::Slot) {
      Node& n = NewNode(out, &SlotNode);
      n.A = e.op;
      out.root_ = &n;
    } else {
      out.root_ = e.op.Sub;
    }
    out.kind_ = CompiledFormula::Kind::Value;
  }
  // END emission

  std::string_view text_;
  const SlotOffsets* offsets_;
  std::vector<Ast> ast_;
  // Fixed size; Push refuses entries past kParseStackLimit.
  Entry stack_[kParseStackLimit];
  int top_ = 0;
  bool error_ = false;
  // Set when folding or the scanner shows the value undefined; in Compile it wins over a syntax
  // error.
  bool staticUndefined_ = false;
};

std::shared_ptr<const CompiledFormula> CompileFormula(std::string_view text,
                                                      const SlotOffsets* offsets) {
  // Folded constants are kept with the formula: a cancel must not cut them short.
  const UnstoppableWork folding;
  // A fresh compiler per call, so no parse state carries over between texts.
  return FormulaCompiler(text, offsets).Compile();
}
