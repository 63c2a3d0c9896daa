// Eigenvalues, solutions and determinants of small dense matrices against
// matrices built from known answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <vector>

#include "bifurcation/smallmatrix.h"

namespace {

using C = std::complex<double>;

// The companion matrix of the monic polynomial with these roots (conjugate
// pairs together): its eigenvalues are the roots.
SquareMatrix Companion(const std::vector<C>& roots) {
  std::vector<C> coef{1};  // highest power first
  for (const C& r : roots) {
    std::vector<C> next(coef.size() + 1, 0);
    for (size_t i = 0; i < coef.size(); ++i) {
      next[i] += coef[i];
      next[i + 1] -= r * coef[i];
    }
    coef = next;
  }
  const int n = static_cast<int>(roots.size());
  SquareMatrix m(n);
  for (int j = 0; j < n; ++j) m(0, j) = -coef[j + 1].real();
  for (int i = 1; i < n; ++i) m(i, i - 1) = 1;
  return m;
}

void ExpectSameSet(std::vector<C> got, std::vector<C> want, double tol) {
  ASSERT_EQ(got.size(), want.size());
  for (const C& w : want) {
    const auto near = std::min_element(got.begin(), got.end(), [&](C a, C b) {
      return std::abs(a - w) < std::abs(b - w);
    });
    EXPECT_NEAR(std::abs(*near - w), 0, tol * std::max(1.0, std::abs(w))) << w;
    got.erase(near);
  }
}

struct EigenCase {
  const char* name;
  std::vector<C> roots;
  // Repeated roots of a defective matrix move with the square root of the
  // rounding: about 1e-8.
  double tol = 1e-9;
};

class EigenvaluesOfCompanion : public ::testing::TestWithParam<EigenCase> {};

TEST_P(EigenvaluesOfCompanion, AreTheRoots) {
  ExpectSameSet(Eigenvalues(Companion(GetParam().roots)), GetParam().roots, GetParam().tol);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, EigenvaluesOfCompanion,
    ::testing::Values(EigenCase{"one", {C(-2.5)}}, EigenCase{"real_pair", {C(1), C(-3)}},
                      EigenCase{"complex_pair", {C(0.5, 2), C(0.5, -2)}},
                      EigenCase{"three_mixed", {C(-8.0 / 3), C(-0.1, 9.6), C(-0.1, -9.6)}},
                      EigenCase{"four_spread", {C(1), C(1e-4), C(-20), C(300)}},
                      EigenCase{"five", {C(1), C(-2), C(3, 4), C(3, -4), C(0.5)}},
                      EigenCase{"repeated_pairs", {C(0, 1), C(0, -1), C(0, 1), C(0, -1)}, 1e-6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Eigenvalues, OfAMonodromyLikeMatrixKeepTheTinyOne) {
  // Similar to diag(1, 1e-9) by a shear: the contracting multiplier of a
  // strongly attracting orbit must not drown in the rounding of the 1.
  SquareMatrix m(2);
  m(0, 0) = 1;
  m(0, 1) = 3;
  m(1, 1) = 1e-9;
  ExpectSameSet(Eigenvalues(m), {C(1), C(1e-9)}, 1e-15);
}

TEST(Eigenvalues, ComplexPairComesWithThePositiveImaginaryPartFirst) {
  SquareMatrix m(2);
  m(0, 1) = -2;
  m(1, 0) = 2;
  const std::vector<C> e = Eigenvalues(m);
  ASSERT_EQ(e.size(), 2u);
  EXPECT_NEAR(e[0].imag(), 2, 1e-14);
  EXPECT_NEAR(e[1].imag(), -2, 1e-14);
}

TEST(Eigenvalues, NotFiniteEntriesGiveNone) {
  SquareMatrix m(2);
  m(0, 0) = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(Eigenvalues(m).empty());
}

TEST(SolveLinear, NeedsPivotingAndRefusesASingularMatrix) {
  SquareMatrix a(3);
  const double rows[3][3] = {{0, 2, 1}, {1, 1, 1}, {2, 0, 3}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a(i, j) = rows[i][j];
  const std::vector<double> x = {1, -2, 3};
  std::vector<double> b(3);
  for (int i = 0; i < 3; ++i) b[i] = rows[i][0] * x[0] + rows[i][1] * x[1] + rows[i][2] * x[2];
  ASSERT_TRUE(SolveLinear(a, b));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i], x[i], 1e-14);
  EXPECT_NEAR(Determinant(a), -4, 1e-13);  // 0(3 - 0) - 2(3 - 2) + 1(0 - 2)

  for (int j = 0; j < 3; ++j) a(2, j) = a(0, j) + a(1, j);
  std::vector<double> c = {1, 1, 1};
  EXPECT_FALSE(SolveLinear(a, c));
  EXPECT_EQ(Determinant(a), 0);
}

}  // namespace
