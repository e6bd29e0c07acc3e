// Profile LDL^T of the beam stiffness: the same numbers, bit for bit, as the
// general sparse LDL^T over the natural order, which it replaces for chains.
#include <gtest/gtest.h>

#include <Eigen/SparseCholesky>
#include <random>

#include "fe_profile_ldlt.h"

namespace {

using Sparse = Eigen::SparseMatrix<double>;

// Upper triangle of a symmetric positive definite matrix made of
// overlapping dense blocks along the diagonal (block b at rows 5b .. 5b+9),
// like element blocks of a chain of beam elements; some entries exact zeros.
Sparse chain(int blocks, std::mt19937_64& rng) {
  const int n = 5 * blocks + 5;
  std::normal_distribution<double> value(0, 1);
  std::vector<Eigen::Triplet<double>> t;
  for (int b = 0; b < blocks; ++b)
    for (int i = 0; i < 10; ++i)
      for (int j = i; j < 10; ++j)
        t.emplace_back(5 * b + i, 5 * b + j, i == j ? 20 + value(rng) : (rng() % 5 == 0 ? 0.0 : value(rng)));
  Sparse A(n, n);
  A.setFromTriplets(t.begin(), t.end());
  A.makeCompressed();
  return A;
}

TEST(FeProfileLdlt, SameNumbersAsTheGeneralFactorisation) {
  std::mt19937_64 rng(7);
  for (int case_no = 0; case_no < 20; ++case_no) {
    const Sparse A = chain(3 + case_no, rng);
    const Eigen::Index n = A.cols();
    Eigen::SimplicialLDLT<Sparse, Eigen::Upper, Eigen::NaturalOrdering<int>> general(A);
    ASSERT_EQ(general.info(), Eigen::Success);
    kernels::FeProfileLdlt profile;
    ASSERT_TRUE(profile.analyse(A));
    ASSERT_TRUE(profile.factorise(A));
    Eigen::MatrixXd B = Eigen::MatrixXd::Random(n, 3);
    B.col(2).setZero();
    B(n / 2, 2) = 1;  // a sparse right-hand side: zeros passed over
    const Eigen::MatrixXd X1 = general.solve(B), X2 = profile.solve(B);
    for (Eigen::Index i = 0; i < n; ++i) {
      EXPECT_EQ(profile.diagonal()(i), general.vectorD()(i)) << case_no << " " << i;
      for (int c = 0; c < 3; ++c) EXPECT_EQ(X2(i, c), X1(i, c)) << case_no << " " << i << " " << c;
    }
    // And it solves: A X = B to rounding.
    const Sparse A_full = A.selfadjointView<Eigen::Upper>();
    const Eigen::MatrixXd full = Eigen::MatrixXd(A_full);
    EXPECT_LT((full * X2 - B).norm(), 1e-10 * B.norm());
  }
}

TEST(FeProfileLdlt, NoChainAndZeroPivot) {
  // Column 3 reaching back to row 0 while column 2 starts at row 1: the
  // first rows do not ascend, the profile factorisation declines. A zero
  // pivot is reported.
  std::vector<Eigen::Triplet<double>> t = {{0, 0, 4}, {1, 1, 4}, {1, 2, 1}, {2, 2, 4}, {0, 3, 1}, {3, 3, 4}};
  Sparse A(4, 4);
  A.setFromTriplets(t.begin(), t.end());
  kernels::FeProfileLdlt profile;
  EXPECT_FALSE(profile.analyse(A));
  std::vector<Eigen::Triplet<double>> s = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  Sparse S(2, 2);
  S.setFromTriplets(s.begin(), s.end());
  ASSERT_TRUE(profile.analyse(S));
  EXPECT_FALSE(profile.factorise(S));
}

}  // namespace
