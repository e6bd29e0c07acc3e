// Profile LDL^T of the beam stiffness matrix.
#include "fe_profile_ldlt.h"

#include <algorithm>

namespace kernels {

bool FeProfileLdlt::analyse(const Eigen::SparseMatrix<double>& A) {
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
  lx_.assign(start_[n_], 0.0);
  D_.resize(n_);
  y_.assign(n_, 0.0);
  return true;
}

// Row k of L by a sparse triangular solve with the rows above, in the order
// of the library's factorisation: A(:, k) scattered into y, then for each i
// of the row ascending l_ki = y_i / d_i, y_j -= L(j, i) y_i for the rows
// j = i + 1 .. k - 1 of column i, d_k -= l_ki y_i.
bool FeProfileLdlt::factorise(const Eigen::SparseMatrix<double>& A) {
  const int* columns = A.outerIndexPtr();
  const int* rows = A.innerIndexPtr();
  const double* values = A.valuePtr();
  double* y = y_.data();
  for (int k = 0; k < n_; ++k) {
    y[k] = 0;
    for (int p = columns[k]; p < columns[k + 1]; ++p) y[rows[p]] += values[p];
    double d = y[k] * 1.0 + 0.0;  // the library's shift of the diagonal (scale 1, offset 0)
    y[k] = 0;
    for (int i = first_[k]; i < k; ++i) {
      const double yi = y[i];
      y[i] = 0;
      const double lki = yi / D_(i);
      double* column = lx_.data() + start_[i];  // column[j - i - 1] = L(j, i)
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
Eigen::MatrixXd FeProfileLdlt::solve(const Eigen::MatrixXd& B) const {
  Eigen::MatrixXd X = B;
  for (Eigen::Index c = 0; c < X.cols(); ++c) {
    double* x = X.col(c).data();
    for (int i = 0; i < n_; ++i) {
      const double xi = x[i];
      if (xi == 0) continue;
      const double* column = lx_.data() + start_[i];
      for (int j = i + 1; j <= last_row_[i]; ++j) x[j] -= xi * column[j - i - 1];
    }
    for (int i = 0; i < n_; ++i) x[i] = (1.0 / D_(i)) * x[i];
    for (int i = n_ - 1; i >= 0; --i) {
      double sum = x[i];
      const double* column = lx_.data() + start_[i];
      for (int j = i + 1; j <= last_row_[i]; ++j) sum -= column[j - i - 1] * x[j];
      x[i] = sum;
    }
  }
  return X;
}

}  // namespace kernels
