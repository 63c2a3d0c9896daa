#pragma once
// The solution store: 10000 rows of (t, x1 .. x5). Rows and columns are
// counted from 1 as the listing shows them: row 1 is the initial point,
// column 1 is t and columns 2 .. 6 are x1 .. x5.
#include <array>
#include <vector>

class SolutionStore {
 public:
  static constexpr int Rows = 10000;
  static constexpr int Cols = 6;

  SolutionStore() : data_(Rows) {}

  double& operator()(int row, int col) { return data_[row - 1][col - 1]; }
  double operator()(int row, int col) const { return data_[row - 1][col - 1]; }
  const std::array<double, Cols>& Row(int row) const { return data_[row - 1]; }
  void Clear() { data_.assign(Rows, {}); }

 private:
  std::vector<std::array<double, Cols>> data_;
};
