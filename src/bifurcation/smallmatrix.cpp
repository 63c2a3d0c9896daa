/*
 * Linear algebra on SquareMatrix. Eliminate does Gaussian elimination with partial pivoting and is
 * shared by two callers: SolveLinear back-substitutes into b, and Determinant multiplies the
 * pivots by the sign of the row swaps. Eigenvalues takes its copy through Balance, Hessenberg and
 * HessenbergQr in that order, because the QR step reads only the upper Hessenberg part. The public
 * functions take their matrix by value, so the caller's matrix is left unchanged.
 */
#include "bifurcation/smallmatrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

SquareMatrix SquareMatrix::Identity(int n) {
  SquareMatrix m(n);
  // The constructor fills the matrix with zeros, so only the diagonal needs setting.
  for (int i = 0; i < n; ++i) m(i, i) = 1;
  return m;
}

// For example, rows (1, -2) and (0.5, 4) have sums 3 and 4.5, so the norm is 4.5.
double SquareMatrix::Norm() const {
  double norm = 0;
  for (int i = 0; i < n_; ++i) {
    double row = 0;
    for (int j = 0; j < n_; ++j) row += std::fabs((*this)(i, j));
    norm = std::max(norm, row);
  }
  return norm;
}

namespace {

// Elimination to upper triangular form with row swaps; b (when given)
// follows the rows. The sign of the swaps' permutation, or 0 on a zero pivot.
int Eliminate(SquareMatrix& a, std::vector<double>* b) {
  const int n = a.Size();
  int sign = 1;
  for (int k = 0; k < n; ++k) {
    // Partial pivoting takes the largest magnitude in column k, from row k down, as the pivot,
    // which keeps every multiplier m at most 1 in magnitude.
    int p = k;
    for (int i = k + 1; i < n; ++i)
      if (std::fabs(a(i, k)) > std::fabs(a(p, k))) p = i;
    // A zero pivot means column k is zero from row k down, so the matrix is singular. A NaN or
    // infinite pivot is treated the same way, and 0 is returned as the sign.
    if (a(p, k) == 0 || !std::isfinite(a(p, k))) return 0;
    if (p != k) {
      for (int j = 0; j < n; ++j) std::swap(a(p, j), a(k, j));
      if (b) std::swap((*b)[p], (*b)[k]);
      // Each swap flips the permutation's sign, which Determinant multiplies into its result.
      sign = -sign;
    }
    for (int i = k + 1; i < n; ++i) {
      const double m = a(i, k) / a(k, k);
      // A zero multiplier leaves row i as it is, so its update is skipped.
      if (m == 0) continue;
      for (int j = k; j < n; ++j) a(i, j) -= m * a(k, j);
      if (b) (*b)[i] -= m * (*b)[k];
    }
  }
  return sign;
}

// Scales rows and columns by powers of two so that each row and its column
// have similar norms: the QR iteration's errors go with the matrix's norm.
void Balance(SquareMatrix& a) {
  const int n = a.Size();
  constexpr double kRadix = 2, kRadix2 = kRadix * kRadix;
  for (bool done = false; !done;) {
    done = true;
    for (int i = 0; i < n; ++i) {
      double c = 0, r = 0;
      for (int j = 0; j < n; ++j) {
        if (j == i) continue;
        c += std::fabs(a(j, i));
        r += std::fabs(a(i, j));
      }
      // With c or r zero, the loops below would never end because 0 scaled stays 0, so such a row
      // is skipped.
      if (c == 0 || r == 0) continue;
      const double s = c + r;
      double f = 1;
      // f is the power of two that brings c within a factor 2 of r. For example, c = 1 and r = 16
      // give g = 8: c goes 1, 4, 16 while f goes 1, 2, 4, and the loop stops at 16, so f = 4.
      for (double g = r / kRadix; c < g; c *= kRadix2) f *= kRadix;
      for (double g = r * kRadix; c > g; c /= kRadix2) f /= kRadix;
      // At this point c holds c·f², so (c + r)/f is the scaled column sum c·f plus the scaled row
      // sum r/f. In the example this is 4 + 4 = 8 against 0.95·17, so the row is scaled. A scaling
      // is applied only if it cuts the sum by at least 5%, and passes repeat until one changes
      // nothing.
      if ((c + r) / f < 0.95 * s) {
        done = false;
        for (int j = 0; j < n; ++j) a(i, j) /= f;
        for (int j = 0; j < n; ++j) a(j, i) *= f;
      }
    }
  }
}

// Reduction to upper Hessenberg form by stabilised elimination; the
// entries below the subdiagonal become 0.
void Hessenberg(SquareMatrix& a) {
  const int n = a.Size();
  for (int m = 1; m < n - 1; ++m) {
    double x = 0;
    int i = m;
    // The pivot for column m-1 is the largest entry on or below the subdiagonal.
    for (int j = m; j < n; ++j) {
      if (std::fabs(a(j, m - 1)) > std::fabs(x)) {
        x = a(j, m - 1);
        i = j;
      }
    }
    // Swapping rows i and m, then columns i and m, is a similarity transform, so the eigenvalues
    // are unchanged.
    if (i != m) {
      for (int j = m - 1; j < n; ++j) std::swap(a(i, j), a(m, j));
      for (int j = 0; j < n; ++j) std::swap(a(j, i), a(j, m));
    }
    // When x is 0, column m-1 is already zero below the subdiagonal and needs no elimination.
    if (x == 0) continue;
    for (i = m + 1; i < n; ++i) {
      double y = a(i, m - 1);
      if (y == 0) continue;
      y /= x;
      // The entry is set to exactly 0 rather than left to rounding. Row i loses y times row m, and
      // column m then gains y times column i, which completes the similarity transform.
      a(i, m - 1) = 0;
      for (int j = m; j < n; ++j) a(i, j) -= y * a(m, j);
      for (int j = 0; j < n; ++j) a(j, m) += y * a(j, i);
    }
  }
}

// Returns the magnitude of a with the sign of b, where b = 0 counts as positive. For example,
// WithSign(-3, 0) = 3.
double WithSign(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }

// The eigenvalues of an upper Hessenberg matrix by the Francis double-shift
// QR iteration (the classic hqr), into wr and wi; false when some
// eigenvalue takes more than 60 iterations. Indices run from 1 here, as
// the algorithm is usually written, through the accessor.
bool HessenbergQr(SquareMatrix& m, std::vector<double>& wr, std::vector<double>& wi) {
  const int n = m.Size();
  auto a = [&m](int i, int j) -> double& { return m(i - 1, j - 1); };
  // anorm sums the magnitudes over the Hessenberg part. It serves as the scale in the deflation
  // test when both diagonal entries are 0.
  double anorm = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = std::max(i - 1, 1); j <= n; ++j) anorm += std::fabs(a(i, j));
  // nn is the size of the block still active. t collects the exceptional shifts taken off the
  // diagonal, and it is added back to each eigenvalue as that eigenvalue is found.
  int nn = n;
  double t = 0;
  double p = 0, q = 0, r = 0, s = 0, w = 0, x = 0, y = 0, z = 0;
  while (nn >= 1) {
    int its = 0;
    int l = 0;
    do {
      // Searches from the bottom for a subdiagonal entry too small to change s when added to it.
      // The block from l to nn is then treated alone, and l = 1 means no such entry was found.
      for (l = nn; l >= 2; --l) {
        s = std::fabs(a(l - 1, l - 1)) + std::fabs(a(l, l));
        if (s == 0) s = anorm;
        if (std::fabs(a(l, l - 1)) + s == s) {
          a(l, l - 1) = 0;
          break;
        }
      }
      x = a(nn, nn);
      // A 1×1 block yields one real eigenvalue: the diagonal entry plus the shifts.
      if (l == nn) {
        wr[nn - 1] = x + t;
        wi[nn - 1] = 0;
        --nn;
        continue;
      }
      y = a(nn - 1, nn - 1);
      w = a(nn, nn - 1) * a(nn - 1, nn);
      // A 2×2 block yields its roots from the quadratic, where p is half the difference of the
      // diagonal entries and w the product of the off-diagonal ones. When q ≥ 0 the roots are
      // real; otherwise they form a complex pair.
      if (l == nn - 1) {
        p = 0.5 * (y - x);
        q = p * p + w;
        z = std::sqrt(std::fabs(q));
        x += t;
        if (q >= 0) {
          // Adding z with p's sign avoids cancellation, and the second root then follows from the
          // product of the roots as x − w/z. For example, diagonal entries 3 and 1 with w = 0 give
          // p = 1 and z = 2, so the roots are 3 and 1.
          z = p + WithSign(z, p);
          wr[nn - 2] = wr[nn - 1] = x + z;
          if (z != 0) wr[nn - 1] = x - w / z;
          wi[nn - 2] = wi[nn - 1] = 0;
        } else {
          wr[nn - 2] = wr[nn - 1] = x + p;
          wi[nn - 2] = z;
          wi[nn - 1] = -z;
        }
        nn -= 2;
        continue;
      }
      // After 60 iterations on one block with no split, the search gives up, and Eigenvalues then
      // returns an empty result.
      if (its == 60) return false;
      if (its % 10 == 0 && its > 0) {
        // An exceptional shift breaks a cycle of the iteration.
        t += x;
        // The shift is taken off the diagonal and kept in t.
        for (int i = 1; i <= nn; ++i) a(i, i) -= x;
        s = std::fabs(a(nn, nn - 1)) + std::fabs(a(nn - 1, nn - 2));
        y = x = 0.75 * s;
        w = -0.4375 * s * s;
      }
      ++its;
      // Searches upward for two consecutive small subdiagonal entries, so that the double-shift
      // step can start at mm instead of l. p, q and r are the first column of the shifted product,
      // divided by their sum to keep them from overflowing.
      int mm = nn - 2;
      for (; mm >= l; --mm) {
        z = a(mm, mm);
        r = x - z;
        s = y - z;
        p = (r * s - w) / a(mm + 1, mm) + a(mm, mm + 1);
        q = a(mm + 1, mm + 1) - z - r - s;
        r = a(mm + 2, mm + 1);
        s = std::fabs(p) + std::fabs(q) + std::fabs(r);
        p /= s;
        q /= s;
        r /= s;
        if (mm == l) break;
        const double u = std::fabs(a(mm, mm - 1)) * (std::fabs(q) + std::fabs(r));
        const double v =
            std::fabs(p) * (std::fabs(a(mm - 1, mm - 1)) + std::fabs(z) + std::fabs(a(mm + 1, mm + 1)));
        if (u + v == v) break;
      }
      for (int i = mm + 2; i <= nn; ++i) {
        a(i, i - 2) = 0;
        if (i != mm + 2) a(i, i - 3) = 0;
      }
      // Chases the bulge down the block. At each k, a reflector on three rows (two at the last k)
      // is applied from the left over columns k to nn and from the right over rows l to min(nn,
      // k+3).
      for (int k = mm; k <= nn - 1; ++k) {
        if (k != mm) {
          p = a(k, k - 1);
          q = a(k + 1, k - 1);
          r = k != nn - 1 ? a(k + 2, k - 1) : 0;
          if ((x = std::fabs(p) + std::fabs(q) + std::fabs(r)) != 0) {
            p /= x;
            q /= x;
            r /= x;
          }
        }
        // s takes p's sign so that p + s never cancels. When s is 0 the column is already zero,
        // and the reflector is skipped.
        if ((s = WithSign(std::sqrt(p * p + q * q + r * r), p)) == 0) continue;
        if (k == mm) {
          if (l != mm) a(k, k - 1) = -a(k, k - 1);
        } else {
          a(k, k - 1) = -s * x;
        }
        p += s;
        x = p / s;
        y = q / s;
        z = r / s;
        q /= p;
        r /= p;
        for (int j = k; j <= nn; ++j) {
          p = a(k, j) + q * a(k + 1, j);
          if (k != nn - 1) {
            p += r * a(k + 2, j);
            a(k + 2, j) -= p * z;
          }
          a(k + 1, j) -= p * y;
          a(k, j) -= p * x;
        }
        const int last = std::min(nn, k + 3);
        for (int i = l; i <= last; ++i) {
          p = x * a(i, k) + y * a(i, k + 1);
          if (k != nn - 1) {
            p += z * a(i, k + 2);
            a(i, k + 2) -= p * r;
          }
          a(i, k + 1) -= p * q;
          a(i, k) -= p;
        }
      }
    } while (l < nn - 1);
  }
  return true;
}

}  // namespace

