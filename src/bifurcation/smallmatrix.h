#pragma once
// Dense square matrices of a few rows: Jacobians and monodromy matrices of
// up to five equations, and the bordered systems of Newton's method (one
// row and column more). Row-major, indexed from 0.
#include <complex>
#include <vector>

class SquareMatrix {
 public:
  explicit SquareMatrix(int n = 0) : n_(n), a_(static_cast<std::size_t>(n) * n, 0.0) {}
  static SquareMatrix Identity(int n);

  int Size() const { return n_; }
  double& operator()(int i, int j) { return a_[static_cast<std::size_t>(i) * n_ + j]; }
  double operator()(int i, int j) const { return a_[static_cast<std::size_t>(i) * n_ + j]; }
  double* Data() { return a_.data(); }
  const double* Data() const { return a_.data(); }
  // The largest row sum of magnitudes.
  double Norm() const;

 private:
  int n_;
  std::vector<double> a_;
};

// Solves a x = b by Gaussian elimination with partial pivoting; b becomes
// x. false (b unchanged or partly changed) when a pivot is 0 or the result
// is not finite.
bool SolveLinear(SquareMatrix a, std::vector<double>& b);

// The determinant, by the same elimination.
double Determinant(SquareMatrix a);

// The eigenvalues, by balancing, reduction to Hessenberg form and the
// shifted QR iteration. A complex pair comes with its positive imaginary
// part first. Empty when the iteration does not settle (it settles for
// every matrix short of pathological ones).
std::vector<std::complex<double>> Eigenvalues(SquareMatrix a);
