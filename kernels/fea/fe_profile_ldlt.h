// LDL^T factorisation of the stiffness matrix of a beam in its profile:
// with the degrees of freedom numbered along the chain of elements the
// first entry of each row moves forward with the row, the elimination tree
// is a chain, and every row of L is filled from its first entry on. The
// numbers are those of the sparse up-looking LDL^T of the matrix library
// over the natural order, operation for operation, without its work on the
// elimination tree and with L kept band by band in contiguous columns.
// Real is double, or long double for the extended-precision factorisation
// of very fine meshes.
#pragma once

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <vector>

namespace kernels {

template <class Real>
class FeProfileLdltOf {
 public:
  using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
  using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1>;
  using Sparse = Eigen::SparseMatrix<Real>;

  // Structure from the upper triangle A (column k: rows i <= k, ascending).
  // False when the first rows of the columns do not ascend, so that the
  // profile is no chain: then this factorisation does not apply.
  bool analyse(const Sparse& A);
  // False on a zero pivot.
  bool factorise(const Sparse& A);
  const Vector& diagonal() const { return D_; }
  // Solves A X = B for every column of B.
  Matrix solve(const Matrix& B) const;

 private:
  int n_ = 0;
  std::vector<int> first_;     // first column of row k of L
  std::vector<int> last_row_;  // last row of column i of L
  std::vector<int> start_;     // start of column i of L (rows i + 1 .. last_row_[i]) in lx_
  std::vector<Real> lx_;
  Vector D_;
  std::vector<Real> y_;
};

using FeProfileLdlt = FeProfileLdltOf<double>;

extern template class FeProfileLdltOf<double>;
extern template class FeProfileLdltOf<long double>;

}  // namespace kernels