// Elimination brings a to triangular form with b transformed alongside, and back substitution then
// overwrites b with x. For example, a = [[0,1],[2,0]] with b = (3,4) swaps rows to get b = (4,3),
// then x2 = 3 and x1 = 4/2 = 2.
bool SolveLinear(SquareMatrix a, std::vector<double>& b) {
  const int n = a.Size();
  if (static_cast<int>(b.size()) != n || Eliminate(a, &b) == 0) return false;
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[i];
    for (int j = i + 1; j < n; ++j) sum -= a(i, j) * b[j];
    b[i] = sum / a(i, i);
    // A tiny nonzero pivot can still make the quotient overflow, and that counts as failure.
    if (!std::isfinite(b[i])) return false;
  }
  return true;
}

// For example, [[0,1],[2,0]] needs one swap, so the determinant is −1·2·1 = −2.
double Determinant(SquareMatrix a) {
  const int sign = Eliminate(a, nullptr);
  double det = sign;
  for (int i = 0; i < a.Size() && sign != 0; ++i) det *= a(i, i);
  return sign == 0 ? 0.0 : det;
}

std::vector<std::complex<double>> Eigenvalues(SquareMatrix a) {
  const int n = a.Size();
  // A single NaN or infinity would spread through every later step, so such a matrix gives an
  // empty result at once. A matrix of size 0 also gives an empty result.
  for (int i = 0; i < n * n; ++i)
    if (!std::isfinite(a.Data()[i])) return {};
  // Balancing is a similarity transform, so the eigenvalues are unchanged, and it shrinks the norm
  // that the QR errors scale with.
  Balance(a);
  Hessenberg(a);
  std::vector<double> wr(static_cast<std::size_t>(n)), wi(static_cast<std::size_t>(n));
  if (!HessenbergQr(a, wr, wi)) return {};
  std::vector<std::complex<double>> out;
  for (int i = 0; i < n; ++i) out.emplace_back(wr[i], wi[i]);
  return out;
}
