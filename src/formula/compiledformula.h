#pragma once
// The compiled form of a formula: a tree of small nodes, each a function
// pointer with its operands, built once when the text changes and evaluated
// by calling the root. The tree performs exactly the floating-point
// operations the shift-reduce parser would perform on its reductions, so the
// value, EvalUndefined and EvalError come out the same bit for bit.
//
// What depends on the text alone is settled when compiling: the syntax error,
// a full parse stack, malformed literals and every constant part, which is
// folded with the same arithmetic. A formula with a syntax error still runs
// the parts that were reduced before the error, for their EvalUndefined.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formula/formulatree.h"
#include "formula/nativecode.h"

struct EvalContext {
  const double* Slots[kSlotCount] = {};
  bool Undefined = false;
};

struct Node;
using NodeFn = double (*)(const Node&, EvalContext&);

// An operand is held in the node itself when it is a constant or a slot, so
// only operands that are computed cost a call.
union Operand {
  double K;
  unsigned Slot;
  const Node* Sub;
};

struct Node {
  NodeFn Fn;
  Operand A;
  Operand B;
  std::int64_t N;  // integral exponent of a constant power
};

class CompiledFormula {
 public:
  enum class Kind : std::uint8_t {
    Constant,   // the outcome is known: Value, Error and Undefined
    Value,      // evaluate Root
    FlagsOnly,  // a syntax error: evaluate Forest for EvalUndefined only
  };

  // Runs the formula; sets both flags and returns 0 whenever one is set.
  double Run(EvalContext& c, bool& error, bool& undefined) const {
    if (kind_ == Kind::Value) {
      c.Undefined = false;
      const double v = root_->Fn(*root_, c);
      error = false;
      undefined = c.Undefined;
      return c.Undefined ? 0.0 : v;
    }
    if (kind_ == Kind::Constant) {
      error = error_;
      undefined = undefined_;
      return value_;
    }
    c.Undefined = false;
    for (const Node* n : forest_) n->Fn(*n, c);
    error = true;
    undefined = c.Undefined;
    return 0.0;
  }

  // Machine code for a formula without flags (Kind::Value, or a Constant
  // without flags), or nullptr; Run gives the same results either way.
  NativeFn Native() const { return nativeFn_; }

  // How a formula compiled for the problem state (with slot offsets) may be
  // run without Run, with the same value and flags:
  enum class Shortcut : std::uint8_t {
    None,      // only Run
    Constant,  // a constant without flags: ConstantValue()
    Slot,      // one value read from the state at SlotOffset(); no flags
    Native,    // Native()
  };
  Shortcut shortcut() const { return shortcut_; }
  double ConstantValue() const { return value_; }
  std::int32_t SlotOffset() const { return slotOffset_; }

  // The folded syntax tree and its root, kept for a formula with a shortcut:
  // code for several formulas at once is made from it.
  const AstNodes& Tree() const { return tree_; }
  int TreeRoot() const { return treeRoot_; }

  // Whether an evaluation may set EvalUndefined or EvalError.
  bool CanFail() const { return canFail_; }
  // Whether the formula reads the stored value of Y or of Z anywhere.
  bool ReadsY() const { return readsY_; }
  bool ReadsZ() const { return readsZ_; }

  Kind kind() const { return kind_; }
  std::size_t NodeCount() const { return nodes_.size(); }

 private:
  friend class FormulaCompiler;

  Kind kind_ = Kind::Constant;
  Shortcut shortcut_ = Shortcut::None;
  bool error_ = false;
  bool undefined_ = false;
  bool canFail_ = true;
  bool readsY_ = false;
  bool readsZ_ = false;
  std::int32_t slotOffset_ = 0;
  AstNodes tree_;
  int treeRoot_ = -1;
  double value_ = 0;
  const Node* root_ = nullptr;
  std::vector<const Node*> forest_;
  std::vector<Node> nodes_;
  std::unique_ptr<NativeCode> native_;
  NativeFn nativeFn_ = nullptr;
};

// Compiles any text; never fails (a text with errors compiles to its flags).
// With slot offsets it also generates machine code where it can.
std::shared_ptr<const CompiledFormula> CompileFormula(std::string_view text,
                                                      const SlotOffsets* offsets = nullptr);
