#pragma once
// Measured data kept with a problem: rows of t and the values of some of
// x1 .. x5, any cell of which may be missing. A fit compares the solution
// with every present cell; the graph draws each as a marker.
#include <array>
#include <cmath>
#include <vector>

struct DataTable {
  std::vector<double> T;                 // one t per row, in the order read
  std::array<std::vector<double>, 6> X;  // X[1] .. X[5]: a column per variable, NaN where missing
  std::array<bool, 6> Has{};             // Has[k]: the table has a column for xk

  bool Empty() const { return T.empty(); }
  int Rows() const { return static_cast<int>(T.size()); }
  // The cells with a value, t not counted.
  int Cells() const {
    int n = 0;
    for (int k = 1; k <= 5; ++k)
      if (Has[k])
        for (double v : X[k]) n += !std::isnan(v);
    return n;
  }
  bool operator==(const DataTable&) const = default;
};
