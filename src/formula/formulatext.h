#pragma once
// A formula as the user typed it. Assigning a new text bumps the revision,
// so whatever was compiled from the old text can tell it is stale.
#include <cstdint>
#include <string>
#include <utility>

class FormulaText {
 public:
  FormulaText() = default;
  FormulaText(std::string text) : text_(std::move(text)) {}  // NOLINT: implicit by design
  FormulaText(const char* text) : text_(text) {}             // NOLINT

  FormulaText& operator=(std::string text) {
    text_ = std::move(text);
    ++revision_;
    return *this;
  }
  FormulaText& operator=(const char* text) { return *this = std::string(text); }

  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }  // NOLINT
  bool operator==(const std::string& other) const { return text_ == other; }
  std::uint64_t revision() const { return revision_; }

 private:
  std::string text_;
  std::uint64_t revision_ = 0;
};
