#pragma once
// The solution rows and the function rows: the text lines that runs and the
// Y(t) drawing append to and the listing windows show, print and save.
#include <string>
#include <vector>

class ValueRows {
 public:
  ValueRows() : lines_{"Values"} {}

  void Clear() { lines_.clear(); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::string>& Lines() const { return lines_; }
  // What the user left in a listing window after editing it.
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  void Append(std::string line) { lines_.push_back(std::move(line)); }

 private:
  std::vector<std::string> lines_;
};
