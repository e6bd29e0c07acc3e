// Profile LDL^T of the beam stiffness matrix.
#include "fe_profil.h"

#include <algorithm>

namespace kernels {

bool FeProfilLdlt::analysieren(const Eigen::SparseMatrix<double>& A) {
  n_ = static_cast<int>(A.cols());
  erste_.assign(n_, 0);
  for (int k = 0; k < n_; ++k) {
    const int p = A.outerIndexPtr()[k], q = A.outerIndexPtr()[k + 1];
    erste_[k] = p < q ? std::min(k, A.innerIndexPtr()[p]) : k;
    if (k > 0 && erste_[k] < erste_[k - 1]) return false;
  }
  // Column i holds the rows j > i whose first entry lies at or before i: with
  // ascending first entries these are i + 1 .. letzte_[i].
  letzte_.assign(n_, 0);
  int j = 0;
  for (int i = 0; i < n_; ++i) {
    if (j < i) j = i;
    while (j + 1 < n_ && erste_[j + 1] <= i) ++j;
    letzte_[i] = j;
  }
  anfang_.assign(n_ + 1, 0);
  for (int i = 0; i < n_; ++i) anfang_[i + 1] = anfang_[i] + (letzte_[i] - i);
  lx_.assign(anfang_[n_], 0.0);
  D_.resize(n_);
  y_.assign(n_, 0.0);
  return true;
}

// Row k of L by a sparse triangular solve with the rows above, in the order
// of the library's factorisation: A(:, k) scattered into y, then for each i
// of the row ascending l_ki = y_i / d_i, y_j -= L(j, i) y_i for the rows
// j = i + 1 .. k - 1 of column i, d_k -= l_ki y_i.
bool FeProfilLdlt::zerlegen(const Eigen::SparseMatrix<double>& A) {
  const int* spalten = A.outerIndexPtr();
  const int* zeilen = A.innerIndexPtr();
  const double* werte = A.valuePtr();
  double* y = y_.data();
  for (int k = 0; k < n_; ++k) {
    y[k] = 0;
    for (int p = spalten[k]; p < spalten[k + 1]; ++p) y[zeilen[p]] += werte[p];
    double d = y[k] * 1.0 + 0.0;  // the library's shift of the diagonal (scale 1, offset 0)
    y[k] = 0;
    for (int i = erste_[k]; i < k; ++i) {
      const double yi = y[i];
      y[i] = 0;
      const double lki = yi / D_(i);
      double* spalte = lx_.data() + anfang_[i];  // spalte[j - i - 1] = L(j, i)
      for (int j = i + 1; j < k; ++j) y[j] -= spalte[j - i - 1] * yi;
      d -= lki * yi;
      spalte[k - i - 1] = lki;
    }
    D_(k) = d;
    if (d == 0) return false;
  }
  return true;
}

// Forward substitution with the unit lower L (columns, a zero value passed
// over), scaling by the inverse pivots, back substitution with L^T (rows).
Eigen::MatrixXd FeProfilLdlt::loesen(const Eigen::MatrixXd& B) const {
  Eigen::MatrixXd X = B;
  for (Eigen::Index c = 0; c < X.cols(); ++c) {
    double* x = X.col(c).data();
    for (int i = 0; i < n_; ++i) {
      const double xi = x[i];
      if (xi == 0) continue;
      const double* spalte = lx_.data() + anfang_[i];
      for (int j = i + 1; j <= letzte_[i]; ++j) x[j] -= xi * spalte[j - i - 1];
    }
    for (int i = 0; i < n_; ++i) x[i] = (1.0 / D_(i)) * x[i];
    for (int i = n_ - 1; i >= 0; --i) {
      double summe = x[i];
      const double* spalte = lx_.data() + anfang_[i];
      for (int j = i + 1; j <= letzte_[i]; ++j) summe -= spalte[j - i - 1] * x[j];
      x[i] = summe;
    }
  }
  return X;
}

}  // namespace kernels
