// LDL^T factorisation of the stiffness matrix of a beam in its profile:
// with the degrees of freedom numbered along the chain of elements the
// first entry of each row moves forward with the row, the elimination tree
// is a chain, and every row of L is filled from its first entry on. The
// numbers are those of the sparse up-looking LDL^T of the matrix library
// over the natural order, operation for operation, without its work on the
// elimination tree and with L kept band by band in contiguous columns.
#pragma once

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <vector>

namespace kernels {

class FeProfileLdlt {
 public:
  // Structure from the upper triangle A (column k: rows i <= k, ascending).
  // False when the first rows of the columns do not ascend, so that the
  // profile is no chain: then this factorisation does not apply.
  bool analyse(const Eigen::SparseMatrix<double>& A);
  // False on a zero pivot.
  bool factorise(const Eigen::SparseMatrix<double>& A);
  const Eigen::VectorXd& diagonal() const { return D_; }
  // Solves A X = B for every column of B.
  Eigen::MatrixXd solve(const Eigen::MatrixXd& B) const;

 private:
  int n_ = 0;
  std::vector<int> first_;     // first column of row k of L
  std::vector<int> last_row_;  // last row of column i of L
  std::vector<int> start_;     // start of column i of L (rows i + 1 .. last_row_[i]) in lx_
  std::vector<double> lx_;
  Eigen::VectorXd D_;
  std::vector<double> y_;
};

}  // namespace kernels
