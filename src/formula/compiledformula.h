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

  Kind kind() const { return kind_; }
  std::size_t NodeCount() const { return nodes_.size(); }

 private:
  friend class FormulaCompiler;

  Kind kind_ = Kind::Constant;
  bool error_ = false;
  bool undefined_ = false;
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
