#pragma once
// A formula as the user typed it. Assigning a new text bumps the revision,
// so whatever was compiled from the old text can tell it is stale. The
// compiled form of the current text is kept here as well: it depends on the
// text alone, so copies of a FormulaText may share it.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class CompiledFormula;
class Evaluator;

class FormulaText {
 public:
  FormulaText() = default;
  FormulaText(std::string text) : text_(std::move(text)) {}  // NOLINT: implicit by design
  FormulaText(const char* text) : text_(text) {}             // NOLINT
  FormulaText(const FormulaText&) = default;
  FormulaText(FormulaText&&) noexcept = default;

  // Copying into an existing text is an assignment like any other: the
  // revision of this object moves on, so a cache keyed by it never sees an
  // old revision number come back with a different text.
  FormulaText& operator=(const FormulaText& other) {
    if (this != &other) {
      text_ = other.text_;
      compiled_ = other.compiled_;
    }
    ++revision_;
    return *this;
  }
  FormulaText& operator=(FormulaText&& other) noexcept {
    text_ = std::move(other.text_);
    compiled_ = std::move(other.compiled_);
    ++revision_;
    return *this;
  }
  FormulaText& operator=(std::string text) {
    text_ = std::move(text);
    compiled_.reset();
    ++revision_;
    return *this;
  }
  FormulaText& operator=(const char* text) { return *this = std::string(text); }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  bool operator==(const std::string& other) const { return text_ == other; }
  std::uint64_t revision() const { return revision_; }
  // What an evaluator compiled from the current text; nullptr before that.
  const CompiledFormula* Compiled() const { return compiled_.get(); }

 private:
  friend class Evaluator;

  std::string text_;
  std::uint64_t revision_ = 0;
  // Filled by the evaluator on first use; cleared whenever the text changes.
  mutable std::shared_ptr<const CompiledFormula> compiled_;
};
