// Profile LDL^T of the beam stiffness matrix.
#include "fe_profile_ldlt.h"

#include <algorithm>

namespace kernels {

template <class Real>
bool FeProfileLdltOf<Real>::analyse(const Sparse& A) {
  n_ = static_cast<int>(A.cols());
  first_.assign(n_, 0);
  for (int k = 0; k < n_; ++k) {
    const int p = A.outerIndexPtr()[k], q = A.outerIndexPtr()[k + 1];
    first_[k] = p < q ? std::min(k, A.innerIndexPtr()[p]) : k;
    if (k > 0 && first_[k] < first_[k - 1]) return false;
  }
  // Column i holds the rows j > i whose first entry lies at or before i: with
  // ascending first entries these are i + 1 .. last_row_[i].
  last_row_.assign(n_, 0);
  int j = 0;
  for (int i = 0; i < n_; ++i) {
    if (j < i) j = i;
    while (j + 1 < n_ && first_[j + 1] <= i) ++j;
    last_row_[i] = j;
  }
  start_.assign(n_ + 1, 0);
  for (int i = 0; i < n_; ++i) start_[i + 1] = start_[i] + (last_row_[i] - i);
  lx_.assign(start_[n_], Real(0));
  D_.resize(n_);
  y_.assign(n_, Real(0));
  return true;
}

// Row k of L by a sparse triangular solve with the rows above, in the order
// of the library's factorisation: A(:, k) scattered into y, then for each i
// of the row ascending l_ki = y_i / d_i, y_j -= L(j, i) y_i for the rows
// j = i + 1 .. k - 1 of column i, d_k -= l_ki y_i.
template <class Real>
bool FeProfileLdltOf<Real>::factorise(const Sparse& A) {
  const int* columns = A.outerIndexPtr();
  const int* rows = A.innerIndexPtr();
  const Real* values = A.valuePtr();
  Real* y = y_.data();
  for (int k = 0; k < n_; ++k) {
    y[k] = 0;
    for (int p = columns[k]; p < columns[k + 1]; ++p) y[rows[p]] += values[p];
    Real d = y[k] * Real(1) + Real(0);  // the library's shift of the diagonal (scale 1, offset 0)
    y[k] = 0;
    for (int i = first_[k]; i < k; ++i) {
      const Real yi = y[i];
      y[i] = 0;
      const Real lki = yi / D_(i);
      Real* column = lx_.data() + start_[i];  // column[j - i - 1] = L(j, i)
      for (int j = i + 1; j < k; ++j) y[j] -= column[j - i - 1] * yi;
      d -= lki * yi;
      column[k - i - 1] = lki;
    }
    D_(k) = d;
    if (d == 0) return false;
  }
  return true;
}

// Forward substitution with the unit lower L (columns, a zero value passed
// over), scaling by the inverse pivots, back substitution with L^T (rows).
// All right-hand sides go through each column of L together, while it is
// in the cache; each of them sees the operations in the same order as
// alone.
template <class Real>
typename FeProfileLdltOf<Real>::Matrix FeProfileLdltOf<Real>::solve(const Matrix& B) const {
  Matrix X = B;
  const Eigen::Index m = X.cols();
  const Eigen::Index stride = X.rows();
  Real* x0 = X.data();
  for (int i = 0; i < n_; ++i) {
    const Real* column = lx_.data() + start_[i];
    const int last = last_row_[i];
    for (Eigen::Index c = 0; c < m; ++c) {
      Real* x = x0 + c * stride;
      const Real xi = x[i];
      if (xi == 0) continue;
      for (int j = i + 1; j <= last; ++j) x[j] -= xi * column[j - i - 1];
    }
  }
  for (Eigen::Index c = 0; c < m; ++c) {
    Real* x = x0 + c * stride;
    for (int i = 0; i < n_; ++i) x[i] = (Real(1) / D_(i)) * x[i];
  }
  for (int i = n_ - 1; i >= 0; --i) {
    const Real* column = lx_.data() + start_[i];
    const int last = last_row_[i];
    for (Eigen::Index c = 0; c < m; ++c) {
      Real* x = x0 + c * stride;
      Real sum = x[i];
      for (int j = i + 1; j <= last; ++j) sum -= column[j - i - 1] * x[j];
      x[i] = sum;
    }
  }
  return X;
}

template class FeProfileLdltOf<double>;
template class FeProfileLdltOf<long double>;

}  // namespace kernels
